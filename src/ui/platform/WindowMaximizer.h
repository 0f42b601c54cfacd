#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>

class QWidget;

namespace quorvel::ui {

// Maximises and restores a frameless top-level window. The request goes to the platform; where nothing takes it up
// (no window manager: the state changes but the frame stays), the window takes its screen's free area itself once the
// platform has had a moment, and goes back to its normal frame on restore. One per window, made on first use and owned
// by the window.
class WindowMaximizer final : public QObject
{
    Q_OBJECT

public:
    // How long the platform has to move the window before it is moved by hand.
    static constexpr int settleMs = 250;

    [[nodiscard]] static WindowMaximizer &of(QWidget &window);

    void maximize();
    void restore();
    // Restores a maximised window, maximises any other.
    void toggle();

    // Whether the window stands maximised by hand because no window manager did it.
    [[nodiscard]] bool isMaximizedByHand() const { return m_byHand; }

    // The frame `window` returns to when it is restored. A window maximised by hand was moved as a normal one, which
    // the widget takes for its normal frame, so only its maximizer knows the real one.
    [[nodiscard]] static QRect normalFrameOf(const QWidget &window);

private:
    explicit WindowMaximizer(QWidget &window);

    void settle();

    QWidget &m_window;
    QTimer m_settleTimer;
    // The frame when the last request was made, and the frame the request asked for.
    QRect m_frameAtRequest;
    QRect m_wanted;
    QRect m_normalFrame;
    bool m_wantMaximized = false;
    bool m_byHand = false;
};

} // namespace quorvel::ui
