#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace quorvel::ui {

// A small indeterminate progress indicator: an arc in the theme's primary colour turning for as
// long as it is visible.
class ProgressSpinner final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int defaultSide = 28;

    explicit ProgressSpinner(QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override { return {defaultSide, defaultSide}; }
    [[nodiscard]] bool isSpinning() const { return m_turn.state() == QAbstractAnimation::Running; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QVariantAnimation m_turn;
    qreal m_angle = 0;
};

} // namespace quorvel::ui
