#pragma once

#include "ui/dialogs/BlurDialogCloser.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

namespace quorvel::ui {

class ImagePreviewCache;

// The picture of an image card shown large over the window. It is decoded to fit the box, never enlarged beyond
// its own size, and drawn with rounded corners; a click anywhere closes it.
class ImagePreviewDialog final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int windowMargin = 24;
    static constexpr int minBoxSide = 240;
    static constexpr qreal cornerRadius = 16;

    // `cache` may be null: the dialog then decodes through a cache of its own.
    ImagePreviewDialog(QString path, QSize box, qreal devicePixelRatio, ImagePreviewCache *cache,
                       BlurDialogCloser<bool> closer, QWidget *parent = nullptr);

    // The largest box for the picture in a window of `window` logical size: its size less the margins on both
    // sides, each side kept within 240…the window's own.
    [[nodiscard]] static QSize boxFor(QSize window);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    // Where the picture is drawn, or empty while it is decoding.
    [[nodiscard]] QRectF pictureRect() const;
    [[nodiscard]] bool showsPlaceholder() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] QSizeF targetPhysicalSize() const;
    [[nodiscard]] QImage currentImage() const;

    QString m_path;
    QSize m_box;
    qreal m_devicePixelRatio;
    // The picture's own size in logical pixels, read from the file's header; invalid when unknown.
    QSize m_displaySize;
    QPointer<ImagePreviewCache> m_cache;
    BlurDialogCloser<bool> m_closer;
};

// Opens the large preview of the file at `path` over `host`; ends when it is closed.
QCoro::Task<void> showImagePreview(QWidget *host, QString path, ImagePreviewCache *cache = nullptr);

} // namespace quorvel::ui
