/*
 * Turns an exception from an import into one sentence for the user. The import's fixed text is
 * joined to a cause that detail() picks from the exception's dynamic type, the stage and the kind
 * of file. The most specific error type is tried first, and each path ends in a general wording,
 * so an unfamiliar exception still yields a complete notice.
 */
#include "ui/features/settings/transfer/ImportFailureNotice.h"

#include "core/common/Errors.h"
#include "core/features/transfer/common/ImportFileError.h"

namespace quorvel::ui {

namespace {

QString located(const std::optional<qint64> &line, const QString &what)
{
    return line ? QStringLiteral("строка ") + QString::number(*line) + QStringLiteral(", ") + what : what;
}

QString fileProblem(const ImportFileError &error)
{
    switch (error.problem()) {
    case ImportFileError::Problem::unclosedQuote:
        return located(error.line(), QStringLiteral("незакрытая кавычка"));
    case ImportFileError::Problem::invalidUtf8:
        return located(error.line(), QStringLiteral("текст не в кодировке UTF-8"));
    case ImportFileError::Problem::unknownEncoding:
        return QStringLiteral("текст не в кодировке UTF-8 и не в Windows-1251");
    }
    // Reached only by a value outside the cases above. With no default label, a compiler can warn
    // when a new enumerator is not handled.
    return QStringLiteral("файл повреждён");
}

QString malformed(ImportFileKind kind)
{
    switch (kind) {
    case ImportFileKind::phrasesJson:
        return QStringLiteral("файл повреждён или это не экспорт фраз");
    case ImportFileKind::phrasesCsv:
        return QStringLiteral("файл повреждён");
    case ImportFileKind::imageArchive:
        return QStringLiteral("файл повреждён или это не архив изображений");
    }
    return QStringLiteral("файл повреждён");
}

QString detail(ImportFileKind kind, ImportStage stage, const std::exception &error)
{
    // Tested before the stage, so a precisely known problem wins over the general texts both while
    // reading and while writing.
    if (const auto *file = dynamic_cast<const ImportFileError *>(&error))
        return fileProblem(*file);
    // The stage changes what an error means: a FileSystemError here says that the file does not
    // open, while the same type during writing points to storing the data.
    if (stage == ImportStage::reading) {
        if (dynamic_cast<const FileSystemError *>(&error) != nullptr)
            return QStringLiteral("файл не открывается");
        if (dynamic_cast<const FormatError *>(&error) != nullptr)
            return malformed(kind);
        return QStringLiteral("файл не читается");
    }
    if (dynamic_cast<const FileSystemError *>(&error) != nullptr)
        return QStringLiteral("не удалось записать данные, проверьте место на диске");
    // After a successful preview the file's form was accepted, so these errors are reported as a
    // bad value, or for an archive as damage or excessive size.
    if (dynamic_cast<const FormatError *>(&error) != nullptr || dynamic_cast<const ArgumentError *>(&error) != nullptr)
        return kind == ImportFileKind::imageArchive ? QStringLiteral("архив повреждён или слишком велик")
                                                    : QStringLiteral("в файле недопустимое значение");
    return QStringLiteral("не удалось записать данные в библиотеку");
}

} // namespace

QString importFailureNotice(const QString &fixedText, ImportFileKind kind, ImportStage stage,
                            const std::exception &error)
{
    // Drops one final full stop so that a colon can follow: "Не удалось прочитать CSV файл."
    // continues as "Не удалось прочитать CSV файл: файл не читается."
    QString start = fixedText;
    if (start.endsWith(u'.'))
        start.chop(1);
    return start + QStringLiteral(": ") + detail(kind, stage, error) + u'.';
}

} // namespace quorvel::ui
