#pragma once

#include <QAbstractButton>

namespace quorvel::ui {

// One of the three caption buttons at the right end of the title bar, drawn the way the
// desktop draws its own for a light or a dark caption: thin line glyphs, a grey hover layer,
// and a red one under the close button.
class CaptionButton final : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Kind { minimize, maximize, restore, close };

    static constexpr int buttonWidth = 46;
    static constexpr int buttonHeight = 36;

    CaptionButton(Kind kind, QWidget *parent = nullptr);

    [[nodiscard]] Kind kind() const { return m_kind; }
    void setKind(Kind kind);

    [[nodiscard]] QSize sizeHint() const override { return {buttonWidth, buttonHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintGlyph(QPainter &painter, const QColor &color) const;
    [[nodiscard]] static QString toolTipFor(Kind kind);

    Kind m_kind;
};

} // namespace quorvel::ui
