#include "ui/features/images/presentation/card/FittedResizeImage.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace quorvel::ui {

FittedResizeImage::FittedResizeImage(QString path, int targetWidth, int targetHeight, ImageFit fit)
    : m_path(std::move(path)), m_targetWidth(targetWidth), m_targetHeight(targetHeight), m_fit(fit)
{
}

FittedResizeImage::FittedResizeImage(QString path, QSizeF targetPhysicalSize, ImageFit fit)
    : FittedResizeImage(std::move(path), snap(targetPhysicalSize.width()), snap(targetPhysicalSize.height()), fit)
{
}

int FittedResizeImage::snap(double x)
{
    if (!std::isfinite(x) || x <= 0) {
        return snapStep;
    }
    const double steps = std::ceil(x / snapStep);
    // Clamped as a double first: a huge finite x does not fit an int.
    return int(std::clamp(steps * snapStep, double(snapStep), double(maxSide)));
}

QSize FittedResizeImage::fittedDecodeSize(QSize intrinsic, QSize target, ImageFit fit)
{
    const int w = intrinsic.width();
    const int h = intrinsic.height();
    if (w <= 0 || h <= 0) {
        return target;
    }
    const double sx = double(target.width()) / w;
    const double sy = double(target.height()) / h;
    double s = fit == ImageFit::contain ? std::min(sx, sy) : std::max(sx, sy);
    s = std::min(s, 1.0);
    // std::round rounds halves away from zero.
    const int width = std::clamp(int(std::round(w * s)), 1, w);
    const int height = std::clamp(int(std::round(h * s)), 1, h);
    return {width, height};
}

FittedResizeImageKey FittedResizeImage::key() const
{
    return FittedResizeImageKey{m_path, 1.0, m_targetWidth, m_targetHeight, m_fit};
}

QImage FittedResizeImage::decode() const
{
    QImageReader reader(m_path);
    reader.setAutoTransform(true);
    QSize intrinsic = reader.size();
    // A picture stored sideways is turned after decoding; the box applies to the turned picture.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    if (turned) {
        intrinsic.transpose();
    }
    QSize decodeSize = fittedDecodeSize(intrinsic, targetSize(), m_fit);
    if (intrinsic.isValid()) {
        if (turned) {
            decodeSize.transpose();
        }
        reader.setScaledSize(decodeSize);
    }
    QImage image = reader.read();
    if (!image.isNull() && !intrinsic.isValid()) {
        // A format that does not tell its size up front is decoded whole and then shrunk with its real
        // proportions; forcing the target size on the decoder would stretch it.
        const QSize fitted = fittedDecodeSize(image.size(), targetSize(), m_fit);
        if (fitted != image.size()) {
            image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    return image;
}

} // namespace quorvel::ui
