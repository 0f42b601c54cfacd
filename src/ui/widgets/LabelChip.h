#pragma once

#include "ui/effects/HoverScale.h"

#include <QAbstractButton>
#include <QColor>
#include <QMargins>
#include <optional>

namespace quorvel::ui {

// A small rounded label in a tag's colours: the tag chips of the editors and chip rows. It paints
// itself from the colours its owner hands it, so the owner decides what selection looks like;
// with setCheckable(true) a click toggles it like any button. An optional glyph of the icon font
// sits before the text (the "add" chip).
class LabelChip final : public QAbstractButton
{
    Q_OBJECT

public:
    struct Colors
    {
        QColor background;
        QColor foreground;
        // Not drawn when invalid.
        QColor border;
    };

    explicit LabelChip(const QString &text, QWidget *parent = nullptr);

    void setColors(const Colors &colors);
    [[nodiscard]] const Colors &colors() const { return m_colors; }
    void setBold(bool bold);
    // 0 keeps the widget's font size.
    void setTextPixelSize(int pixelSize);
    // Longer labels end in an ellipsis; 0 means no limit.
    void setMaximumTextWidth(int width);
    void setCornerRadius(qreal radius);
    void setPadding(const QMargins &padding);
    void setGlyph(std::optional<char16_t> glyph);
    // Grows and lifts under the pointer; the widget keeps room around the chip for it.
    void setHoverEffect(const HoverScale::Spec &spec);
    [[nodiscard]] const HoverScale *hoverEffect() const { return m_hover; }
    // The room around the chip that the hover effect needs; inside the widget, outside the chip.
    [[nodiscard]] QMargins hoverMargins() const;

    // The label as shown, ellipsis included.
    [[nodiscard]] QString shownText() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    [[nodiscard]] bool hitButton(const QPoint &pos) const override;
    void changeEvent(QEvent *event) override;

private:
    [[nodiscard]] QFont labelFont() const;
    [[nodiscard]] QSize chipSize() const;
    [[nodiscard]] QRectF chipRect() const;
    [[nodiscard]] int glyphSize() const;

    Colors m_colors;
    bool m_bold = false;
    int m_textPixelSize = 0;
    int m_maximumTextWidth = 0;
    qreal m_cornerRadius = 6;
    QMargins m_padding{10, 4, 10, 4};
    std::optional<char16_t> m_glyph;
    HoverScale *m_hover = nullptr;
};

} // namespace quorvel::ui
