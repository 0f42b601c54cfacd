#include "ui/effects/ThemeCrossFade.h"

#include "ui/effects/WidgetSnapshot.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace quorvel::ui {

ThemeCrossFade *ThemeCrossFade::capture(QWidget *window)
{
    if (window == nullptr || !window->isVisible()) {
        return nullptr;
    }
    const auto running = window->findChildren<ThemeCrossFade *>(QString(), Qt::FindDirectChildrenOnly);
    QImage before = WidgetSnapshot::render(window);
    qDeleteAll(running);
    return new ThemeCrossFade(window, std::move(before));
}

ThemeCrossFade::ThemeCrossFade(QWidget *window, QImage before) : QWidget(window), m_before(std::move(before))
{
    setObjectName(QStringLiteral("themeCrossFade"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window->rect());
    window->installEventFilter(this);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(int(duration.count()));
    m_animation.setEasingCurve(QEasingCurve::Linear);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        update();
    });
    connect(&m_animation, &QVariantAnimation::finished, this, &QObject::deleteLater);
    show();
    raise();
}

void ThemeCrossFade::start()
{
    // The new look is pictured two turns of the event loop later: in the first the widgets take
    // the new application palette (it arrives as posted events) and queue their own follow-up
    // work, such as a dialog picturing its backdrop again; in the second that work is done.
    QMetaObject::invokeMethod(
        this, [this] { QMetaObject::invokeMethod(this, &ThemeCrossFade::captureAfter, Qt::QueuedConnection); },
        Qt::QueuedConnection);
}

void ThemeCrossFade::captureAfter()
{
    if (parentWidget() == nullptr) {
        return;
    }
    m_after = WidgetSnapshot::render(parentWidget(), this);
    m_animation.start();
}

bool ThemeCrossFade::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void ThemeCrossFade::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF target(rect());
    if (m_after.isNull()) {
        painter.drawImage(target, m_before);
        return;
    }
    painter.drawImage(target, m_after);
    painter.setOpacity(1.0 - m_progress);
    painter.drawImage(target, m_before);
}

} // namespace quorvel::ui
