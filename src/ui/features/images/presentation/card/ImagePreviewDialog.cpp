/*
 * Shows one picture at a size fixed when the dialog is built, while the pixels arrive later from
 * an ImagePreviewCache. The constructor reads only the file's header to settle the size hint. The
 * first paint requests the decode, and previewReady() for the same path triggers the repaint that
 * draws the result. Lookups of pictures and failures both use targetPhysicalSize() and the contain
 * fit, so they meet the same cache key. showImagePreview() measures the host, opens the dialog and
 * waits until it closes.
 */
#include "ui/features/images/presentation/card/ImagePreviewDialog.h"

#include "ui/dialogs/DialogSurface.h"
#include "ui/dialogs/ShowBlurDialog.h"
#include "ui/features/images/presentation/card/FittedResizeImage.h"
#include "ui/features/images/presentation/card/ImagePreviewCache.h"
#include "ui/features/images/presentation/card/MissingImagePreview.h"
#include "ui/theme/ThemeScope.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace quorvel::ui {

namespace {

// One large picture at a time; enough for a 4K screen at full size.
constexpr qsizetype ownCacheBudget = qsizetype(64) * 1024 * 1024;
constexpr QSize placeholderSize(420, 300);

// The picture's size as shown, turned as the decoder will turn it; invalid when the header does not tell.
QSize headerSize(const QString &path)
{
    if (path.isEmpty()) {
        return {};
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    // The reader reports the size before rotation. The flag is also part of a 270 degree turn, so
    // a 400×300 picture turned either way becomes 300×400.
    if (size.isValid() && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90)) {
        size.transpose();
    }
    return size;
}

} // namespace

// The ratio is held at 1 or more because sizes are divided by it. Without a cache from the caller,
// the dialog creates one as its own child.
ImagePreviewDialog::ImagePreviewDialog(QString path, QSize box, qreal devicePixelRatio, ImagePreviewCache *cache,
                                       BlurDialogCloser<bool> closer, QWidget *parent)
    : QWidget(parent), m_path(std::move(path)), m_box(box), m_devicePixelRatio(std::max<qreal>(devicePixelRatio, 1)),
      m_cache(cache), m_closer(std::move(closer))
{
    setObjectName(QStringLiteral("imagePreviewDialog"));
    setProperty(DialogSurface::bareContentProperty, true);
    if (m_cache == nullptr) {
        m_cache = new ImagePreviewCache(
            ownCacheBudget, [](const FittedResizeImage &image) { return image.decode(); }, this);
    }
    // A shared cache reports other files too, so signals for other paths are ignored.
    connect(m_cache, &ImagePreviewCache::previewReady, this, [this](const QString &path) {
        if (path == m_path) {
            update();
        }
    });

    const QSize intrinsic = headerSize(m_path);
    if (intrinsic.isValid()) {
        const QSize physical = FittedResizeImage::fittedDecodeSize(intrinsic, targetPhysicalSize().toSize(),
                                                                   ImageFit::contain);
        // The picture's proportions within the box, never larger than the picture itself.
        const QSizeF logical = QSizeF(physical) / m_devicePixelRatio;
        // With 800×600 physical pixels at ratio 2 the logical size is 400×300; a 600×600 box would
        // stretch it to 600×450, and boundedTo() brings it back to 400×300. The final minimum
        // keeps a very thin picture from rounding to a zero side.
        m_displaySize = logical.scaled(QSizeF(m_box), Qt::KeepAspectRatio).boundedTo(logical).toSize()
                            .expandedTo(QSize(1, 1));
    } else if (m_path.isEmpty() || !QFileInfo::exists(m_path)) {
        // The placeholder needs no more room than a card's.
        m_displaySize = m_box.boundedTo(placeholderSize);
    } else {
        // The file exists but its header gives no size. The decode may still succeed, so the whole
        // box is reserved.
        m_displaySize = m_box;
    }
}

QSize ImagePreviewDialog::boxFor(QSize window)
{
    // A window 1000 wide gives 952, one 260 wide gives 240 instead of 212, and one 200 wide gives
    // 200. The inner min() keeps the lower bound from passing the upper one, which std::clamp
    // requires.
    const int width = std::clamp(window.width() - 2 * windowMargin, std::min(minBoxSide, window.width()),
                                 std::max(window.width(), 0));
    const int height = std::clamp(window.height() - 2 * windowMargin, std::min(minBoxSide, window.height()),
                                  std::max(window.height(), 0));
    return {width, height};
}

