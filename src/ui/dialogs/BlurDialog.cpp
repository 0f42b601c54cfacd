/*
 * Shows a modal card over a blurred picture of its host and closes it again with a result. open()
 * builds the content, start() captures the backdrop, lays out the card and starts the transition,
 * and closeWith() plays the same transition backwards. While it runs, a TransitionCover on top
 * paints a snapshot of the card; between transitions the live card is visible and paintEvent()
 * draws only what lies behind it. m_progress drives both ways of painting, and
 * onTransitionFinished() either uncovers the card or delivers the result and deletes the dialog.
 */
#include "ui/dialogs/BlurDialog.h"

#include "core/common/Errors.h"
#include "ui/dialogs/BlurDialogTransition.h"
#include "ui/dialogs/DialogSurface.h"
#include "ui/effects/TransitionCover.h"
#include "ui/effects/WidgetSnapshot.h"
#include "ui/theme/ThemeScope.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace quorvel::ui {

namespace {

// Shared by the resting and the transition painting, so the shadow does not jump when one takes
// over from the other.
const SoftShadow::Spec dialogShadow{16.0, QPointF(0, 6), 0};
constexpr qreal dialogShadowOpacity = 0.28;

// The focus chain is a ring through the whole window, so the walk ends when it is back at root,
// and widgets outside root have to be filtered out.
QWidget *firstFocusable(QWidget *root)
{
    for (QWidget *w = root->nextInFocusChain(); w != nullptr && w != root; w = w->nextInFocusChain()) {
        if (root->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(root) && (w->focusPolicy() & Qt::TabFocus)) {
            return w;
        }
    }
    return nullptr;
}

} // namespace

const QString &BlurDialog::defaultBarrierLabel()
{
    static const QString label = QStringLiteral("Закрыть диалог");
    return label;
}

BlurDialog *BlurDialog::open(QWidget *host, const ContentFactory &makeContent, const QString &barrierLabel)
{
    if (host == nullptr) {
        throw ArgumentError(QStringLiteral("A dialog needs a host widget."));
    }
    // The unique_ptr deletes the half-built dialog if the content factory or start() throws; after
    // release() the host owns it as its parent. The factory runs before the surface exists, so
    // content() is still null inside it.
    std::unique_ptr<BlurDialog> dialog(new BlurDialog(host, barrierLabel));
    dialog->setContent(makeContent ? makeContent(dialog.get()) : nullptr);
    dialog->start();
    return dialog.release();
}

BlurDialog::BlurDialog(QWidget *host, const QString &barrierLabel) : QWidget(host), m_host(host)
{
    setObjectName(QStringLiteral("blurDialog"));
    setProperty("modalLayer", true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(barrierLabel.isEmpty() ? defaultBarrierLabel() : barrierLabel);
    hide();
    setGeometry(host->rect());
    host->installEventFilter(this);

    // Progress itself is linear; BlurDialogTransition derives blur, veil, opacity and scale from
    // it when painting.
    m_transition.setStartValue(0.0);
    m_transition.setEndValue(1.0);
    m_transition.setDuration(int(BlurDialogTransition::duration.count()));
    m_transition.setEasingCurve(QEasingCurve::Linear);
    connect(&m_transition, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        // The cover lies over the whole picture during a transition, so it is the one to repaint.
        if (m_cover != nullptr) {
            m_cover->update();
        } else {
            update();
        }
    });
    connect(&m_transition, &QVariantAnimation::finished, this, &BlurDialog::onTransitionFinished);

}

// A dialog torn down with its window, without closing, never answers: whoever waits for it is
// most likely part of that window and gone too, and resuming it would run code on dead objects.
BlurDialog::~BlurDialog() = default;

QWidget *BlurDialog::content() const
{
    return m_surface != nullptr ? m_surface->content() : nullptr;
}

bool BlurDialog::isTransitionRunning() const
{
    return m_transition.state() == QAbstractAnimation::Running;
}

void BlurDialog::setContent(QWidget *content)
{
    m_surface = new DialogSurface(content, this);
    // The filter catches the card's LayoutRequest, so that it is sized and centred again when its
    // content changes.
    m_surface->installEventFilter(this);
}

// The order matters: the backdrop is captured before the dialog shows, polishing comes before size
// hints are read because a style can change them, and the old focus is noted before focusContent()
// moves it.
void BlurDialog::start()
{
    captureBackdrop();
    m_surface->ensurePolished();
    layoutSurface();
    m_previousFocus = QApplication::focusWidget();
    show();
    raise();
    raiseLayersAboveDialogs();
    layoutSurface();
    focusContent();
    beginTransition(QAbstractAnimation::Forward);
}

