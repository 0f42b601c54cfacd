/*
 * Shows a LabelManagerView in a blur dialog and completes once that dialog ends. The dialog's bool
 * result has no meaning here and is dropped.
 */
#include "ui/features/labels/presentation/manager/LabelManagerDialog.h"

#include "ui/dialogs/ShowBlurDialog.h"
#include "ui/features/labels/presentation/manager/LabelManagerView.h"

namespace quorvel::ui {

QCoro::Task<void> showLabelManagerDialog(QWidget *host, std::shared_ptr<ImageRepository> images, bool imagesMode,
                                         std::shared_ptr<PhraseRepository> phrases,
                                         std::shared_ptr<RecordStore> settings, SnackBarCenter &notices)
{
    // The host travels along with the repositories, so the editors and questions opened from the
    // manager appear over the same widget as the manager itself.
    LabelManagerView::Inputs inputs{host, std::move(images), std::move(phrases), std::move(settings), notices};
    const LabelManagerView::Scope scope = imagesMode ? LabelManagerView::Scope::images : LabelManagerView::Scope::phrases;
    // The closer is copied into the close callback, since the view calls it long after the builder
    // has returned.
    BlurDialogBuilder<bool> builder = [inputs = std::move(inputs), scope](const BlurDialogCloser<bool> &closer) {
        return new LabelManagerView(inputs, scope, [closer] { closer.dismiss(); });
    };
    QCoro::Task<std::optional<bool>> dialog = showBlurDialog<bool>(host, std::move(builder));
    co_await std::move(dialog);
}

} // namespace quorvel::ui
