#pragma once

#include "ui/features/images/presentation/editor/ImagePreviewDecoder.h"

#include <QWidget>

class QMimeData;

namespace quorvel::ui {

// The image editor's picture: a rounded area that shows the preview (or the hint to drop or paste
// one) and takes drops of image files and image data. Its border turns to the primary colour
// while a drag that offers an image is over it.
class ImageDropArea final : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal borderWidth = 1.5;
    static constexpr int cornerRadius = 12;
    static const QString &missingHint();

    explicit ImageDropArea(QWidget *parent = nullptr);

    void setPreview(EditorPreview preview);
    [[nodiscard]] const EditorPreview &preview() const { return m_preview; }
    [[nodiscard]] bool isDropHover() const { return m_dropHover; }

    [[nodiscard]] QSize sizeHint() const override { return {420, 300}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {160, 120}; }

Q_SIGNALS:
    // Valid only while the signal is delivered: read it at once.
    void dropped(const QMimeData *data);
    void dropHoverChanged(bool hover);

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void setDropHover(bool hover);
    void paintMissing(QPainter &painter, const QRectF &area) const;

    EditorPreview m_preview;
    bool m_dropHover = false;
};

} // namespace quorvel::ui
