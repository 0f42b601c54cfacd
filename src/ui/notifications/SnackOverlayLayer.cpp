/*
 * Keeps a transparent layer over the host and stacks the notice cards in its lower left corner.
 * Each change of the bound state runs rebuild(), which compares the state with the present cards,
 * then places them, fades in the new ones and updates the mask. m_targets holds where each card is
 * heading, as its actual position lags behind during a glide. An event filter on the host and the
 * cards keeps the geometry and mask up to date.
 */
#include "ui/notifications/SnackOverlayLayer.h"

#include "ui/dialogs/BlurDialog.h"
#include "ui/notifications/CompactNoticeCard.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

namespace quorvel::ui {

SnackOverlayLayer::SnackOverlayLayer(QWidget *host, SnackPresenterBinding binding)
    : QWidget(host), m_host(host), m_binding(std::move(binding))
{
    setObjectName(QStringLiteral("snackOverlayLayer"));
    setProperty(BlurDialog::stayAboveDialogsProperty, true);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(host->rect());
    host->installEventFilter(this);
    if (m_binding.state != nullptr) {
        connect(m_binding.state, &SnackUiStateValue::changed, this, &SnackOverlayLayer::rebuild);
    }
    rebuild();
}

// Follows m_autoOrder, because the map is sorted by handle and not by the order in the state.
// Cards already destroyed read as null and are left out.
QList<CompactNoticeCard *> SnackOverlayLayer::autoCards() const
{
    QList<CompactNoticeCard *> cards;
    for (const int handle : m_autoOrder) {
        const auto found = m_autoCards.find(handle);
        if (found != m_autoCards.end() && found->second != nullptr) {
            cards.append(found->second);
        }
    }
    return cards;
}

int SnackOverlayLayer::cardMaxWidth() const
{
    return std::max(1, width() - 2 * edgeInset);
}

CompactNoticeCard *SnackOverlayLayer::makeCard(const QString &message, bool persistent)
{
    std::function<void()> close;
    if (persistent) {
        // The callback holds its own copy of closePersistent, so it does not reach back into the
        // layer.
        close = [closePersistent = m_binding.closePersistent] {
            if (closePersistent) {
                closePersistent();
            }
        };
    }
    auto *card = new CompactNoticeCard(message, cardMaxWidth(), std::move(close), persistent, this);
    card->installEventFilter(this);
    return card;
}

void SnackOverlayLayer::rebuild()
{
    const SnackUiState state = m_binding.state != nullptr ? m_binding.state->value() : SnackUiState{};

    // Notices that are gone vanish at once; new ones fade in; the rest glide to their places.
    QList<CompactNoticeCard *> added;
    // The persistent notice has no handle, so its text identifies it: a changed message gets a new
    // card.
    if (m_persistent != nullptr && (!state.persistentMessage || *state.persistentMessage != m_persistent->message())) {
        discard(m_persistent);
        m_persistent = nullptr;
    }
    if (state.persistentMessage && m_persistent == nullptr) {
        m_persistent = makeCard(*state.persistentMessage, true);
        added.append(m_persistent);
    }
    std::map<int, QPointer<CompactNoticeCard>> kept;
    m_autoOrder.clear();
    for (const SnackUiAutoItem &item : state.autoItems) {
        auto found = m_autoCards.find(item.handle);
        if (found != m_autoCards.end() && found->second != nullptr) {
            kept.emplace(item.handle, found->second);
            // Cards still wanted are taken out of the old map, so what remains after the loop is
            // what has to be discarded.
            m_autoCards.erase(found);
        } else {
            CompactNoticeCard *card = makeCard(item.message, false);
            kept.emplace(item.handle, card);
            added.append(card);
        }
        m_autoOrder.append(item.handle);
    }
    for (auto &[handle, card] : m_autoCards) {
        discard(card);
    }
    m_autoCards = std::move(kept);

    // Places the new cards before they are shown, so they do not flash up in the corner first.
    relayout(true, added);
    for (CompactNoticeCard *card : added) {
        card->show();
        fadeIn(card);
    }
    setVisible(m_persistent != nullptr || !m_autoCards.empty());
    if (isVisible()) {
        raise();
    }
    // Comes last, because the mask depends on which cards have just been hidden or shown.
    updateMask();
}

void SnackOverlayLayer::discard(CompactNoticeCard *card)
{
    if (card == nullptr) {
        return;
    }
    // Forgotten at once, so the map does not keep a pointer to a deleted card.
    m_targets.erase(card);
    // The card may be the one whose close button is delivering this very change.
    card->hide();
    card->deleteLater();
}

void SnackOverlayLayer::relayout(bool animate, const QList<CompactNoticeCard *> &fresh)
{
    // New cards fade in where they belong instead of gliding there.
    const auto place = [&](CompactNoticeCard *card, const QPoint &cardBottomLeft) {
        placeCard(card, cardBottomLeft, animate && !fresh.contains(card));
    };
    const int bottom = height() - edgeInset;
    if (m_persistent != nullptr) {
        place(m_persistent, QPoint(edgeInset, bottom));
    }
    int cardBottom = bottom - (m_persistent != nullptr ? persistentRaise : 0);
    const QList<CompactNoticeCard *> cards = autoCards();
    // Stacks upwards from the bottom, so the last item of the state sits lowest and earlier ones
    // above it.
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        place(*it, QPoint(edgeInset, cardBottom));
        // place() has already applied the width limit, so the height read here fits the current
        // line breaks.
        cardBottom -= (*it)->cardRect().height() + cardSpacing;
    }
}

