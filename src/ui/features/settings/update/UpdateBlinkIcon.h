#pragma once

#include <QAbstractButton>
#include <QEasingCurve>
#include <QVariantAnimation>

namespace quorvel::ui {

// The footer's sign that an update is under way: a small update icon that pulses in opacity and
// size while the application is in the foreground. In the background it rests at full opacity
// and size, so an unattended window does not keep animating. A click opens the update dialog.
class UpdateBlinkIcon final : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int iconSize = 16;
    static constexpr int halfPeriodMs = 1200;
    static constexpr qreal minOpacity = 0.35;
    static constexpr qreal minScale = 0.95;
    static constexpr qreal maxScale = 1.06;

    explicit UpdateBlinkIcon(QWidget *parent = nullptr);

    [[nodiscard]] bool isForeground() const { return m_foreground; }
    [[nodiscard]] bool isAnimating() const { return m_pulse.state() == QAbstractAnimation::Running; }
    [[nodiscard]] qreal currentOpacity() const;
    [[nodiscard]] qreal currentScale() const;

    // Follows the application's life cycle: only the active state counts as the foreground.
    void setApplicationState(Qt::ApplicationState state);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void syncAnimation();
    // 0 at the dim, small end of the pulse, 1 at the full one.
    [[nodiscard]] qreal level() const;

    QVariantAnimation m_pulse;
    QEasingCurve m_curve{QEasingCurve::InOutSine};
    qreal m_time = 0;
    bool m_foreground = true;
};

} // namespace quorvel::ui
