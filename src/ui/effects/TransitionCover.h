#pragma once

#include <QWidget>

#include <functional>

namespace quorvel::ui {

// An opaque picture laid over its whole parent while a transition runs, so that the live widgets
// beneath are neither repainted on every frame nor seen half-way. Pointer events pass through.
class TransitionCover final : public QWidget
{
    Q_OBJECT

public:
    using PaintFunction = std::function<void(QPainter &painter)>;

    TransitionCover(QWidget *parent, PaintFunction paint);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PaintFunction m_paint;
};

} // namespace quorvel::ui
