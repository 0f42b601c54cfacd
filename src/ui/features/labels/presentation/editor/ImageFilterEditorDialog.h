#pragma once

#include "core/features/images/domain/ImageFilter.h"
#include "core/features/labels/domain/ImageFilterEditorResult.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>
#include <optional>

class QWidget;

namespace quorvel {
class RecordStore;
class SnackBarCenter;
} // namespace quorvel

namespace quorvel::ui {

// Opens the editor of an image tag over `host`: `filter` is edited, or a new one is made when
// absent. `existing` are all image tags; a name one of the others already carries (ignoring case
// and spacing) cannot be saved. A failed write of the recent colours is said through `notices`. Yields the trimmed name and the colour, or nothing when cancelled.
[[nodiscard]] QCoro::Task<std::optional<ImageFilterEditorResult>>
showImageFilterEditorDialog(QWidget *host, QList<ImageFilter> existing, std::shared_ptr<RecordStore> settings,
                            SnackBarCenter &notices, std::optional<ImageFilter> filter = {});

} // namespace quorvel::ui