// Raising the dialog put it above every sibling, so the marked ones are lifted back over it. Only
// direct children of the host are looked at.
void BlurDialog::raiseLayersAboveDialogs()
{
    if (m_host == nullptr) {
        return;
    }
    for (QObject *sibling : m_host->children()) {
        auto *widget = qobject_cast<QWidget *>(sibling);
        if (widget != nullptr && widget != this && widget->property(stayAboveDialogsProperty).toBool()) {
            widget->raise();
        }
    }
}

void BlurDialog::captureBackdrop()
{
    if (m_host != nullptr) {
        // Layers that stay above dialogs stay sharp above the backdrop too.
        m_backdrop = BlurredBackdrop(WidgetSnapshot::render(m_host, this, [](const QWidget *child) {
            return child->property(stayAboveDialogsProperty).toBool();
        }));
    }
}

void BlurDialog::scheduleRecapture()
{
    // Resizes and theme changes come in bursts; the backdrop is pictured again once, after the
    // work they queued. A queued call, not a timer, so that a theme cross-fade that starts right
    // after pictures the dialog with its new backdrop.
    if (m_recapturePending) {
        return;
    }
    m_recapturePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the capture, so a change that arrives during it can queue another
            // one.
            m_recapturePending = false;
            captureBackdrop();
            update();
            if (m_cover != nullptr) {
                m_cover->update();
            }
        },
        Qt::QueuedConnection);
}

void BlurDialog::layoutSurface()
{
    if (m_surface == nullptr) {
        return;
    }
    // An 800 by 600 dialog leaves 720 by 552 for the card; a hint of 900 by 300 then becomes 720
    // by 300. The available space wins even over the card's minimum size.
    const QRect available = rect().adjusted(horizontalInset, verticalInset, -horizontalInset, -verticalInset);
    const QSize minimum = m_surface->minimumSizeHint().expandedTo(m_surface->minimumSize());
    QSize size = m_surface->sizeHint().expandedTo(minimum).boundedTo(available.size());
    if (m_surface->hasHeightForWidth()) {
        size.setHeight(qMin(m_surface->heightForWidth(size.width()), available.height()));
    }
    // A host narrower than the two insets, say 60 wide, makes the available width -20; the card
    // still gets at least one pixel.
    size = size.expandedTo(QSize(1, 1));
    QRect geometry(QPoint(), size);
    geometry.moveCenter(rect().center());
    m_surface->setGeometry(geometry);
}

void BlurDialog::beginTransition(QAbstractAnimation::Direction direction)
{
    // Closing takes a new snapshot because the content may have changed since the dialog opened.
    if (direction == QAbstractAnimation::Backward || m_cover == nullptr) {
        m_surfaceSnapshot = m_surface->grab();
    }
    if (m_cover == nullptr) {
        m_cover = new TransitionCover(this, [this](QPainter &painter) { paintTransition(painter); });
    }
    m_cover->show();
    m_cover->raise();
    m_transition.setDirection(direction);
    // A running animation only turns round: closing at progress 0.4 goes from 0.4 back to 0. A
    // stopped one started backwards begins at 1.
    if (m_transition.state() != QAbstractAnimation::Running) {
        m_transition.start();
    }
}

void BlurDialog::onTransitionFinished()
{
    if (m_closing) {
        // Focus goes back before hiding, otherwise Qt would pick another widget for it when the
        // focused one disappears.
        restoreFocus();
        hide();
        Q_EMIT finished();
        m_completion->complete(std::move(m_result));
        // Deferred because this runs inside a signal of m_transition, which is a member of the
        // dialog.
        deleteLater();
        return;
    }
    // Removing the cover reveals the live card and hands painting back to paintEvent().
    delete m_cover;
    m_cover = nullptr;
    update();
    Q_EMIT opened();
}

void BlurDialog::closeWith(std::any result)
{
    if (m_closing) {
        return;
    }
    // From here on further results, barrier clicks and Escape are ignored, while m_result waits
    // for the closing transition to end.
    m_closing = true;
    m_result = std::move(result);
    beginTransition(QAbstractAnimation::Backward);
}

void BlurDialog::focusContent()
{
    // A content may name the part that takes the keyboard first (a question's default answer).
    const QWidget *shown = content();
    QWidget *preferred = shown != nullptr ? shown->focusProxy() : nullptr;
    if (preferred != nullptr && preferred->isEnabled()) {
        preferred->setFocus(Qt::OtherFocusReason);
    } else if (QWidget *target = firstFocusable(m_surface)) {
        target->setFocus(Qt::OtherFocusReason);
    } else {
        // With nothing focusable in the card the dialog takes the keyboard itself, so Escape still
        // reaches keyPressEvent().
        setFocus(Qt::OtherFocusReason);
    }
}

