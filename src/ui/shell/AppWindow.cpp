#include "ui/shell/AppWindow.h"

#include "core/bootstrap/AppServices.h"
#include "ui/platform/NativeWindowFrame.h"
#include "ui/platform/WindowResizeFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

constexpr QSize kPreferredSize(1200, 800);

} // namespace

AppWindow::AppWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("appWindow"));
    setWindowTitle(QStringLiteral("Quorvel"));
    // The program draws its own caption; the system's title bar and caption buttons stay hidden.
    setWindowFlag(Qt::FramelessWindowHint);
    setMinimumSize(minimumWidth, minimumHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Without a system frame the window has no edges to drag unless the system is told where they are or the window
    // draws its own grip.
    if (!NativeWindowFrame::install(*this))
        new WindowResizeFrame(*this);
}

AppWindow::~AppWindow()
{
    // Children go only after the members; the running program's widgets must go before its services.
    delete m_content.data();
}

void AppWindow::run(std::unique_ptr<AppServices> services, QWidget *root)
{
    setContent(root);
    m_services = std::move(services);
}

void AppWindow::setContent(QWidget *content)
{
    if (m_content)
        m_content->deleteLater();
    m_content = content;
    if (content != nullptr)
        layout()->addWidget(content);
}

void AppWindow::prepareForFirstShow()
{
    setWindowState(windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized));
    const QScreen *screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect available = screen->availableGeometry();
    const QSize size = kPreferredSize.boundedTo(available.size()).expandedTo(minimumSize());
    QRect frame(QPoint(), size);
    frame.moveCenter(available.center());
    setGeometry(frame);
}

void AppWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A window manager keeps the window at its minimum size; without one, a resize from outside reaches the widget
    // as it is, and the title bar's parts would run into each other.
    const QSize allowed = size().expandedTo(minimumSize());
    if (allowed != size())
        resize(allowed);
}

void AppWindow::bringToFront()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

} // namespace quorvel::ui
