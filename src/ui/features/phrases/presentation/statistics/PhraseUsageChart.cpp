/*
 * Draws a usage series as a line chart and animates from one series to the next. setSeries()
 * stores the curve on screen as the starting point, swaps in the new series and restarts the
 * animation, whose progress runs from 0 to 1. Each step only stores the progress and asks for a
 * repaint; paintEvent() then works out the values and the vertical scale for that moment. The
 * grid, the curve and the labels share one plot rectangle, so they stay aligned.
 */
#include "ui/features/phrases/presentation/statistics/PhraseUsageChart.h"

#include "core/features/phrases/statistics/UsageChartScale.h"
#include "ui/effects/HoverScale.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/ThemeScope.h"

#include <QPainter>
#include <QPainterPath>

namespace quorvel::ui {

namespace {

// Room at the sides so that the first and last labels and the line's ends are not cut off.
constexpr qreal sideInset = 12;
constexpr qreal topInset = 4;

// The counts become doubles because the chart scale is given fractional values too, halfway
// through an animation.
QList<double> toValues(const QList<int> &counts)
{
    return QList<double>(counts.cbegin(), counts.cend());
}

double lerp(double from, double to, qreal t)
{
    return from + (to - from) * t;
}

} // namespace

PhraseUsageChart::PhraseUsageChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("phraseUsageChart"));
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(animationMs);
    m_animation.setEasingCurve(HoverScale::easeOut());
    // The value arrives with the easing already applied, so the interpolation elsewhere can stay
    // linear.
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        update();
    });
}

void PhraseUsageChart::setSeries(const PhraseUsageSeries &series)
{
    if (!m_hasSeries) {
        m_hasSeries = true;
        m_series = series;
        update();
        return;
    }
    // An equal series leaves a running animation alone: it is already heading for these values.
    if (series == m_series) {
        return;
    }
    // The curve starts from what is on screen right now, also when a change interrupts another.
    m_from = isEmpty() ? QList<double>() : shownValues();
    m_fromMaximum = UsageChartScale(m_from, 0).maximum();
    if (isAnimating()) {
        m_fromMaximum = lerp(m_fromMaximum, UsageChartScale(toValues(m_series.counts), 0).maximum(), m_progress);
    }
    // The old values had to be taken before this line, since shownValues() reads m_series and
    // m_progress, and both are overwritten here.
    m_series = series;
    // Starting an animation that is already running does nothing, so it is stopped first to begin
    // again from 0.
    m_animation.stop();
    m_progress = 0;
    m_animation.start();
    update();
}

// Goes by the buckets of the new series: old ones beyond its length are dropped at once. At
// progress 0.5 a bucket going from 2 to 6 shows 4, and a new one with 6 uses shows 3. At progress
// 1 the values are the counts themselves.
QList<double> PhraseUsageChart::shownValues() const
{
    QList<double> values;
    values.reserve(m_series.counts.size());
    for (qsizetype i = 0; i < m_series.counts.size(); ++i) {
        // A bucket that did not exist before rises from the base line.
        const double from = i < m_from.size() ? m_from.at(i) : 0.0;
        values.append(lerp(from, m_series.counts.at(i), m_progress));
    }
    return values;
}

// At the hinted size of 320 by 220 the plot starts at (12, 4) and measures 296 by 186, which
// leaves 8 pixels of gap and 22 for the labels below. The lower bound of 0 keeps a very small
// widget from getting a negative size.
QRectF PhraseUsageChart::plotRect() const
{
    return QRectF(sideInset, topInset, qMax(0.0, width() - 2 * sideInset),
                  qMax(0.0, height() - topInset - labelAreaHeight - labelGap));
}

