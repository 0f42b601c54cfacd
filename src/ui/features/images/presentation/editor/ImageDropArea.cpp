/*
 * Draws the editor's picture area and turns drag events into a hover state and a dropped() signal.
 * Entering and moving drags are accepted only when ClipboardImageReader recognises their data, and
 * the drop itself is passed on for the receiver to read. The hover state and the preview are the
 * only state; changing either schedules a repaint. Painting goes from background to picture or
 * hint and ends with the border.
 */
#include "ui/features/images/presentation/editor/ImageDropArea.h"

#include "core/features/images/editor/ClipboardImageReader.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>

namespace quorvel::ui {

namespace {

constexpr int glyphSize = 44;
constexpr int pictureInset = 8;

} // namespace

const QString &ImageDropArea::missingHint()
{
    static const QString hint = QStringLiteral("Перетащите изображение или вставьте его");
    return hint;
}

ImageDropArea::ImageDropArea(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imageDropArea"));
    // Without this, Qt delivers no drag or drop events to the widget.
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

void ImageDropArea::setPreview(EditorPreview preview)
{
    m_preview = std::move(preview);
    update();
}

// Move events call this over and over during a drag, so an unchanged value neither repaints nor
// emits.
void ImageDropArea::setDropHover(bool hover)
{
    if (hover == m_dropHover) {
        return;
    }
    m_dropHover = hover;
    update();
    Q_EMIT dropHoverChanged(hover);
}

void ImageDropArea::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData() == nullptr || !ClipboardImageReader::offersAcceptedKind(*event->mimeData())) {
        event->ignore();
        return;
    }
    setDropHover(true);
    // The copy action tells the drag's source that its original is not being moved away.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ImageDropArea::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData() == nullptr || !ClipboardImageReader::offersAcceptedKind(*event->mimeData())) {
        event->ignore();
        return;
    }
    setDropHover(true);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ImageDropArea::dragLeaveEvent(QDragLeaveEvent *event)
{
    setDropHover(false);
    QWidget::dragLeaveEvent(event);
}

void ImageDropArea::dropEvent(QDropEvent *event)
{
    // Qt sends no leave event after a drop, so the highlight has to be cleared here as well.
    setDropHover(false);
    if (event->mimeData() == nullptr) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    Q_EMIT dropped(event->mimeData());
}

void ImageDropArea::paintEvent(QPaintEvent * /*event*/)
{
    const ColorScheme &scheme = ThemeScope::of(this).scheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A pen paints half its width on either side of the path; insetting by 0.75 keeps the 1.5 wide
    // border inside the widget.
    const qreal half = borderWidth / 2;
    const QRectF frame = QRectF(rect()).adjusted(half, half, -half, -half);
    QPainterPath shape;
    shape.addRoundedRect(frame, cornerRadius, cornerRadius);
    painter.fillPath(shape, AppTheme::color(scheme.surfaceContainerHighest, 0.45));

    // A picture whose image is null gets neither drawing nor hint, just background and border.
    if (m_preview.kind == EditorPreview::Kind::picture && !m_preview.image.isNull()) {
        const QRectF room = frame.adjusted(pictureInset, pictureInset, -pictureInset, -pictureInset);
        // At 420×300 the frame is 418.5×298.5 and the room 402.5×282.5, so a 1000×500 picture is
        // shown at 402.5×201.25.
        QSizeF shown = QSizeF(m_preview.image.size()).scaled(room.size(), Qt::KeepAspectRatio);
        // Small pictures keep their own size rather than being blown up.
        if (m_preview.image.width() <= room.width() && m_preview.image.height() <= room.height()) {
            // A 200×100 image with a device pixel ratio of 2 is drawn at 100×50.
            shown = QSizeF(m_preview.image.size()) / m_preview.image.devicePixelRatio();
        }
        QRectF target(QPointF(), shown);
        target.moveCenter(room.center());
        QPainterPath clip;
        clip.addRoundedRect(target, cornerRadius - 4, cornerRadius - 4);
        // The clip must be undone before the border is drawn, or it would cut the border away.
        painter.save();
        painter.setClipPath(clip);
        painter.drawImage(target, m_preview.image);
        painter.restore();
    } else if (m_preview.kind == EditorPreview::Kind::missing) {
        paintMissing(painter, frame);
    }

    QPen border(AppTheme::color(m_dropHover ? scheme.primary : scheme.outlineVariant), borderWidth);
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

// Glyph and wrapped text are centred as one block. With text 40 high the block is 44 + 10 + 40 =
// 94; around a centre of 150 it starts at 103 and the text at 157.
void ImageDropArea::paintMissing(QPainter &painter, const QRectF &area) const
{
    const ColorScheme &scheme = ThemeScope::of(this).scheme;
    const QColor muted = AppTheme::color(scheme.onSurfaceVariant);
    const QFont font = AppTypography::font(AppTypography::Style::bodyMedium);
    const QFontMetricsF metrics(font);
    const QRectF textRoom = area.adjusted(16, 0, -16, 0);
    // Measured with the same width and wrapping as the drawing below, so the height fits the lines
    // that are really painted.
    const QRectF textBounds = metrics.boundingRect(textRoom, Qt::AlignHCenter | Qt::TextWordWrap, missingHint());
    const qreal gap = 10;
    const qreal total = glyphSize + gap + textBounds.height();
    const qreal top = area.center().y() - total / 2;
    QRectF glyph(0, 0, glyphSize, glyphSize);
    glyph.moveCenter(QPointF(area.center().x(), top + glyphSize / 2.0));
    MaterialIcons::paint(painter, glyph, MaterialIcons::image, muted);
    painter.setPen(muted);
    painter.setFont(font);
    painter.drawText(QRectF(textRoom.left(), top + glyphSize + gap, textRoom.width(), textBounds.height()),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, missingHint());
}

} // namespace quorvel::ui
