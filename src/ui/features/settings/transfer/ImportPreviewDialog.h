#pragma once

#include "core/features/transfer/ImportAction.h"
#include "core/features/transfer/ImportPreview.h"
#include "ui/dialogs/BlurDialogCloser.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <utility>

namespace quorvel::ui {

// What an import preview shows: the caption/value rows, a note under them, sample texts and
// which choices it offers. Both preview dialogs are this one frame with different content.
struct ImportPreviewContent
{
    QString title;
    QList<std::pair<QString, QString>> rows;
    // Shown above the note when the file does not look like what the import expects.
    QString warning;
    QString note;
    QStringList samples;
    bool allowAppend = true;
    // Offers "Пропустить повторы" (on) beside "Добавить"; with it on, "Добавить" answers
    // appendSkippingDuplicates.
    bool offerSkipDuplicates = false;
    QString confirmLabel;
};

// The preview shown before an import changes the library. "Отмена", the close button and a
// dismissal yield nothing; "Добавить" yields append, or appendSkippingDuplicates while "Пропустить
// повторы" is ticked; the confirm button yields replace.
class ImportPreviewDialog final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int contentWidth = 420;
    static constexpr int sampleMaxLines = 2;

    ImportPreviewDialog(const ImportPreviewContent &content, BlurDialogCloser<ImportAction> closer,
                        QWidget *parent = nullptr);

    // The content of a phrase file's preview (JSON, CSV or backup).
    [[nodiscard]] static ImportPreviewContent phraseContent(const ImportPreview &preview, bool allowAppend,
                                                            const QString &note, const QString &confirmLabel);
    // "• " and the text: one sample line.
    [[nodiscard]] static QString importExampleItem(const QString &text);
    // An export date as "dd.MM.yyyy HH:mm" in local time; a text that is no date stays as it is.
    [[nodiscard]] static QString shownDate(const QString &exportedAt);
    // The file type in words: "Фразы", "Резервная копия", "CSV"; any other type as the file says.
    [[nodiscard]] static QString shownType(const QString &type);

private:
    BlurDialogCloser<ImportAction> m_closer;
};

// Shows what a phrase file holds and asks how to import it. The append choice is offered only
// when `allowAppend`; the confirm button reads `confirmLabel` and answers replace.
[[nodiscard]] QCoro::Task<std::optional<ImportAction>> showImportPreviewDialog(QWidget *host, bool allowAppend,
                                                                               QString note, ImportPreview preview,
                                                                               QString confirmLabel);

} // namespace quorvel::ui
