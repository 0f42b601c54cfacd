/*
 * Forwards each dialog request of the home screen to the function that opens the matching dialog
 * and returns that function's task unchanged. The constructor stores the settings store, the
 * notice center and the preview cache once, so callers pass just the host widget and the request
 * data. The calls keep no state between them and need no order among themselves.
 */
#include "ui/features/home/HomeDialogs.h"

#include "ui/features/images/presentation/card/ImagePreviewDialog.h"
#include "ui/features/images/presentation/editor/ImageEditorDialog.h"
#include "ui/features/labels/presentation/editor/ImageFilterEditorDialog.h"
#include "ui/features/labels/presentation/editor/TagEditorDialog.h"
#include "ui/features/phrases/presentation/editor/PhraseEditorDialog.h"

namespace quorvel::ui {

// The settings store is shared by pointer and moved in; the other two arrive as references, so
// they cannot be null.
StandardHomeDialogs::StandardHomeDialogs(std::shared_ptr<RecordStore> settings, SnackBarCenter &notices,
                                         ImagePreviewCache &previews)
    : m_settings(std::move(settings)), m_notices(notices), m_previews(previews)
{
}

QCoro::Task<std::optional<PhraseEditorResult>> StandardHomeDialogs::editPhrase(QWidget *host,
                                                                               PhraseEditorRequest request)
{
    // A plain return, not co_return: no second coroutine wraps the dialog's task.
    return showPhraseEditorDialog(host, std::move(request));
}

QCoro::Task<std::optional<TagEditorResult>> StandardHomeDialogs::createTag(QWidget *host, QList<Tag> existing)
{
    return showTagEditorDialog(host, m_settings, m_notices, std::move(existing));
}

QCoro::Task<std::optional<ImageFilterEditorResult>> StandardHomeDialogs::createImageFilter(QWidget *host,
                                                                                           QList<ImageFilter> existing)
{
    return showImageFilterEditorDialog(host, std::move(existing), m_settings, m_notices);
}

QCoro::Task<std::optional<ImageEditorResult>> StandardHomeDialogs::editImage(QWidget *host,
                                                                             ImageEditorRequest request)
{
    return showImageEditorDialog(host, std::move(request), m_notices);
}

QCoro::Task<bool> StandardHomeDialogs::confirm(QWidget *host, ConfirmRequest request)
{
    return ConfirmDialog::ask(host, std::move(request));
}

QCoro::Task<void> StandardHomeDialogs::showImage(QWidget *host, QString path)
{
    // The cache goes along as a pointer, so the preview dialog works with the cache held here.
    return showImagePreview(host, std::move(path), &m_previews);
}

} // namespace quorvel::ui
