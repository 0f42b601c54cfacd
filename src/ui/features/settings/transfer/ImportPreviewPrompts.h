#pragma once

#include "core/features/transfer/ImageImportPreview.h"
#include "core/features/transfer/ImportAction.h"
#include "core/features/transfer/ImportPreview.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace quorvel::ui {

// What the preview of a phrase file offers: "Добавить" only when appending is allowed, the note
// under the counts, and the label of the button that replaces.
struct ImportPreviewRequest
{
    bool appendOffered = true;
    QString note;
    ImportPreview preview;
    QString confirmLabel;
};

// The preview step of the imports: shows what a file holds and yields the chosen action, or nothing
// when the user cancelled. A seam, so that tests answer with canned choices.
struct ImportPreviewPrompts
{
    std::function<QCoro::Task<std::optional<ImportAction>>(QPointer<QWidget> host, ImportPreviewRequest request)>
        phrases;
    std::function<QCoro::Task<std::optional<ImportAction>>(QPointer<QWidget> host, ImageImportPreview preview)>
        images;
};

} // namespace quorvel::ui