void SnackOverlayLayer::placeCard(CompactNoticeCard *card, const QPoint &cardBottomLeft, bool animate)
{
    card->setMaxWidth(cardMaxWidth());
    const QRect inner = card->cardRect();
    // Converts the card's wanted lower left corner to a widget position. With shadow margins of 10
    // left and 6 above and a card 38 high, inner.bottom() is 43, so (16, 584) becomes (6, 540).
    // The extra 1 is there because QRect::bottom() is the last row inside.
    const QPoint target = cardBottomLeft - QPoint(inner.left(), inner.bottom() + 1);
    m_targets[card] = target;
    // A new target replaces the movement under way.
    delete card->findChild<QPropertyAnimation *>(QStringLiteral("cardMotion"), Qt::FindDirectChildrenOnly);
    if (!animate || card->pos() == target) {
        card->move(target);
        return;
    }
    // No start value is set, so the glide begins wherever the card is now, even halfway through an
    // earlier one.
    auto *motion = new QPropertyAnimation(card, "pos", card);
    motion->setObjectName(QStringLiteral("cardMotion"));
    motion->setDuration(animationMs);
    motion->setEasingCurve(QEasingCurve::OutCubic);
    motion->setEndValue(target);
    motion->start(QAbstractAnimation::DeleteWhenStopped);
}

// Gives the place where the card will come to rest, in the host's coordinates, even while it is
// still gliding.
QRect SnackOverlayLayer::targetCardRect(const CompactNoticeCard *card) const
{
    const auto found = m_targets.find(card);
    const QPoint position = found != m_targets.end() ? found->second : card->pos();
    return card->cardRect().translated(position).translated(pos());
}

void SnackOverlayLayer::fadeIn(CompactNoticeCard *card)
{
    auto *effect = new QGraphicsOpacityEffect(card);
    effect->setOpacity(0.0);
    card->setGraphicsEffect(effect);
    // Owned by the card, so a card discarded during its fade takes the animation with it.
    auto *fade = new QPropertyAnimation(effect, "opacity", card);
    fade->setDuration(animationMs);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // The effect would otherwise cost an offscreen pass on every repaint of the card.
    connect(fade, &QPropertyAnimation::finished, card, [card] { card->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

// Limits the layer to its cards, shadows included, so clicks between them reach the window below.
// isHidden() is asked instead of isVisible(), so cards count even while the host itself is not on
// screen.
void SnackOverlayLayer::updateMask()
{
    QRegion region;
    for (const QObject *child : children()) {
        const auto *card = qobject_cast<const CompactNoticeCard *>(child);
        if (card != nullptr && !card->isHidden()) {
            region += card->geometry();
        }
    }
    if (region.isEmpty()) {
        clearMask();
    } else {
        setMask(region);
    }
}

bool SnackOverlayLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize) {
        setGeometry(m_host->rect());
        // Without animation, so the cards stay fixed to the corner while the window is being
        // resized.
        relayout(false);
        updateMask();
    } else if (qobject_cast<CompactNoticeCard *>(watched) != nullptr &&
               (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        // Each step of a glide moves the card, and a mask left behind would cut it off.
        updateMask();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quorvel::ui
