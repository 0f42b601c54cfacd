#pragma once

#include "core/features/phrases/statistics/PhraseUsageSeries.h"

#include <QList>
#include <QVariantAnimation>
#include <QWidget>

namespace quorvel::ui {

// The usage line chart: one point per bucket joined by straight segments over a lightly filled
// area, horizontal grid lines at thirds of the maximum and a few labels under the axis. New data
// glides from the old curve to the new one; without any use it shows "Нет данных".
class PhraseUsageChart final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int animationMs = 220;
    static constexpr int labelAreaHeight = 22;
    static constexpr int labelGap = 8;
    static constexpr int labelPixelSize = 10;
    static constexpr qreal lineWidth = 2;
    static constexpr qreal fillOpacity = 0.15;
    static constexpr qreal gridOpacity = 0.25;

    explicit PhraseUsageChart(QWidget *parent = nullptr);

    // The first series appears at once; every later change animates.
    void setSeries(const PhraseUsageSeries &series);
    [[nodiscard]] const PhraseUsageSeries &series() const { return m_series; }
    // Nothing to plot: the "Нет данных" text is shown instead.
    [[nodiscard]] bool isEmpty() const { return !m_series.hasUses(); }
    [[nodiscard]] bool isAnimating() const { return m_animation.state() == QAbstractAnimation::Running; }

    // Where the plot and the label strip lie inside the widget.
    [[nodiscard]] QRectF plotRect() const;
    // The shown values: between the old and the new counts while animating.
    [[nodiscard]] QList<double> shownValues() const;

    [[nodiscard]] QSize sizeHint() const override { return {320, 220}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintGrid(QPainter &painter, const QRectF &plot, double maximum) const;
    void paintCurve(QPainter &painter, const QRectF &plot, const QList<double> &values, double maximum) const;
    void paintLabels(QPainter &painter, const QRectF &plot) const;
    void paintNoData(QPainter &painter) const;
    [[nodiscard]] static QPointF pointAt(const QRectF &plot, int index, int count, double value, double maximum);

    PhraseUsageSeries m_series;
    QList<double> m_from;
    double m_fromMaximum = 1;
    QVariantAnimation m_animation;
    qreal m_progress = 1;
    bool m_hasSeries = false;
};

} // namespace quorvel::ui
