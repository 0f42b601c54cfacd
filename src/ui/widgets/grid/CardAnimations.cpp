#include "ui/widgets/grid/CardAnimations.h"

#include <QEasingCurve>

namespace quorvel::ui {

CardAnimations::CardAnimations(HoverLook look, QObject *parent) : QObject(parent), m_look(std::move(look)) {}

CardAnimations::~CardAnimations() = default;

void CardAnimations::setHoverLook(HoverLook look)
{
    m_look = std::move(look);
    m_hovers.clear();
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

const StaggeredFadeSlide &CardAnimations::entrance(const QString &id, int index, const QVariant &key,
                                                   bool restartOnIndexChange, bool animate)
{
    std::shared_ptr<StaggeredFadeSlide> &slot = m_entrances[id];
    if (!slot) {
        slot = std::make_shared<StaggeredFadeSlide>();
        connect(slot.get(), &StaggeredFadeSlide::changed, this, &CardAnimations::changed);
    }
    slot->configure(index, key, restartOnIndexChange, animate);
    return *slot;
}

void CardAnimations::retainEntrances(const QSet<QString> &ids)
{
    for (auto it = m_entrances.begin(); it != m_entrances.end();) {
        if (ids.contains(it.key())) {
            ++it;
        } else {
            it = m_entrances.erase(it);
        }
    }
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
    connect(pulse->animation.get(), &QVariantAnimation::finished, this, [this, id] {
        QMetaObject::invokeMethod(this, [this, id] { m_pulses.remove(id); }, Qt::QueuedConnection);
        Q_EMIT changed();
    });
    m_pulses.insert(id, pulse);
    pulse->animation->start();
}

bool CardAnimations::noteChipCount(const QString &id, qsizetype count)
{
    const auto known = m_chipCounts.constFind(id);
    if (known == m_chipCounts.constEnd() || *known == count) {
        m_chipCounts.insert(id, count);
        return false;
    }
    m_chipCounts.insert(id, count);
    auto fade = std::make_shared<QVariantAnimation>();
    fade->setDuration(chipFadeMs);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    connect(fade.get(), &QVariantAnimation::valueChanged, this, &CardAnimations::changed);
    connect(fade.get(), &QVariantAnimation::finished, this, [this, id] {
        QMetaObject::invokeMethod(this, [this, id] { m_chipFades.remove(id); }, Qt::QueuedConnection);
        Q_EMIT changed();
    });
    m_chipFades.insert(id, fade);
    fade->start();
    return true;
}

qreal CardAnimations::chipOpacity(const QString &id) const
{
    const std::shared_ptr<QVariantAnimation> fade = m_chipFades.value(id);
    if (!fade || fade->state() != QAbstractAnimation::Running) {
        return 1.0;
    }
    return fade->currentValue().toReal();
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

} // namespace quorvel::ui