// Settled before the decode, so the arrival of the picture does not change the hint.
QSize ImagePreviewDialog::sizeHint() const
{
    return m_displaySize;
}

QSize ImagePreviewDialog::minimumSizeHint() const
{
    return {1, 1};
}

// A 600×400 box at ratio 1.5 asks for 900×600 before snapping.
QSizeF ImagePreviewDialog::targetPhysicalSize() const
{
    // Snapped, so that reopening the preview at a similar window size finds the decoded picture.
    return {double(FittedResizeImage::snap(m_box.width() * m_devicePixelRatio)),
            double(FittedResizeImage::snap(m_box.height() * m_devicePixelRatio))};
}

// Asking is what starts the decode on a miss; a null image therefore also means that it is still
// running.
QImage ImagePreviewDialog::currentImage() const
{
    if (m_cache == nullptr || m_path.isEmpty()) {
        return {};
    }
    return m_cache->preview(m_path, targetPhysicalSize(), ImageFit::contain);
}

QRectF ImagePreviewDialog::pictureRect() const
{
    const QImage image = m_cache == nullptr || m_path.isEmpty()
                             ? QImage()
                             : m_cache->preview(m_path, targetPhysicalSize(), ImageFit::contain);
    if (image.isNull()) {
        return {};
    }
    // Decoded pixels become logical ones before fitting: 900×600 at ratio 1.5 is 600×400, which a
    // 500×500 widget shows as 500×333 in its centre.
    QSizeF shown = QSizeF(image.size()) / m_devicePixelRatio;
    shown = shown.scaled(QSizeF(size()), Qt::KeepAspectRatio).boundedTo(QSizeF(size()));
    QRectF rect(QPointF(), shown);
    rect.moveCenter(QRectF(this->rect()).center());
    return rect;
}

// False while the decode is running, so the placeholder does not flash before the picture. An
// empty path is covered by hasFailed().
bool ImagePreviewDialog::showsPlaceholder() const
{
    return m_cache == nullptr || m_cache->hasFailed(m_path, targetPhysicalSize(), ImageFit::contain);
}

void ImagePreviewDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const AppTheme &theme = ThemeScope::of(this);
    if (showsPlaceholder()) {
        MissingImagePreview::paint(painter, QRectF(rect()), theme, cornerRadius);
        return;
    }
    const QImage image = currentImage();
    const QRectF target = pictureRect();
    if (image.isNull() || target.isEmpty()) {
        // Still decoding: the box in the surface colour keeps its place.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::color(theme.scheme.surface));
        painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    // The clip follows the picture's rectangle, not the widget's, so the picture itself gets the
    // round corners even when it leaves room at the sides.
    clip.addRoundedRect(target, cornerRadius, cornerRadius);
    painter.setClipPath(clip);
    painter.drawImage(target, image);
}

// Only the left button closes, but releases of the other buttons are accepted too and do not
// travel on to the parent.
void ImagePreviewDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_closer.close(true);
    }
    event->accept();
}

// The path is taken by value because the coroutine can outlive the caller's string. Box and ratio
// are measured once, at opening.
QCoro::Task<void> showImagePreview(QWidget *host, QString path, ImagePreviewCache *cache)
{
    const QSize window = host != nullptr ? host->size() : QSize();
    const QSize box = ImagePreviewDialog::boxFor(window);
    const qreal ratio = host != nullptr ? host->devicePixelRatioF() : 1.0;
    // If the cache is destroyed before the builder runs, the dialog receives null and creates its
    // own.
    QPointer<ImagePreviewCache> shared(cache);
    BlurDialogBuilder<bool> builder = [path, box, ratio, shared](const BlurDialogCloser<bool> &closer) {
        return new ImagePreviewDialog(path, box, ratio, shared.data(), closer);
    };
    QCoro::Task<std::optional<bool>> dialog = showBlurDialog<bool>(host, std::move(builder));
    co_await std::move(dialog);
}

} // namespace quorvel::ui
