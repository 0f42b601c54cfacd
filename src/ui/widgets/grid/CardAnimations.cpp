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
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model->index(row, 0, m_grid->rootIndex());
        const QString id = index.data(CardIdRole).toString();
        showCard(id, row, index.data(CardEntranceKeyRole));
        if (const QVariant count = index.data(CardBadgeCountRole); count.isValid()) {
            noteCount(id, count.toLongLong());
        }
        if (const QVariant chips = index.data(CardChipCountRole); chips.isValid()) {
            noteChips(id, chips.toInt(), index.data(CardChipsRole));
        }
    }
}

void CardAnimations::forgetUnbuilt()
{
    // A card that leaves the grid starts afresh when it returns; the appearances are kept by the whole list instead.
    const QAbstractItemModel *model = m_grid != nullptr ? m_grid->model() : nullptr;
    QSet<QString> built;
    const int rows = model != nullptr ? model->rowCount(m_grid->rootIndex()) : 0;
    built.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        built.insert(model->index(row, 0, m_grid->rootIndex()).data(CardIdRole).toString());
    }
    const auto prune = [&built](auto &byId) {
        for (auto it = byId.begin(); it != byId.end();) {
            it = built.contains(it.key()) ? std::next(it) : byId.erase(it);
        }
    };
    prune(m_entrances);
    prune(m_counts);
    prune(m_chips);
}

void CardAnimations::setHoverLook(HoverLook look)
{
    m_look = std::move(look);
    m_hovers.clear();
}

void CardAnimations::setHoveredCard(const QString &id)
{
    // By id rather than by the grid's index: a rebuild invalidates the index of the card that was under the pointer.
    if (id == m_hoveredId) {
        return;
    }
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
            if (done && !done->lift->isHovered() && done->tint->currentValue().toReal() <= 0.0) {
                QMetaObject::invokeMethod(
                    this,
                    [this, id] {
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
    const qreal from = hover->tint->currentValue().isValid() ? hover->tint->currentValue().toReal() : 0.0;
    hover->tint->stop();
    hover->tint->setStartValue(from);
    hover->tint->setEndValue(hovered ? 1.0 : 0.0);
    hover->tint->start();
}

const HoverScale *CardAnimations::hover(const QString &id) const
{
    const std::shared_ptr<Hover> hover = m_hovers.value(id);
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

void CardAnimations::showCard(const QString &id, int index, const QVariant &key)
{
    auto known = m_entrances.find(id);
    bool play = false;
    if (known == m_entrances.end()) {
        play = true;
        if (m_rule.oncePerAppearance) {
            play = !m_appeared.contains(id);
            m_appeared.insert(id);
        }
        known = m_entrances.insert(id, Entrance{index, key, {}});
    } else {
        play = known->key != key || (m_rule.replayOnMove && known->index != index);
        known->index = index;
        known->key = key;
    }
    if (play) {
        startEntrance(id, *known);
    }
}

void CardAnimations::startEntrance(const QString &id, Entrance &entrance)
{
    auto slide = std::make_shared<StaggeredFadeSlide>();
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
                const auto known = m_entrances.find(id);
                if (known != m_entrances.end() && known->running.get() == raw) {
                    known->running.reset();
                }
            },
            Qt::QueuedConnection);
    });
    slide->configure(entrance.index, entrance.key);
    entrance.running = std::move(slide);
    Q_EMIT changed();
}

const StaggeredFadeSlide *CardAnimations::entrance(const QString &id) const
{
    const auto known = m_entrances.constFind(id);
    return known != m_entrances.constEnd() ? known->running.get() : nullptr;
}

bool CardAnimations::placeCard(QPainter &painter, const QString &id, const QRectF &rect, qreal radius) const
{
    if (const StaggeredFadeSlide *slide = entrance(id)) {
        if (slide->opacity() <= 0) {
            return false;
        }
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
    m_appeared.intersect(ids);
}

void CardAnimations::noteCount(const QString &id, qint64 count)
{
    const auto known = m_counts.constFind(id);
    if (known == m_counts.constEnd()) {
        m_counts.insert(id, count);
        return;
    }
    if (*known == count) {
        return;
    }
    const qint64 previous = *known;
    m_counts.insert(id, count);
    auto pulse = std::make_shared<BadgePulse>();
    pulse->previousCount = previous;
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
                if (done && done->animation.get() == raw) {
                    m_pulses.remove(id);
                }
            },
            Qt::QueuedConnection);
        Q_EMIT changed();
    });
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
    if (elapsed < badgeUpMs) {
        result.badgeScale = 1.0 + (badgePeak - 1.0) * easing.valueForProgress(elapsed / qreal(badgeUpMs));
    } else {
        const qreal back = easing.valueForProgress((elapsed - badgeUpMs) / qreal(badgeUpMs));
        result.badgeScale = badgePeak - (badgePeak - 1.0) * back;
    }
    result.numberProgress = easing.valueForProgress(std::min(1.0, elapsed / qreal(numberFadeMs)));
    result.previousCount = pulse->previousCount;
    return result;
}

void CardAnimations::noteChips(const QString &id, int count, const QVariant &content)
{
    const auto known = m_chips.find(id);
    if (known == m_chips.end()) {
        m_chips.insert(id, Chips{count, content});
        return;
    }
    const bool recounted = known->count != count;
    const QVariant before = std::exchange(known->content, content);
    known->count = count;
    if (!recounted) {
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
                if (running != m_chipFades.constEnd() && running->animation.get() == raw) {
                    m_chipFades.erase(running);
                }
            },
            Qt::QueuedConnection);
        Q_EMIT changed();
    });
    m_chipFades.insert(id, ChipFade{fade, before});
    fade->start();
}

qreal CardAnimations::chipOpacity(const QString &id) const
{
    const auto fade = m_chipFades.constFind(id);
    if (fade == m_chipFades.constEnd() || fade->animation->state() != QAbstractAnimation::Running) {
        return 1.0;
    }
    return fade->animation->currentValue().toReal();
}

QVariant CardAnimations::leavingChips(const QString &id) const
{
    const auto fade = m_chipFades.constFind(id);
    if (fade == m_chipFades.constEnd() || fade->animation->state() != QAbstractAnimation::Running) {
        return {};
    }
    return fade->leaving;
}

} // namespace quorvel::ui
