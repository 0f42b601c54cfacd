/*
 * Turns the grid's reports into animations kept in hashes by card id. Tiles coming into view are
 * compared with what was last recorded for their card, and a difference starts an entrance, a
 * badge pulse or a chip fade; a hover change drives lift and tint. Every step ends in the changed
 * signal, which repaints the viewport, where the const getters give the state of the moment.
 * Finished animations are removed through queued calls, since deleting one inside its own signal
 * would destroy the sender, and each such call first checks that the entry is still the one it was
 * meant for.
 */
#include "ui/widgets/grid/CardAnimations.h"

#include "ui/widgets/grid/CardGridView.h"
#include "ui/widgets/grid/CardRole.h"

#include <QEasingCurve>

namespace quorvel::ui {

CardAnimations::CardAnimations(CardGridView *grid, HoverLook look, EntranceRule rule)
    : QObject(grid), m_grid(grid), m_look(std::move(look)), m_rule(rule)
{
    connect(this, &CardAnimations::changed, grid->viewport(), qOverload<>(&QWidget::update));
    connect(grid, &CardGridView::tilesShown, this, &CardAnimations::showTiles);
    connect(grid, &CardGridView::tilesReset, this, &CardAnimations::forgetUnbuilt);
    connect(grid, &CardGridView::hoveredChanged, this, [this](const QModelIndex &current) {
        setHoveredCard(current.isValid() ? current.data(CardIdRole).toString() : QString());
    });
}

CardAnimations::~CardAnimations() = default;

void CardAnimations::showTiles(int first, int last)
{
    const QAbstractItemModel *model = m_grid != nullptr ? m_grid->model() : nullptr;
    if (model == nullptr) {
        return;
    }
    // Both ends of the range are included.
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model->index(row, 0, m_grid->rootIndex());
        const QString id = index.data(CardIdRole).toString();
        auto card = m_cards.find(id);
        // No record means the card is new to the grid or was dropped by forgetUnbuilt().
        const bool built = card == m_cards.end();
        if (built) {
            card = m_cards.insert(id, Card{});
        }
        showEntrance(id, *card, built, row, index.data(CardEntranceKeyRole));
        // A card that answers no count keeps its last recorded one and starts no pulse; the chips
        // below work alike.
        if (const QVariant count = index.data(CardBadgeCountRole); count.isValid()) {
            noteCount(id, *card, count.toLongLong());
        }
        if (const QVariant chips = index.data(CardChipCountRole); chips.isValid()) {
            noteChips(id, *card, chips.toInt(), index.data(CardChipsRole));
        }
    }
}

void CardAnimations::forgetUnbuilt()
{
    // A card that leaves the grid starts afresh when it returns; the appearances are kept by the whole list instead.
    const QAbstractItemModel *model = m_grid != nullptr ? m_grid->model() : nullptr;
    QSet<QString> built;
    // Without a model there are no rows, so every record is dropped.
    const int rows = model != nullptr ? model->rowCount(m_grid->rootIndex()) : 0;
    built.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        built.insert(model->index(row, 0, m_grid->rootIndex()).data(CardIdRole).toString());
    }
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        it = built.contains(it.key()) ? std::next(it) : m_cards.erase(it);
    }
}

void CardAnimations::setHoverLook(HoverLook look)
{
    m_look = std::move(look);
    // The look is read only when a hover is created, so the existing ones are dropped and the next
    // hover builds its own from the new look.
    m_hovers.clear();
}

void CardAnimations::setHoveredCard(const QString &id)
{
    // By id rather than by the grid's index: a rebuild invalidates the index of the card that was under the pointer.
    if (id == m_hoveredId) {
        return;
    }
    // The old card is released before the new one is taken; an empty id stands for no card.
    if (!m_hoveredId.isEmpty()) {
        setHovered(m_hoveredId, false);
    }
    m_hoveredId = id;
    if (!id.isEmpty()) {
        setHovered(id, true);
    }
}

