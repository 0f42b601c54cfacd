#pragma once

#include <QAbstractButton>
#include <QVariantAnimation>

namespace quorvel::ui {

// A round-cornered button that floats over the grid at the screen's lower right. It can appear and disappear with a
// short fade while it grows from slightly smaller; a hidden button takes no clicks.
class FloatingActionButton final : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int regularSize = 56;
    static constexpr int smallSize = 40;
    static constexpr int appearMs = 180;
    static constexpr qreal startScale = 0.94;

    FloatingActionButton(char16_t glyph, bool small, QWidget *parent = nullptr);

    void setGlyph(char16_t glyph);
    // Fades in or out; the widget stays hidden while out.
    void setPresent(bool present, bool animate = true);
    [[nodiscard]] bool isPresent() const { return m_present; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    char16_t m_glyph;
    bool m_small;
    bool m_present = true;
    bool m_hovered = false;
    QVariantAnimation m_appear;
};

} // namespace quorvel::ui
