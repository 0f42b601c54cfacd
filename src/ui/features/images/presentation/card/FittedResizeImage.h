#pragma once

#include "ui/features/images/presentation/card/FittedResizeImageKey.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace quorvel::ui {

// An image file decoded at a size that just fills a target box, so that a grid of large photographs holds only
// small pictures in memory. Targets are in physical pixels and already snapped.
class FittedResizeImage
{
public:
    static constexpr int snapStep = 64;
    static constexpr int maxSide = 8192;

    FittedResizeImage(QString path, int targetWidth, int targetHeight, ImageFit fit);
    // Snaps both sides of a physical size first.
    FittedResizeImage(QString path, QSizeF targetPhysicalSize, ImageFit fit);

    // Rounds a physical length up to a multiple of 64 within 64…8192; anything not finite or not above 0 gives 64.
    // Boxes of nearly equal size thus share one decoded picture.
    [[nodiscard]] static int snap(double x);
    // The size to decode a picture of `intrinsic` size at for the target box: scaled to cover or fit the box,
    // never enlarged, each side within 1…its own length. An unknown intrinsic size decodes at the target itself.
    [[nodiscard]] static QSize fittedDecodeSize(QSize intrinsic, QSize target, ImageFit fit);

    [[nodiscard]] const QString &path() const { return m_path; }
    [[nodiscard]] QSize targetSize() const { return {m_targetWidth, m_targetHeight}; }
    [[nodiscard]] ImageFit fit() const { return m_fit; }
    [[nodiscard]] FittedResizeImageKey key() const;

    // Reads and decodes the file; a null image when it cannot be read. Blocking: run it off the UI thread.
    [[nodiscard]] QImage decode() const;

private:
    QString m_path;
    int m_targetWidth;
    int m_targetHeight;
    ImageFit m_fit;
};

} // namespace quorvel::ui
