#pragma once

#include "core/features/images/domain/ImageEditorResult.h"
#include "ui/features/images/presentation/editor/ImageEditorRequest.h"

#include <QCoro/QCoroTask>
#include <optional>

class QWidget;

namespace quorvel {
class SnackBarCenter;
}

namespace quorvel::ui {

// Opens the image editor over `host`: a new image without `request.image`, a stored one with it.
// Yields the trimmed title, the new picture (none when a stored card keeps its own) and the
// chosen image tags on "Сохранить"; nothing when the user cancels or closes the dialog. The
// caller checks the title for duplicates and stores the result. Problems with a picture are said through `notices`.
QCoro::Task<std::optional<ImageEditorResult>> showImageEditorDialog(QWidget *host, ImageEditorRequest request,
                                                                    SnackBarCenter &notices);

} // namespace quorvel::ui
