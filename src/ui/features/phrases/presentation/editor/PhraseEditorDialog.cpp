/*
 * Shows the phrase editor in a blur dialog and passes its result to the awaiting caller. The short
 * overload adds the system clock and forwards to the other, which builds the content in a callback
 * that receives the dialog's closer.
 */
#include "ui/features/phrases/presentation/editor/PhraseEditorDialog.h"

#include "core/logging/AppLogger.h"
#include "ui/dialogs/ShowBlurDialog.h"
#include "ui/features/phrases/presentation/editor/PhraseEditorContent.h"

namespace quorvel::ui {

QCoro::Task<std::optional<PhraseEditorResult>> showPhraseEditorDialog(QWidget *host, PhraseEditorRequest request)
{
    return showPhraseEditorDialog(host, std::move(request), std::make_shared<SystemClock>());
}

QCoro::Task<std::optional<PhraseEditorResult>> showPhraseEditorDialog(QWidget *host, PhraseEditorRequest request,
                                                                      std::shared_ptr<const Clock> clock)
{
    // The mode is logged before the lambda below takes the request by move; after that
    // `request.meta` could no longer be relied on.
    AppLogger::info(LogChannel::ui, QStringLiteral("open phrase editor mode=") +
                                        (request.meta ? QStringLiteral("edit") : QStringLiteral("new")));
    // The captures are const inside the lambda, so the content gets copies of the request and the
    // clock. The builder is a local of the coroutine and stays alive until the awaited dialog is
    // done.
    const BlurDialogBuilder<PhraseEditorResult> builder =
        [host, request = std::move(request),
         clock = std::move(clock)](const BlurDialogCloser<PhraseEditorResult> &closer) {
            return new PhraseEditorContent(request, clock, closer, host);
        };
    QCoro::Task<std::optional<PhraseEditorResult>> dialog = showBlurDialog<PhraseEditorResult>(host, builder);
    co_return co_await std::move(dialog);
}

} // namespace quorvel::ui
