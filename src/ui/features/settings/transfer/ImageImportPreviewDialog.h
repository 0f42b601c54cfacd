#pragma once

#include "core/features/transfer/ImageImportPreview.h"
#include "core/features/transfer/ImportAction.h"
#include "ui/features/settings/transfer/ImportPreviewDialog.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace quorvel::ui {

// The content of an image archive's preview: counts, the date when the archive has one, the images
// already in the library (with the choice to skip them), and the fixed note on what replacing and
// adding do; both choices are always offered.
[[nodiscard]] ImportPreviewContent imageImportPreviewContent(const ImageImportPreview &preview);

// Shows what an image archive holds and asks how to import it.
[[nodiscard]] QCoro::Task<std::optional<ImportAction>> showImageImportPreviewDialog(QWidget *host,
                                                                                    ImageImportPreview preview);

} // namespace quorvel::ui
