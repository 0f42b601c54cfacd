#pragma once

#include <QGraphicsEffect>

class QPainter;
class QRectF;

namespace quorvel::ui {

// Sets the painter up for content that appears by fading in and growing about the centre of `area` from
// `startScale`: opacity and scale follow `progress` from 0 (invisible, start scale) to 1 (as it is).
void applyFadeScale(QPainter &painter, const QRectF &area, qreal startScale, qreal progress);

// Draws a widget faded and scaled about its centre, for transitions in which content appears: at progress 0 it is
// invisible and drawn at the start scale, at 1 as it is. Qt's opacity effect can only fade.
class FadeScaleEffect final : public QGraphicsEffect
{
    Q_OBJECT

public:
    explicit FadeScaleEffect(qreal startScale, QObject *parent = nullptr);

    [[nodiscard]] qreal progress() const { return m_progress; }
    void setProgress(qreal progress);

protected:
    void draw(QPainter *painter) override;

private:
    qreal m_startScale;
    qreal m_progress = 0;
};

} // namespace quorvel::ui
