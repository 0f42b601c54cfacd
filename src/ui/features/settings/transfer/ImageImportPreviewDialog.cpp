/*
 * Maps the summary of an image archive to the common import preview frame and shows it over the
 * host. The mapping creates no widgets, so it can be used apart from the dialog; the coroutine
 * then builds an ImportPreviewDialog from it and waits for the user's action.
 */
#include "ui/features/settings/transfer/ImageImportPreviewDialog.h"

#include "ui/dialogs/ShowBlurDialog.h"

namespace quorvel::ui {

ImportPreviewContent imageImportPreviewContent(const ImageImportPreview &preview)
{
    ImportPreviewContent content;
    content.title = QStringLiteral("Предпросмотр импорта изображений");
    content.rows.append({QStringLiteral("Изображений"), QString::number(preview.imagesCount)});
    content.rows.append({QStringLiteral("Фильтров"), QString::number(preview.filtersCount)});
    if (preview.exportedAt.has_value()) {
        content.rows.append({QStringLiteral("Дата"), ImportPreviewDialog::shownDate(*preview.exportedAt)});
    }
    // The same condition controls this row and the skip choice below: 3 duplicates bring both, 0
    // brings neither.
    if (preview.duplicatesCount > 0) {
        content.rows.append({QStringLiteral("Уже есть"), QString::number(preview.duplicatesCount)});
    }
    content.note =
        QStringLiteral("При замене текущие изображения будут удалены. При добавлении дубли будут переименованы.");
    content.allowAppend = true;
    content.offerSkipDuplicates = preview.duplicatesCount > 0;
    content.confirmLabel = QStringLiteral("Заменить");
    return content;
}

QCoro::Task<std::optional<ImportAction>> showImageImportPreviewDialog(QWidget *host, ImageImportPreview preview)
{
    const ImportPreviewContent content = imageImportPreviewContent(preview);
    // The factory holds its own copy of the content, so it does not rely on this coroutine's
    // locals.
    QCoro::Task<std::optional<ImportAction>> dialog = showBlurDialog<ImportAction>(
        host, [content](const BlurDialogCloser<ImportAction> &closer) {
            return new ImportPreviewDialog(content, closer);
        });
    std::optional<ImportAction> action = co_await std::move(dialog);
    co_return action;
}

} // namespace quorvel::ui