void BlurDialog::restoreFocus()
{
    // The pointer is null if that widget was deleted meanwhile; a hidden or disabled one is left
    // alone.
    if (m_previousFocus != nullptr && m_previousFocus->isVisible() && m_previousFocus->isEnabled()) {
        m_previousFocus->setFocus(Qt::OtherFocusReason);
    }
}

void BlurDialog::paintBackdrop(QPainter &painter, qreal t)
{
    m_backdrop.paint(painter, QRectF(rect()), BlurDialogTransition::blurSigma(t));
    painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, float(BlurDialogTransition::veilOpacity(t))));
}

void BlurDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackdrop(painter, m_progress);
    // During a transition the shadow belongs to the cover, which scales and fades it with the
    // card.
    if (m_surface != nullptr && m_cover == nullptr) {
        const AppTheme &theme = ThemeScope::of(this);
        m_shadow.paint(painter, QRectF(m_surface->geometry()), AppTheme::dialogRadius, dialogShadow,
                       AppTheme::color(theme.scheme.shadow, dialogShadowOpacity));
    }
}

void BlurDialog::paintTransition(QPainter &painter)
{
    paintBackdrop(painter, m_progress);
    const qreal opacity = BlurDialogTransition::dialogOpacity(m_progress);
    if (opacity <= 0 || m_surface == nullptr) {
        return;
    }
    const QRectF card(m_surface->geometry());
    const qreal scale = BlurDialogTransition::dialogScale(m_progress);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Moving the origin to the card's centre makes it scale in place: at 0.9 a card 400 wide
    // shrinks to 360, losing 20 on each side.
    painter.translate(card.center());
    painter.scale(scale, scale);
    painter.translate(-card.center());
    painter.setOpacity(opacity);
    const AppTheme &theme = ThemeScope::of(this);
    m_shadow.paint(painter, card, AppTheme::dialogRadius, dialogShadow,
                   AppTheme::color(theme.scheme.shadow, dialogShadowOpacity));
    // The source rectangle is in the pixmap's own pixels, so a high-density snapshot is fitted to
    // the card's logical size.
    painter.drawPixmap(card, m_surfaceSnapshot, QRectF(m_surfaceSnapshot.rect()));
    painter.restore();
}

bool BlurDialog::isOnSurface(const QPointF &position) const
{
    return m_surface != nullptr && QRectF(m_surface->geometry()).contains(position);
}

void BlurDialog::mousePressEvent(QMouseEvent *event)
{
    // A press must start and end on the barrier to dismiss, so dragging a text selection out of
    // the card does not close the dialog.
    m_pressedOnBarrier = !m_closing && event->button() == Qt::LeftButton && !isOnSurface(event->position());
    event->accept();
}

void BlurDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressedOnBarrier && event->button() == Qt::LeftButton && !isOnSurface(event->position())) {
        dismissFromBarrier();
    }
    m_pressedOnBarrier = false;
    event->accept();
}

void BlurDialog::dismissFromBarrier()
{
    // closeWith() has its own check, but a custom handler would otherwise still run during
    // closing.
    if (m_closing) {
        return;
    }
    if (m_barrierDismissal) {
        m_barrierDismissal();
    } else {
        dismiss();
    }
}

void BlurDialog::wheelEvent(QWheelEvent *event)
{
    // Accepted so that the host behind does not scroll.
    event->accept();
}

void BlurDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        dismissFromBarrier();
    }
    // Keys the content leaves alone stop here rather than reach the window behind.
    event->accept();
}

void BlurDialog::changeEvent(QEvent *event)
{
    // A new palette or style also changes how the host looks, which makes its blurred picture
    // outdated.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        scheduleRecapture();
    }
    QWidget::changeEvent(event);
}

bool BlurDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize) {
        setGeometry(m_host->rect());
        layoutSurface();
        scheduleRecapture();
    } else if (watched == m_surface && event->type() == QEvent::LayoutRequest) {
        // Only the card's size is affected here, so the backdrop is kept.
        layoutSurface();
    }
    return QWidget::eventFilter(watched, event);
}

bool BlurDialog::focusNextPrevChild(bool next)
{
    // Tab and Backtab cycle through the dialog and never leave it.
    QWidget *start = QApplication::focusWidget();
    // Focus outside the dialog is ignored and the search starts from the dialog itself.
    if (start == nullptr || !isAncestorOf(start)) {
        start = this;
    }
    QWidget *candidate = start;
    // The start is tested last, after a full round, so a lone focusable widget simply gets the
    // focus again.
    do {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (candidate != nullptr && m_surface != nullptr && m_surface->isAncestorOf(candidate) &&
            candidate->isEnabled() && candidate->isVisibleTo(this) && (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (candidate != nullptr && candidate != start);
    // Reporting success even without a candidate keeps Qt from passing Tab on to the parent
    // widget.
    return true;
}

} // namespace quorvel::ui
