#pragma once

#include <QVariantAnimation>
#include <QWidget>

#include <optional>

namespace quorvel::ui {

// A thin rounded bar for the installer download: filled to the known fraction, or a segment
// running back and forth while the size is unknown. Runs only while it is shown.
class UpdateProgressBar final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barHeight = 4;

    explicit UpdateProgressBar(QWidget *parent = nullptr);

    // A fraction in 0..1, or nothing for a bar without a value.
    void setProgress(std::optional<double> progress);
    [[nodiscard]] std::optional<double> progress() const { return m_progress; }
    [[nodiscard]] bool isIndeterminateRunning() const
    {
        return m_sweep.state() == QAbstractAnimation::Running;
    }

    [[nodiscard]] QSize sizeHint() const override { return {220, barHeight}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {16, barHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void syncSweep();

    std::optional<double> m_progress;
    QVariantAnimation m_sweep;
    qreal m_sweepValue = 0;
};

} // namespace quorvel::ui
