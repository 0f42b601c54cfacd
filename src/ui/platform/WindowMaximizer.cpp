#include "ui/platform/WindowMaximizer.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <utility>

namespace quorvel::ui {

WindowMaximizer::WindowMaximizer(QWidget &window) : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("windowMaximizer"));
    m_settleTimer.setSingleShot(true);
    m_settleTimer.setInterval(settleMs);
    connect(&m_settleTimer, &QTimer::timeout, this, &WindowMaximizer::settle);
}

WindowMaximizer &WindowMaximizer::of(QWidget &window)
{
    if (auto *existing = window.findChild<WindowMaximizer *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new WindowMaximizer(window);
}

QRect WindowMaximizer::normalFrameOf(const QWidget &window)
{
    const auto *maximizer = window.findChild<const WindowMaximizer *>(QString(), Qt::FindDirectChildrenOnly);
    const bool byHand = maximizer != nullptr && maximizer->m_byHand && window.isMaximized();
    return byHand ? maximizer->m_normalFrame : window.normalGeometry();
}

void WindowMaximizer::toggle()
{
    if (m_window.isMaximized())
        restore();
    else
        maximize();
}

void WindowMaximizer::maximize()
{
    const QScreen *screen = m_window.screen() != nullptr ? m_window.screen() : QGuiApplication::primaryScreen();
    m_normalFrame = normalFrameOf(m_window);
    m_byHand = false;
    m_wantMaximized = true;
    m_frameAtRequest = m_window.geometry();
    m_wanted = screen != nullptr ? screen->availableGeometry() : QRect();
    m_window.setWindowState((m_window.windowState() & ~(Qt::WindowMinimized | Qt::WindowFullScreen)) |
                            Qt::WindowMaximized);
    m_settleTimer.start();
}

void WindowMaximizer::restore()
{
    // Read before the state changes: only a maximised widget still knows the frame it returns to.
    const QRect normal = normalFrameOf(m_window);
    const bool byHand = std::exchange(m_byHand, false);
    m_wantMaximized = false;
    m_frameAtRequest = m_window.geometry();
    m_wanted = normal;
    m_window.setWindowState(m_window.windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    if (byHand) {
        // Nothing else will move it back.
        m_settleTimer.stop();
        if (normal.isValid())
            m_window.setGeometry(normal);
        return;
    }
    m_settleTimer.start();
}

void WindowMaximizer::settle()
{
    // A window manager moves the window within the pause; a frame still where the request found it was left alone.
    // A later change of state (by the system or by another request) is not this request's to finish.
    if (!m_wanted.isValid() || m_window.geometry() != m_frameAtRequest || m_wanted == m_frameAtRequest)
        return;
    if (m_window.isMaximized() != m_wantMaximized || m_window.isFullScreen() || m_window.isMinimized())
        return;
    m_window.setGeometry(m_wanted);
    if (m_wantMaximized) {
        // Moving a widget makes it a normal window again; the platform's window never stopped being maximised.
        m_byHand = true;
        m_window.setWindowState(m_window.windowState() | Qt::WindowMaximized);
    }
}

} // namespace quorvel::ui
