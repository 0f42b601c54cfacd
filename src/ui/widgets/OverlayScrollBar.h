#pragma once

#include <QScrollBar>

class QAbstractScrollArea;

namespace quorvel::ui {

// A vertical scroll bar that floats over the right edge of a scroll area instead of taking width
// from its content, so the content's width, and with it the layout that depends on it, stays the
// same whether there is anything to scroll or not. The area's own bar stays hidden and keeps
// handling the wheel; this one mirrors it and is shown only when there is something to scroll.
class OverlayScrollBar final : public QScrollBar
{
    Q_OBJECT

public:
    static constexpr int barWidth = 10;

    explicit OverlayScrollBar(QAbstractScrollArea *area);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();
    void place();

    QAbstractScrollArea *m_area;
};

} // namespace quorvel::ui
