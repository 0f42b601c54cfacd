/*
 * Draws icons as characters of an icon font. icon wraps a glyph and a colour in an icon engine,
 * whose pixmap requests and direct painting both end in MaterialIcons::paint, so each requested
 * size is rendered afresh. loadBundledFonts has to register the font first.
 */
#include "ui/theme/MaterialIcons.h"

#include <QIconEngine>
#include <QPainter>

namespace quorvel::ui {

namespace {

constexpr qreal disabledOpacity = 0.38;

class GlyphIconEngine final : public QIconEngine
{
public:
    GlyphIconEngine(char16_t glyph, const QColor &color) : m_glyph(glyph), m_color(color) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        QColor color = m_color;
        if (mode == QIcon::Disabled) {
            color.setAlphaF(float(color.alphaF() * disabledOpacity));
        }
        MaterialIcons::paint(*painter, rect, m_glyph, color);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // Here size counts logical pixels: 24 x 24 at scale 1.5 allocates 36 x 36 device pixels,
        // and the pixel ratio lets paint go on using the 24 x 24 rectangle.
        QPixmap result(size * scale);
        result.setDevicePixelRatio(scale);
        result.fill(Qt::transparent);
        QPainter painter(&result);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return result;
    }

    QIconEngine *clone() const override { return new GlyphIconEngine(m_glyph, m_color); }

private:
    char16_t m_glyph;
    QColor m_color;
};

} // namespace

const QString &MaterialIcons::family()
{
    static const QString name = QStringLiteral("Material Icons");
    return name;
}

QFont MaterialIcons::font(int pixelSize)
{
    QFont result(family());
    result.setPixelSize(qMax(1, pixelSize));
    // Keeps Qt from taking a missing glyph out of another font.
    result.setStyleStrategy(QFont::NoFontMerging);
    return result;
}

void MaterialIcons::paint(QPainter &painter, const QRectF &rect, char16_t glyph, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font(qRound(qMin(rect.width(), rect.height()))));
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, QString(QChar(glyph)));
    painter.restore();
}

QIcon MaterialIcons::icon(char16_t glyph, const QColor &color)
{
    // The QIcon takes ownership of the engine and deletes it.
    return QIcon(new GlyphIconEngine(glyph, color));
}

} // namespace quorvel::ui
