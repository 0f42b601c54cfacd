/*
 * Paints a thin rounded bar that is either filled to a given fraction or, with no value, crossed
 * by a segment that sweeps from left to right and starts over. setProgress() and the show and hide
 * events lead to syncSweep(), which alone starts and stops the animation. Its ticks store a
 * position and ask for a repaint, and paintEvent() works from the stored progress or position.
 */
#include "ui/features/settings/update/UpdateProgressBar.h"

#include "ui/theme/ThemeScope.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quorvel::ui {

namespace {

constexpr int sweepDurationMs = 1400;
constexpr qreal sweepSegment = 0.3;

} // namespace

UpdateProgressBar::UpdateProgressBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("updateProgressBar"));
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_sweep.setStartValue(0.0);
    m_sweep.setEndValue(1.0);
    m_sweep.setDuration(sweepDurationMs);
    m_sweep.setLoopCount(-1);
    connect(&m_sweep, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_sweepValue = value.toReal();
        update();
    });
}

void UpdateProgressBar::setProgress(std::optional<double> progress)
{
    // Clamped before the comparison, so 1.2 arriving after 1.0 counts as no change and costs no
    // repaint.
    if (progress.has_value()) {
        progress = std::clamp(*progress, 0.0, 1.0);
    }
    if (progress == m_progress) {
        return;
    }
    m_progress = progress;
    syncSweep();
    update();
}

void UpdateProgressBar::syncSweep()
{
    const bool run = !m_progress.has_value() && isVisible();
    if (run && m_sweep.state() != QAbstractAnimation::Running) {
        m_sweep.start();
    } else if (!run && m_sweep.state() == QAbstractAnimation::Running) {
        m_sweep.stop();
    }
}

void UpdateProgressBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    syncSweep();
}

void UpdateProgressBar::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    syncSweep();
}

void UpdateProgressBar::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = ThemeScope::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect());
    const qreal radius = track.height() / 2;
    QPainterPath clip;
    clip.addRoundedRect(track, radius, radius);
    // Without the clip, a fill too short for its corner radius would stick out past the rounded
    // end of the track.
    painter.setClipPath(clip);
    painter.fillRect(track, AppTheme::color(theme.scheme.surfaceContainerHighest));
    QRectF fill;
    if (m_progress.has_value()) {
        fill = QRectF(track.left(), track.top(), track.width() * *m_progress, track.height());
    } else {
        // The segment enters at the left and leaves at the right.
        const qreal segment = track.width() * sweepSegment;
        // On a track 200 wide the segment is 60 wide, and its left edge runs from -60 through 70
        // at half time to 200. Both ends lie outside the track, so the jump back isn't seen.
        const qreal left = -segment + (track.width() + segment) * m_sweepValue;
        fill = QRectF(left, track.top(), segment, track.height());
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::color(theme.scheme.primary));
    painter.drawRoundedRect(fill, radius, radius);
}

} // namespace quorvel::ui
