#include "ui/platform/NativeWindowFrame.h"

#include <QtGlobal>

#ifdef Q_OS_WIN

#include "ui/platform/WindowHitTest.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtMath>
#include <algorithm>
#include <qt_windows.h>
#include <windowsx.h>

namespace quorvel::ui {

namespace {

static_assert(static_cast<int>(WindowHit::nowhere) == HTNOWHERE);
static_assert(static_cast<int>(WindowHit::client) == HTCLIENT);
static_assert(static_cast<int>(WindowHit::caption) == HTCAPTION);
static_assert(static_cast<int>(WindowHit::maximizeButton) == HTMAXBUTTON);
static_assert(static_cast<int>(WindowHit::left) == HTLEFT);
static_assert(static_cast<int>(WindowHit::right) == HTRIGHT);
static_assert(static_cast<int>(WindowHit::top) == HTTOP);
static_assert(static_cast<int>(WindowHit::topLeft) == HTTOPLEFT);
static_assert(static_cast<int>(WindowHit::topRight) == HTTOPRIGHT);
static_assert(static_cast<int>(WindowHit::bottom) == HTBOTTOM);
static_assert(static_cast<int>(WindowHit::bottomLeft) == HTBOTTOMLEFT);
static_assert(static_cast<int>(WindowHit::bottomRight) == HTBOTTOMRIGHT);

// Without a caption and a sizing border Windows neither snaps the window nor animates it to and from the taskbar;
// the system menu must be there for the minimise and maximise boxes to count.
constexpr LONG_PTR framedStyles = WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// Lives as a child of the window and filters the application's native messages for that window's handle only.
class WindowsFrameFilter final : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit WindowsFrameFilter(QWidget &window) : QObject(&window), m_window(window)
    {
        window.installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
        applyStyles();
    }

    ~WindowsFrameFilter() override
    {
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    WindowsFrameFilter(const WindowsFrameFilter &) = delete;
    WindowsFrameFilter &operator=(const WindowsFrameFilter &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override
    {
        if (eventType != "windows_generic_MSG" || !m_window.testAttribute(Qt::WA_WState_Created))
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->hwnd != handle())
            return false;
        switch (msg->message) {
        case WM_NCCALCSIZE:
            return calculateSize(*msg, result);
        case WM_NCHITTEST:
            *result = static_cast<qintptr>(hitAt(*msg));
            return true;
        case WM_NCMOUSEMOVE:
            hoverMaximizeButton(msg->wParam == HTMAXBUTTON);
            return false;
        case WM_NCMOUSELEAVE:
        case WM_MOUSEMOVE:
            hoverMaximizeButton(false);
            return false;
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            // Left to the system, the button would be tracked and drawn the way of old captions.
            if (msg->wParam != HTMAXBUTTON)
                return false;
            pressMaximizeButton();
            *result = 0;
            return true;
        case WM_NCLBUTTONUP:
            if (msg->wParam != HTMAXBUTTON)
                return false;
            releaseMaximizeButton();
            *result = 0;
            return true;
        default:
            return false;
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The toolkit sets the styles of a frameless window whenever it makes its handle; they are put back after it.
        if (watched == &m_window && (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show))
            applyStyles();
        return QObject::eventFilter(watched, event);
    }

private:
    [[nodiscard]] HWND handle() const { return reinterpret_cast<HWND>(m_window.winId()); }

    void applyStyles()
    {
        if (!m_window.testAttribute(Qt::WA_WState_Created))
            return;
        const HWND hwnd = handle();
        const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
        if ((style & framedStyles) == framedStyles)
            return;
        SetWindowLongPtrW(hwnd, GWL_STYLE, style | framedStyles);
        // The frame is measured again (WM_NCCALCSIZE) without moving or sizing the window.
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
    }

    bool calculateSize(const MSG &msg, qintptr *result) const
    {
        // The whole window is client area. A maximised window is placed by the system with its sizing border
        // beyond the screen's edges; without a border drawn, that much of the content would be cut off, so the client
        // area keeps to the monitor's work area (whoever limited the window before).
        if (msg.wParam == TRUE && IsZoomed(msg.hwnd)) {
            auto *params = reinterpret_cast<NCCALCSIZE_PARAMS *>(msg.lParam);
            MONITORINFO monitor{};
            monitor.cbSize = sizeof(MONITORINFO);
            if (GetMonitorInfoW(MonitorFromWindow(msg.hwnd, MONITOR_DEFAULTTONEAREST), &monitor)) {
                RECT &client = params->rgrc[0];
                client.left = std::max(client.left, monitor.rcWork.left);
                client.top = std::max(client.top, monitor.rcWork.top);
                client.right = std::min(client.right, monitor.rcWork.right);
                client.bottom = std::min(client.bottom, monitor.rcWork.bottom);
            }
        }
        *result = 0;
        return true;
    }

    [[nodiscard]] WindowHit hitAt(const MSG &msg) const
    {
        POINT point{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        if (!ScreenToClient(msg.hwnd, &point))
            return WindowHit::nowhere;
        // The message speaks in device pixels, the widgets in logical ones.
        const qreal ratio = m_window.devicePixelRatioF();
        const QPoint logical(qFloor(point.x / ratio), qFloor(point.y / ratio));
        const WindowHit hit = WindowHitTest::at(m_window, logical);
        if (hit == WindowHit::maximizeButton)
            m_maximizeButton = qobject_cast<QAbstractButton *>(m_window.childAt(logical));
        return hit;
    }

    void hoverMaximizeButton(bool hovered)
    {
        // Over HTMAXBUTTON the pointer is in the non-client area and the toolkit sends the button no enter or leave.
        if (m_maximizeButton == nullptr || m_maximizeButton->testAttribute(Qt::WA_UnderMouse) == hovered)
            return;
        if (hovered) {
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_NONCLIENT, handle(), 0};
            TrackMouseEvent(&track);
        } else {
            m_maximizeButton->setDown(false);
        }
        m_maximizeButton->setAttribute(Qt::WA_UnderMouse, hovered);
        m_maximizeButton->update();
    }

    void pressMaximizeButton()
    {
        if (m_maximizeButton != nullptr && m_maximizeButton->isEnabled())
            m_maximizeButton->setDown(true);
    }

    void releaseMaximizeButton()
    {
        if (m_maximizeButton == nullptr || !m_maximizeButton->isDown())
            return;
        m_maximizeButton->setDown(false);
        m_maximizeButton->click();
    }

    QWidget &m_window;
    mutable QPointer<QAbstractButton> m_maximizeButton;
};

} // namespace

bool NativeWindowFrame::install(QWidget &window)
{
    new WindowsFrameFilter(window);
    return true;
}

} // namespace quorvel::ui

#else

namespace quorvel::ui {

bool NativeWindowFrame::install(QWidget & /*window*/)
{
    return false;
}

} // namespace quorvel::ui

#endif
