#include "ui/titlebar/WindowsTitleBar.h"

#include "core/bootstrap/AppServices.h"
#include "ui/platform/WindowHitTest.h"
#include "ui/platform/WindowMaximizer.h"
#include "ui/theme/AppTheme.h"
#include "ui/theme/ThemeScope.h"
#include "ui/titlebar/CaptionButton.h"
#include "ui/titlebar/TitleBarActions.h"
#include "ui/titlebar/TitleBarCenterControls.h"
#include "ui/titlebar/TitleBarDragArea.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <algorithm>

namespace quorvel::ui {

WindowsTitleBar::WindowsTitleBar(AppServices &services, TitleBarDialogs &dialogs, QWidget *dialogHost, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("windowsTitleBar"));
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_actions = new TitleBarActions(services, dialogs, dialogHost, this);
    layout->addWidget(m_actions);
    m_dragArea = new TitleBarDragArea(this);
    m_dragArea->setObjectName(QStringLiteral("titleBarDragArea"));
    layout->addWidget(m_dragArea, 1);
    layout->addSpacing(dragGap);
    m_minimize = new CaptionButton(CaptionButton::Kind::minimize, this);
    m_minimize->setObjectName(QStringLiteral("captionMinimize"));
    m_maximize = new CaptionButton(CaptionButton::Kind::maximize, this);
    m_maximize->setObjectName(QStringLiteral("captionMaximize"));
    m_close = new CaptionButton(CaptionButton::Kind::close, this);
    m_close->setObjectName(QStringLiteral("captionClose"));
    layout->addWidget(m_minimize);
    layout->addWidget(m_maximize);
    layout->addWidget(m_close);
    // Where the system answers for the frame, it moves the window by the drag area and offers its snap layouts over
    // the maximise button.
    WindowHitTest::mark(*m_dragArea, WindowHitTest::Part::caption);
    WindowHitTest::mark(*m_maximize, WindowHitTest::Part::maximizeButton);

    // Centred over the whole bar, independent of the parts at its ends, and above the drag area.
    m_center = new TitleBarCenterControls(services.searchText(), services.dialogLock(), services.settings(),
                                          services.notifications(), true, this);
    m_center->raise();
    // The actions grow and shrink with the mode and the update indicator; the centre must stay clear of them.
    m_actions->installEventFilter(this);

    connect(m_minimize, &QAbstractButton::clicked, this, &WindowsTitleBar::toggleMinimized);
    connect(m_maximize, &QAbstractButton::clicked, this, &WindowsTitleBar::toggleMaximized);
    connect(m_close, &QAbstractButton::clicked, this, [this] { window()->close(); });
    connect(m_dragArea, &TitleBarDragArea::doubleClicked, this, &WindowsTitleBar::toggleMaximized);
}

void WindowsTitleBar::setMaximized(bool maximized)
{
    m_maximized = maximized;
    m_maximize->setKind(maximized ? CaptionButton::Kind::restore : CaptionButton::Kind::maximize);
}

void WindowsTitleBar::toggleMinimized()
{
    QWidget *top = window();
    if (top->isMinimized()) {
        top->showNormal();
    } else {
        top->showMinimized();
    }
}

void WindowsTitleBar::toggleMaximized()
{
    // Also without a window manager, which would only flip the state and leave the frame where it is.
    WindowMaximizer &maximizer = WindowMaximizer::of(*window());
    if (m_maximized) {
        maximizer.restore();
    } else {
        maximizer.maximize();
    }
}

void WindowsTitleBar::watchWindow()
{
    QWidget *top = window();
    if (top == m_watchedWindow) {
        return;
    }
    if (m_watchedWindow != nullptr) {
        m_watchedWindow->removeEventFilter(this);
    }
    m_watchedWindow = top;
    if (top != this) {
        top->installEventFilter(this);
    }
    setMaximized(top->isMaximized());
}

bool WindowsTitleBar::eventFilter(QObject *watched, QEvent *event)
{
    // The window manager may change the state on its own (a keyboard shortcut, a snap): the
    // middle button follows the window, not the bar's own requests.
    if (watched == m_watchedWindow && event->type() == QEvent::WindowStateChange) {
        setMaximized(m_watchedWindow->isMaximized());
    }
    if (watched == m_actions && event->type() == QEvent::Resize) {
        placeCenterControls();
    }
    return QWidget::eventFilter(watched, event);
}

bool WindowsTitleBar::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange) {
        watchWindow();
    }
    return QWidget::event(event);
}

void WindowsTitleBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    watchWindow();
    placeCenterControls();
}

void WindowsTitleBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCenterControls();
}

void WindowsTitleBar::placeCenterControls()
{
    // Centred over the whole bar; where that would cover the actions or the caption buttons of a narrow window, moved
    // aside just as far as it takes, and narrowed only when even the free stretch between them is too short.
    // Until the bar is shown its parts have not been laid out and leave no trace.
    const bool laidOut = isVisible();
    const int freeLeft = laidOut && m_actions->isVisible() ? m_actions->geometry().right() + 1 : 0;
    const int freeRight = laidOut ? m_minimize->geometry().left() : width();
    m_center->setBarWidth(width(), freeRight - freeLeft);
    const QSize size = m_center->sizeHint();
    const int centred = (width() - size.width()) / 2;
    const int x = std::max(freeLeft, std::min(centred, freeRight - size.width()));
    m_center->setGeometry(x, (barHeight - size.height()) / 2, size.width(), size.height());
}

void WindowsTitleBar::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::color(ThemeScope::of(this).scheme.surface));
}

} // namespace quorvel::ui