// Spreads the points from edge to edge: with 5 buckets on a plot 296 wide they are 74 apart. A
// single bucket goes in the middle, which also avoids dividing by zero. The y axis points down, so
// a value of half the maximum lies half the height above the bottom. `maximum` must not be zero.
QPointF PhraseUsageChart::pointAt(const QRectF &plot, int index, int count, double value, double maximum)
{
    const double x = count > 1 ? plot.left() + plot.width() * index / (count - 1) : plot.center().x();
    return {x, plot.bottom() - plot.height() * value / maximum};
}

void PhraseUsageChart::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isEmpty()) {
        paintNoData(painter);
        return;
    }
    const QList<double> values = shownValues();
    const double target = UsageChartScale(toValues(m_series.counts), 0).maximum();
    // The scale moves with the same progress as the values, and the grid and the curve get the
    // same maximum, so the lines match the curve in each frame. At rest the progress is 1 and this
    // is simply the target.
    const double maximum = lerp(m_fromMaximum, target, m_progress);
    const QRectF plot = plotRect();
    paintGrid(painter, plot, maximum);
    paintCurve(painter, plot, values, maximum);
    paintLabels(painter, plot);
}

void PhraseUsageChart::paintGrid(QPainter &painter, const QRectF &plot, double maximum) const
{
    const AppTheme &theme = ThemeScope::of(this);
    painter.save();
    // Without antialiasing and with y on a half pixel, a line one pixel wide stays sharp. The save
    // and restore around it give the curve its antialiasing back.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(AppTheme::color(theme.scheme.onSurfaceVariant, gridOpacity), 1));
    for (const double value : UsageChartScale::gridValues(maximum)) {
        const qreal y = qRound(plot.bottom() - plot.height() * value / maximum) + 0.5;
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    painter.restore();
}

void PhraseUsageChart::paintCurve(QPainter &painter, const QRectF &plot, const QList<double> &values,
                                  double maximum) const
{
    const AppTheme &theme = ThemeScope::of(this);
    const int count = int(values.size());
    QPainterPath line;
    for (int i = 0; i < count; ++i) {
        const QPointF point = pointAt(plot, i, count, values.at(i), maximum);
        if (i == 0) {
            line.moveTo(point);
        } else {
            line.lineTo(point);
        }
    }
    // The area is the line taken down to the base line under the last point, back to under the
    // first and closed. It is filled before the line is drawn, so the stroke lies on top.
    QPainterPath area = line;
    area.lineTo(pointAt(plot, count - 1, count, 0, maximum));
    area.lineTo(pointAt(plot, 0, count, 0, maximum));
    area.closeSubpath();
    painter.fillPath(area, AppTheme::color(theme.scheme.primary, fillOpacity));
    painter.setPen(QPen(AppTheme::color(theme.scheme.primary), lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // drawPath() also fills with the current brush, which would close the open line into a shape.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);
}

void PhraseUsageChart::paintLabels(QPainter &painter, const QRectF &plot) const
{
    const AppTheme &theme = ThemeScope::of(this);
    painter.setFont(AppTypography::font(labelPixelSize));
    painter.setPen(AppTheme::color(theme.scheme.onSurfaceVariant));
    // Positions are counted over the labels, so a label stands under its point only when the
    // series has as many labels as counts.
    const int count = int(m_series.labels.size());
    const UsageChartScale scale(toValues(m_series.counts), count);
    const qreal top = plot.bottom() + labelGap;
    for (const int index : scale.labelIndices()) {
        // Only x is needed here; the value 0 and the maximum 1 are there to make the call valid.
        const qreal x = pointAt(plot, index, count, 0, 1).x();
        const QRectF box(x - 30, top, 60, labelAreaHeight);
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, m_series.labels.at(index));
    }
}

// The text is centred in the whole widget rather than in the plot, as no axis or label is drawn in
// this case.
void PhraseUsageChart::paintNoData(QPainter &painter) const
{
    const AppTheme &theme = ThemeScope::of(this);
    painter.setFont(AppTypography::font(AppTypography::Style::bodyMedium));
    painter.setPen(AppTheme::color(theme.scheme.onSurfaceVariant));
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Нет данных"));
}

} // namespace quorvel::ui
