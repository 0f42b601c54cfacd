#pragma once

#include <QPushButton>
#include <QVariantAnimation>

namespace quorvel::ui {

// A push button that draws itself slightly smaller while it is disabled, easing between the two
// sizes, so that "not yet" reads at a glance.
class SaveButton final : public QPushButton
{
    Q_OBJECT

public:
    static constexpr qreal disabledScale = 0.98;
    static constexpr int animationMs = 180;

    explicit SaveButton(const QString &text, QWidget *parent = nullptr);

    [[nodiscard]] qreal drawnScale() const { return m_scale; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QVariantAnimation m_animation;
    qreal m_scale = 1.0;
};

} // namespace quorvel::ui
