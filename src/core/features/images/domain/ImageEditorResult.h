#pragma once

#include "core/features/images/domain/ImageAttachment.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace quorvel {

// What the image editor hands back on save; the caller checks the title and stores it.
struct ImageEditorResult
{
    // Trimmed, never empty.
    QString title;
    // Trimmed; none when empty.
    std::optional<QString> description;
    // None when an existing card keeps its stored picture.
    std::optional<ImageAttachment> attachment;
    // In the order the tags entered the selection.
    QStringList filterIds;
};

} // namespace quorvel
