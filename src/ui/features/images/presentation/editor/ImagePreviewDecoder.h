#pragma once

#include "core/features/images/domain/ImageAttachment.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

namespace quorvel::ui {

// What the image editor's drop area shows: the picture, the hint for a missing one, or nothing
// (bytes that do not decode).
struct EditorPreview
{
    enum class Kind { missing, blank, picture };

    Kind kind = Kind::missing;
    QImage image;
};

// Picks the editor's picture and decodes it off the UI thread, no larger than `bound`: pending
// bytes (nothing shown when they do not decode), else a pending file, else the card's stored
// file (the missing hint when a file does not load), else the missing hint.
class ImagePreviewDecoder
{
public:
    ImagePreviewDecoder() = delete;

    static constexpr QSize defaultBound{1400, 1400};

    [[nodiscard]] static QCoro::Task<EditorPreview> load(std::optional<ImageAttachment> pending, QString storedPath,
                                                         QSize bound = defaultBound);
    // The same, on the calling thread.
    [[nodiscard]] static EditorPreview decode(const std::optional<ImageAttachment> &pending, const QString &storedPath,
                                              QSize bound = defaultBound);
};

} // namespace quorvel::ui
