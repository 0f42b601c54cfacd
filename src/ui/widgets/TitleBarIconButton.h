#pragma once

#include <QAbstractButton>

namespace quorvel::ui {

struct AppTheme;

// A square icon button in the style of the title bar's, also the close and add buttons of dialogs
// and panels: a Material glyph over a rounded hover layer, in the colours of the theme in force, so
// a theme change only needs a repaint.
class TitleBarIconButton : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int defaultSide = 36;
    static constexpr int defaultGlyphSize = 20;

    TitleBarIconButton(char16_t glyph, const QString &toolTip, QWidget *parent = nullptr);

    void setSide(int side);
    void setGlyphSize(int size);
    [[nodiscard]] QSize sizeHint() const override { return {m_side, m_side}; }

    // The rounded hover and pressed layer shared by the buttons of the bar.
    static void paintHoverLayer(QPainter &painter, const QRectF &rect, const AppTheme &theme, bool hovered,
                                bool pressed);

protected:
    void paintEvent(QPaintEvent *event) override;

    // The glyph's colour when enabled.
    [[nodiscard]] virtual QColor glyphColor(const AppTheme &theme) const;
    [[nodiscard]] int glyphSize() const { return m_glyphSize; }
    [[nodiscard]] char16_t glyph() const { return m_glyph; }

private:
    char16_t m_glyph;
    int m_side = defaultSide;
    int m_glyphSize = defaultGlyphSize;
};

} // namespace quorvel::ui
