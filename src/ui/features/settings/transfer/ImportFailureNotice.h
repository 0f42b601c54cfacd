#pragma once

#include <QString>
#include <exception>

namespace quorvel::ui {

// Which file an import was reading when it failed.
enum class ImportFileKind { phrasesJson, phrasesCsv, imageArchive };
// Reading covers the preview (the file is read and parsed); writing, what follows the user's choice.
enum class ImportStage { reading, writing };

// The notice of a failed import: the import's fixed text, then what went wrong and, when known,
// where: "Не удалось прочитать CSV файл: строка 12, незакрытая кавычка."
[[nodiscard]] QString importFailureNotice(const QString &fixedText, ImportFileKind kind, ImportStage stage,
                                          const std::exception &error);

} // namespace quorvel::ui
