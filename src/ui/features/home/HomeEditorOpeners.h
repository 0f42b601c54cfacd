#pragma once

#include "core/features/images/domain/ImageEditorResult.h"
#include "core/features/images/domain/ImageFilter.h"
#include "core/features/labels/domain/ImageFilterEditorResult.h"
#include "core/features/labels/domain/TagEditorResult.h"
#include "core/features/phrases/domain/PhraseEditorResult.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/features/images/presentation/editor/ImageEditorRequest.h"
#include "ui/features/phrases/presentation/editor/PhraseEditorRequest.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace quorvel {
class RecordStore;
} // namespace quorvel

namespace quorvel::ui {

// The dialogs the home actions open, one callable each, so that tests can answer them with prepared results. Each
// yields nothing when the dialog is closed without saving. The callables must not be coroutines that capture:
// they return the task of a function that takes its arguments by value.
struct HomeEditorOpeners
{
    std::function<QCoro::Task<std::optional<PhraseEditorResult>>(QWidget *host, PhraseEditorRequest request)>
        phraseEditor;
    std::function<QCoro::Task<std::optional<TagEditorResult>>(QWidget *host)> tagEditor;
    std::function<QCoro::Task<std::optional<ImageFilterEditorResult>>(QWidget *host, QList<ImageFilter> existing)>
        imageFilterEditor;
    // May be empty while the program is built without the image editor.
    std::function<QCoro::Task<std::optional<ImageEditorResult>>(QWidget *host, ImageEditorRequest request)>
        imageEditor;
    std::function<QCoro::Task<bool>(QWidget *host, ConfirmRequest request)> confirm;

    // The program's own dialogs; the tag editors keep their recent colours in `settings`.
    [[nodiscard]] static HomeEditorOpeners standard(std::shared_ptr<RecordStore> settings);
};

} // namespace quorvel::ui