void CardAnimations::setHovered(const QString &id, bool hovered)
{
    std::shared_ptr<Hover> hover = m_hovers.value(id);
    if (!hover) {
        if (!hovered) {
            // A card without a hover entry is already at rest, so there is nothing to ease back.
            return;
        }
        hover = std::make_shared<Hover>();
        hover->lift = std::make_unique<HoverScale>(nullptr, m_look.lift);
        connect(hover->lift.get(), &HoverScale::changed, this, &CardAnimations::changed);
        hover->tint = std::make_unique<QVariantAnimation>();
        hover->tint->setDuration(int(m_look.tintDuration.count()));
        hover->tint->setStartValue(0.0);
        hover->tint->setEndValue(0.0);
        connect(hover->tint.get(), &QVariantAnimation::valueChanged, this, &CardAnimations::changed);
        // A card that has come to rest again gives its animations up.
        connect(hover->tint.get(), &QVariantAnimation::finished, this, [this, id] {
            const std::shared_ptr<Hover> done = m_hovers.value(id);
            // The tint also finishes at the top of a hover, so only a run that ended at 0 with the
            // card left behind counts as rest.
            if (done && !done->lift->isHovered() && done->tint->currentValue().toReal() <= 0.0) {
                QMetaObject::invokeMethod(
                    this,
                    [this, id] {
                        // The pointer may have returned before this queued call runs, so the state
                        // is tested again.
                        const std::shared_ptr<Hover> still = m_hovers.value(id);
                        if (still && !still->lift->isHovered() &&
                            still->tint->state() != QAbstractAnimation::Running) {
                            m_hovers.remove(id);
                        }
                    },
                    Qt::QueuedConnection);
            }
        });
        m_hovers.insert(id, hover);
    }
    hover->lift->setHovered(hovered);
    // Continues from the tint shown now: leaving at 0.4 fades from 0.4 to 0, not from 1.
    const qreal from = hover->tint->currentValue().isValid() ? hover->tint->currentValue().toReal() : 0.0;
    hover->tint->stop();
    hover->tint->setStartValue(from);
    hover->tint->setEndValue(hovered ? 1.0 : 0.0);
    hover->tint->start();
}

const HoverScale *CardAnimations::hover(const QString &id) const
{
    const std::shared_ptr<Hover> hover = m_hovers.value(id);
    // The hash keeps ownership; the pointer is good only until the entry is removed, so it should
    // not be stored.
    return hover ? hover->lift.get() : nullptr;
}

qreal CardAnimations::tint(const QString &id) const
{
    const std::shared_ptr<Hover> hover = m_hovers.value(id);
    if (!hover || !hover->tint->currentValue().isValid()) {
        return 0.0;
    }
    return hover->tint->currentValue().toReal();
}

void CardAnimations::showEntrance(const QString &id, Card &card, bool built, int index, const QVariant &key)
{
    bool play = true;
    if (built) {
        if (m_rule.oncePerAppearance) {
            // The set is filled only under this rule; without it hasAppeared() stays false.
            play = !m_appeared.contains(id);
            m_appeared.insert(id);
        }
    } else {
        // A card already on record replays for a new key, or for a new row if the rule asks for
        // it. A row inserted above moves a card from 3 to 4, which counts as a move.
        play = card.key != key || (m_rule.replayOnMove && card.index != index);
    }
    // Stored before the start, because startEntrance() configures the slide from these fields.
    card.index = index;
    card.key = key;
    if (play) {
        startEntrance(id, card);
    }
}

void CardAnimations::startEntrance(const QString &id, Card &card)
{
    Q_EMIT changed();
    if (card.entrance) {
        // Still entering: it starts over, as it would with a new key or place.
        card.entrance->configure(card.index, card.key, m_rule.replayOnMove);
        return;
    }
    auto slide = std::make_shared<StaggeredFadeSlide>();
    // The lambda takes a plain pointer: a shared one held by the slide's own connection would keep
    // the slide alive for good.
    const StaggeredFadeSlide *raw = slide.get();
    connect(slide.get(), &StaggeredFadeSlide::changed, this, [this, id, raw] {
        Q_EMIT changed();
        if (raw->progress() < 1.0) {
            return;
        }
        // In place: only what it played for is kept. Not from inside the animation's own signal.
        QMetaObject::invokeMethod(
            this,
            [this, id, raw] {
                // The card may be gone or have another slide by now, so raw is used only after it
                // matches the card's present one. A slide restarted in the meantime is kept.
                const auto card = m_cards.find(id);
                if (card != m_cards.end() && card->entrance.get() == raw && raw->progress() >= 1.0 &&
                    !raw->isStartPending()) {
                    card->entrance.reset();
                }
            },
            Qt::QueuedConnection);
    });
    // Connected first, so that changes reported while configuring are heard; the queued check
    // cannot run before the card holds the slide.
    slide->configure(card.index, card.key);
    card.entrance = std::move(slide);
}

const StaggeredFadeSlide *CardAnimations::entrance(const QString &id) const
{
    const auto card = m_cards.constFind(id);
    return card != m_cards.constEnd() ? card->entrance.get() : nullptr;
}

bool CardAnimations::placeCard(QPainter &painter, const QString &id, const QRectF &rect, qreal radius) const
{
    if (const StaggeredFadeSlide *slide = entrance(id)) {
        if (slide->opacity() <= 0) {
            // The painter is still untouched here, and the caller can skip the card.
            return false;
        }
        // The entrance goes on before the lift, so the shadow is painted with the entrance already
        // applied. The changes stay on the painter for the card's own drawing; saving and
        // restoring is up to the caller.
        slide->apply(painter, rect.height());
    }
    if (const HoverScale *lift = hover(id)) {
        lift->paintShadow(painter, rect, radius);
        lift->applyTransform(painter, rect);
    }
    return true;
}

void CardAnimations::keepAppeared(const QSet<QString> &ids)
{
    // An empty set forgets all appearances.
    m_appeared.intersect(ids);
}

