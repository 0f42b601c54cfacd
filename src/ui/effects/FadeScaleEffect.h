#pragma once

#include <QGraphicsEffect>

namespace quorvel::ui {

// Draws a widget faded and scaled about its centre, for transitions in which content appears: at progress 0 it is
// invisible and drawn at the start scale, at 1 as it is. Qt's opacity effect can only fade.
class FadeScaleEffect final : public QGraphicsEffect
{
    Q_OBJECT

public:
    explicit FadeScaleEffect(qreal startScale, QObject *parent = nullptr);

    [[nodiscard]] qreal progress() const { return m_progress; }
    void setProgress(qreal progress);

    // The scale at the given progress.
    [[nodiscard]] qreal scaleAt(qreal progress) const { return m_startScale + (1.0 - m_startScale) * progress; }

protected:
    void draw(QPainter *painter) override;

private:
    qreal m_startScale;
    qreal m_progress = 0;
};

} // namespace quorvel::ui
