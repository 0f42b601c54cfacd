/*
 * Opens the editor in a blurred dialog and waits for its result. The builder creates the content
 * once the dialog supplies a closer, and that closer carries the result back to the waiting
 * coroutine.
 */
#include "ui/features/images/presentation/editor/ImageEditorDialog.h"

#include "core/logging/AppLogger.h"
#include "ui/dialogs/ShowBlurDialog.h"
#include "ui/features/images/presentation/editor/ImageEditorContent.h"

namespace quorvel::ui {

QCoro::Task<std::optional<ImageEditorResult>> showImageEditorDialog(QWidget *host, ImageEditorRequest request,
                                                                    SnackBarCenter &notices)
{
    AppLogger::info(LogChannel::ui, QStringLiteral("open image editor mode=") +
                                        (request.image ? QStringLiteral("edit") : QStringLiteral("new")));
    // The request moves into the builder, so the log line above has to read it first. Notices are
    // captured by reference and must outlive the dialog.
    const BlurDialogBuilder<ImageEditorResult> builder =
        [host, &notices, request = std::move(request)](const BlurDialogCloser<ImageEditorResult> &closer) {
            return new ImageEditorContent(request, closer, notices, host);
        };
    QCoro::Task<std::optional<ImageEditorResult>> dialog = showBlurDialog<ImageEditorResult>(host, builder);
    co_return co_await std::move(dialog);
}

} // namespace quorvel::ui