void CardAnimations::noteCount(const QString &id, Card &card, qint64 count)
{
    // The new count is recorded in any case. The first one known for a card has nothing to differ
    // from and starts no pulse; going from 3 to 5 starts one that remembers 3.
    const std::optional<qint64> previous = std::exchange(card.count, count);
    if (!previous || *previous == count) {
        return;
    }
    auto pulse = std::make_shared<BadgePulse>();
    pulse->previousCount = *previous;
    pulse->animation = std::make_unique<QVariantAnimation>();
    // One run goes up and back down; the time is the run's own, each half eased out.
    pulse->animation->setDuration(2 * badgeUpMs);
    pulse->animation->setStartValue(0.0);
    pulse->animation->setEndValue(1.0);
    connect(pulse->animation.get(), &QVariantAnimation::valueChanged, this, &CardAnimations::changed);
    const QVariantAnimation *raw = pulse->animation.get();
    connect(pulse->animation.get(), &QVariantAnimation::finished, this, [this, id, raw] {
        QMetaObject::invokeMethod(
            this,
            [this, id, raw] {
                const std::shared_ptr<BadgePulse> done = m_pulses.value(id);
                // A newer pulse may have taken this id's place, and the late removal of the old
                // one must not end it.
                if (done && done->animation.get() == raw) {
                    m_pulses.remove(id);
                }
            },
            Qt::QueuedConnection);
        // pulse() reports rest as soon as the run has stopped, so this last repaint draws the
        // badge at its normal size.
        Q_EMIT changed();
    });
    // Replaces a pulse still running for this card, and the new one starts from the beginning.
    m_pulses.insert(id, pulse);
    pulse->animation->start();
}

CardAnimations::Pulse CardAnimations::pulse(const QString &id) const
{
    Pulse result;
    const std::shared_ptr<BadgePulse> pulse = m_pulses.value(id);
    if (!pulse || pulse->animation->state() != QAbstractAnimation::Running) {
        return result;
    }
    const int elapsed = pulse->animation->currentTime();
    const QEasingCurve easing(QEasingCurve::OutCubic);
    // With a peak of 1.06 and 220 ms each way, 110 ms is half of the way up: the easing gives
    // 0.875 and the scale is 1.0525. At 330 ms, half of the way down, it is 1.0075.
    if (elapsed < badgeUpMs) {
        result.badgeScale = 1.0 + (badgePeak - 1.0) * easing.valueForProgress(elapsed / qreal(badgeUpMs));
    } else {
        const qreal back = easing.valueForProgress((elapsed - badgeUpMs) / qreal(badgeUpMs));
        result.badgeScale = badgePeak - (badgePeak - 1.0) * back;
    }
    // The number fades on its own shorter clock and is held at 1 from 180 ms on, while the badge
    // is still growing.
    result.numberProgress = easing.valueForProgress(std::min(1.0, elapsed / qreal(numberFadeMs)));
    result.previousCount = pulse->previousCount;
    return result;
}

void CardAnimations::noteChips(const QString &id, Card &card, int count, const QVariant &content)
{
    const std::optional<int> before = std::exchange(card.chipCount, count);
    // The content is refreshed even when no fade follows, so a later fade shows the chips last
    // seen. Only the number decides: going from 2 chips to 3 fades, swapping one chip for another
    // does not.
    QVariant leaving = std::exchange(card.chips, content);
    if (!before || *before == count) {
        return;
    }
    auto fade = std::make_shared<QVariantAnimation>();
    fade->setDuration(chipFadeMs);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    connect(fade.get(), &QVariantAnimation::valueChanged, this, &CardAnimations::changed);
    const QVariantAnimation *raw = fade.get();
    connect(fade.get(), &QVariantAnimation::finished, this, [this, id, raw] {
        QMetaObject::invokeMethod(
            this,
            [this, id, raw] {
                const auto running = m_chipFades.constFind(id);
                // Only the fade that finished is removed, not one that has replaced it.
                if (running != m_chipFades.constEnd() && running->animation.get() == raw) {
                    m_chipFades.erase(running);
                }
            },
            Qt::QueuedConnection);
        Q_EMIT changed();
    });
    m_chipFades.insert(id, ChipFade{fade, std::move(leaving)});
    fade->start();
}

qreal CardAnimations::chipOpacity(const QString &id) const
{
    const auto fade = m_chipFades.constFind(id);
    if (fade == m_chipFades.constEnd() || fade->animation->state() != QAbstractAnimation::Running) {
        return 1.0;
    }
    // The easing is already in this value: halfway through, the new chips are at 0.875 and the old
    // ones at 0.125.
    return fade->animation->currentValue().toReal();
}

QVariant CardAnimations::leavingChips(const QString &id) const
{
    const auto fade = m_chipFades.constFind(id);
    // The same test as in chipOpacity(), so the old chips vanish at the moment the new ones are
    // fully opaque.
    if (fade == m_chipFades.constEnd() || fade->animation->state() != QAbstractAnimation::Running) {
        return {};
    }
    return fade->leaving;
}

} // namespace quorvel::ui
