/*
 * Lays a two-button question over a card and reports the answer by signal, without acting on it or
 * closing itself. open() and close() flip m_open at once, while one fade animation runs between 0
 * and 1 behind them and hides the widget when a closing run ends. So m_open, not visibility,
 * decides whether an answer counts. While the layer is open, an event filter on the application
 * watches for presses elsewhere. Painting and hit testing both take their geometry from
 * buttonRect(), which keeps them in step.
 */
#include "ui/features/phrases/presentation/card/PhraseCardUsageOverlay.h"

#include "ui/effects/FadeScaleEffect.h"
#include "ui/effects/GaussianBlur.h"
#include "ui/theme/AppTheme.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/ThemeScope.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace quorvel::ui {

namespace {

constexpr qreal buttonHeight = 36;
constexpr qreal sidePadding = 14;

} // namespace

PhraseCardUsageOverlay::PhraseCardUsageOverlay(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("phraseCardUsageOverlay"));
    setMouseTracking(true);
    hide();
    m_fade.setDuration(fadeMs);
    m_fade.setEasingCurve(QEasingCurve::OutCubic);
    m_fade.setStartValue(0.0);
    m_fade.setEndValue(1.0);
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Runs in both directions end here, and m_open tells them apart: an opening run leaves the
    // widget shown. Stopping a run halfway doesn't emit finished, so a reopened layer isn't hidden
    // by the closing run it replaced.
    connect(&m_fade, &QVariantAnimation::finished, this, [this] {
        if (!m_open) {
            hide();
        }
    });
}

void PhraseCardUsageOverlay::open(const QString &id, const QRect &geometry, const QImage &cardPicture)
{
    const bool sameCard = m_open && id == m_id;
    m_id = id;
    m_open = true;
    setGeometry(geometry);
    // Asking again for the card already covered only moves and raises the layer; picture, hover
    // and fade stay as they are. Without a stored picture the call goes through in full, so a
    // later one can supply it.
    if (!sameCard || m_blurred.isNull()) {
        // Sigma is scaled by the picture's pixel ratio so that the blur looks equally strong on
        // dense screens: at a ratio of 2, 6 becomes 12.
        m_blurred = cardPicture.isNull() ? QImage() : GaussianBlur::blurred(cardPicture,
                                                                           blurSigma * cardPicture.devicePixelRatio());
        m_hovered = Button::none;
        m_pressed = Button::none;
        // A layer still fading out turns round from where it is: at 0.4 it climbs from 0.4 to 1
        // without a jump. A hidden one starts from 0.
        const qreal from = isVisible() ? m_fade.currentValue().toReal() : 0.0;
        m_fade.stop();
        m_fade.setStartValue(from);
        m_fade.setEndValue(1.0);
        m_fade.start();
        qApp->installEventFilter(this);
    }
    show();
    raise();
    update();
}

void PhraseCardUsageOverlay::close()
{
    if (!m_open) {
        return;
    }
    // Cleared before the fade-out starts: clicks during the fade are then ignored, and the
    // finished handler knows it has to hide the widget.
    m_open = false;
    qApp->removeEventFilter(this);
    m_pressed = Button::none;
    if (!isVisible()) {
        return;
    }
    const qreal from = m_fade.currentValue().toReal();
    m_fade.stop();
    m_fade.setStartValue(from);
    m_fade.setEndValue(0.0);
    m_fade.start();
}

// The two buttons and the gap are centred as one block. On a card of 200 by 160 the block is 84
// high, so the first button starts at 38, the second at 86, and both are 172 wide. Button::none
// gives an empty rectangle.
QRectF PhraseCardUsageOverlay::buttonRect(Button button) const
{
    const qreal span = std::max(0.0, width() - 2 * sidePadding);
    const qreal top = (height() - 2 * buttonHeight - buttonGap) / 2;
    switch (button) {
    case Button::count: return QRectF(sidePadding, top, span, buttonHeight);
    case Button::skip: return QRectF(sidePadding, top + buttonHeight + buttonGap, span, buttonHeight);
    case Button::none: break;
    }
    return {};
}

QString PhraseCardUsageOverlay::textOf(Button button)
{
    switch (button) {
    case Button::count: return QStringLiteral("Учесть");
    case Button::skip: return QStringLiteral("Не учитывать");
    case Button::none: break;
    }
    return {};
}

PhraseCardUsageOverlay::Button PhraseCardUsageOverlay::buttonAt(const QPointF &point) const
{
    if (buttonRect(Button::count).contains(point)) {
        return Button::count;
    }
    if (buttonRect(Button::skip).contains(point)) {
        return Button::skip;
    }
    return Button::none;
}

