#include "ui/features/home/HomeEditorOpeners.h"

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
    // The image editor is wired in once it is part of the program; until then adding and editing images says so.
    openers.confirm = [](QWidget *host, ConfirmRequest request) { return ConfirmDialog::ask(host, std::move(request)); };
    return openers;
}

} // namespace quorvel::ui
