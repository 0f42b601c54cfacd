#include "ui/features/home/HomeEditorOpeners.h"

#include "ui/features/images/presentation/editor/ImageEditorDialog.h"
#include "ui/features/labels/presentation/editor/ImageFilterEditorDialog.h"
#include "ui/features/labels/presentation/editor/TagEditorDialog.h"
#include "ui/features/phrases/presentation/editor/PhraseEditorDialog.h"

namespace quorvel::ui {

HomeEditorOpeners HomeEditorOpeners::standard(std::shared_ptr<RecordStore> settings)
{
    HomeEditorOpeners openers;
    openers.phraseEditor = [](QWidget *host, PhraseEditorRequest request) {
        return showPhraseEditorDialog(host, std::move(request));
    };
    openers.tagEditor = [settings](QWidget *host) { return showTagEditorDialog(host, settings); };
    openers.imageFilterEditor = [settings](QWidget *host, QList<ImageFilter> existing) {
        return showImageFilterEditorDialog(host, std::move(existing), settings);
    };
    openers.imageEditor = [](QWidget *host, ImageEditorRequest request) {
        return showImageEditorDialog(host, std::move(request));
    };
    openers.confirm = [](QWidget *host, ConfirmRequest request) { return ConfirmDialog::ask(host, std::move(request)); };
    return openers;
}

} // namespace quorvel::ui