void PhraseCardUsageOverlay::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = ThemeScope::of(this);
    const ColorScheme &scheme = theme.scheme;
    const qreal progress = m_fade.currentValue().isValid() ? m_fade.currentValue().toReal() : 1.0;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    applyFadeScale(painter, QRectF(rect()), startScale, progress);

    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), AppTheme::cardRadius, AppTheme::cardRadius);
    // The clip to the rounded card holds for the picture and the tint only. restore() drops it but
    // keeps the fade and scale, which were applied before save().
    painter.save();
    painter.setClipPath(shape);
    if (!m_blurred.isNull()) {
        painter.drawImage(QRectF(rect()), m_blurred);
    }
    painter.fillPath(shape, AppTheme::color(scheme.surface, surfaceOpacity));
    painter.restore();

    QFont font = AppTypography::font(AppTypography::Style::labelLarge);
    painter.setFont(font);
    const QRectF count = buttonRect(Button::count);
    QColor filled = AppTheme::color(scheme.primary);
    if (m_hovered == Button::count) {
        filled = filled.lighter(scheme.isDark() ? 112 : 108);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(filled);
    painter.drawRoundedRect(count, AppTheme::buttonRadius, AppTheme::buttonRadius);
    painter.setPen(AppTheme::color(scheme.onPrimary));
    painter.drawText(count, Qt::AlignCenter, textOf(Button::count));

    const QRectF skip = buttonRect(Button::skip);
    painter.setBrush(m_hovered == Button::skip ? AppTheme::color(scheme.primary, 0.08) : QColor(Qt::transparent));
    painter.setPen(QPen(AppTheme::color(scheme.outline), AppTheme::outlinedButtonBorderWidth));
    // A stroke is centred on its path, so the outline is drawn slightly inside the button to keep
    // its outer half within the rectangle.
    painter.drawRoundedRect(skip.adjusted(0.7, 0.7, -0.7, -0.7), AppTheme::buttonRadius, AppTheme::buttonRadius);
    painter.setPen(AppTheme::color(scheme.primary));
    painter.drawText(skip, Qt::AlignCenter, textOf(Button::skip));
}

void PhraseCardUsageOverlay::mouseMoveEvent(QMouseEvent *event)
{
    const Button hovered = buttonAt(event->position());
    if (hovered != m_hovered) {
        m_hovered = hovered;
        setCursor(hovered == Button::none ? Qt::ArrowCursor : Qt::PointingHandCursor);
        update();
    }
}

void PhraseCardUsageOverlay::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton ? buttonAt(event->position()) : Button::none;
    event->accept();
}

void PhraseCardUsageOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    // The press is forgotten whatever follows, so one press can give at most one answer. It counts
    // only if the pointer is released over the button where it went down.
    const Button pressed = std::exchange(m_pressed, Button::none);
    event->accept();
    if (!m_open || pressed == Button::none || buttonAt(event->position()) != pressed) {
        return;
    }
    press(pressed);
}

void PhraseCardUsageOverlay::press(Button button)
{
    if (!m_open || button == Button::none) {
        return;
    }
    // The signal carries a copy because a receiver may call open() for another card, which
    // overwrites m_id while the signal is still being delivered.
    const QString id = m_id;
    if (button == Button::count) {
        Q_EMIT countRequested(id);
    } else {
        Q_EMIT dismissRequested(id);
    }
}

void PhraseCardUsageOverlay::leaveEvent(QEvent *)
{
    if (m_hovered != Button::none) {
        m_hovered = Button::none;
        update();
    }
}

bool PhraseCardUsageOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // Only widgets are considered, since the application filter also sees events sent to other
    // objects, such as native windows.
    if (m_open && !m_outsidePending && event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        const auto *press = static_cast<QMouseEvent *>(event);
        // The event's local position belongs to the watched widget, so the global one is mapped
        // into this layer.
        if (!rect().contains(mapFromGlobal(press->globalPosition().toPoint()))) {
            // A press travels from the widget under the pointer out to its parents; it is one press.
            m_outsidePending = true;
            // The id is taken now, because the queued call may run after the layer has moved to
            // another card. Queuing also lets the press reach its own target before pressedOutside
            // is emitted.
            const QString id = m_id;
            QMetaObject::invokeMethod(
                this,
                [this, id] {
                    m_outsidePending = false;
                    Q_EMIT pressedOutside(id);
                },
                Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quorvel::ui
