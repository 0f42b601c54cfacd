#pragma once

#include "ui/effects/HoverScale.h"
#include "ui/effects/StaggeredFadeSlide.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantAnimation>
#include <memory>

namespace quorvel::ui {

// The running animations of the cards of one grid, by card id: the hover lift and tint, the staggered entrance and
// the pulse of a phrase's usage badge. The grid paints cards from these values and repaints on `changed`; a card at
// rest holds no animation object at all.
class CardAnimations final : public QObject
{
    Q_OBJECT

public:
    struct HoverLook
    {
        HoverScale::Spec lift;
        std::chrono::milliseconds tintDuration{160};
    };

    explicit CardAnimations(HoverLook look, QObject *parent = nullptr);
    ~CardAnimations() override;

    void setHoverLook(HoverLook look);
    void setHovered(const QString &id, bool hovered);
    // Null while the card rests.
    [[nodiscard]] const HoverScale *hover(const QString &id) const;
    // 0 at rest, 1 with the full hover tint.
    [[nodiscard]] qreal tint(const QString &id) const;

    // The entrance of the card as it is built now at `index`; see StaggeredFadeSlide::configure.
    const StaggeredFadeSlide &entrance(const QString &id, int index, const QVariant &key, bool restartOnIndexChange,
                                       bool animate);
    // Forgets the entrances of cards that are no longer built; when they return they enter again.
    void retainEntrances(const QSet<QString> &ids);
    [[nodiscard]] bool hasEntrance(const QString &id) const { return m_entrances.contains(id); }

    struct Pulse
    {
        // The badge's scale, 1 at rest.
        qreal badgeScale = 1.0;
        // 1 once the new number has fully faded in.
        qreal numberProgress = 1.0;
        qint64 previousCount = 0;
    };
    // Tells the count a card shows now; a count that differs from the one it showed before starts the pulse.
    void noteCount(const QString &id, qint64 count);
    [[nodiscard]] Pulse pulse(const QString &id) const;

    // Tells how many chips a card shows now; a different number than before cross-fades the chips: the new ones
    // fade in while the card fades the ones it showed before out. Returns whether such a fade starts now.
    bool noteChipCount(const QString &id, qsizetype count);
    // Of the chips shown now; the chips shown before have 1 minus this. 1 at rest.
    [[nodiscard]] qreal chipOpacity(const QString &id) const;

    static constexpr int chipFadeMs = 180;
    static constexpr int badgeUpMs = 220;
    static constexpr int numberFadeMs = 180;
    static constexpr qreal badgePeak = 1.06;
    static constexpr qreal numberStartScale = 0.92;

Q_SIGNALS:
    void changed();

private:
    struct Hover
    {
        std::unique_ptr<HoverScale> lift;
        std::unique_ptr<QVariantAnimation> tint;
    };
    struct BadgePulse
    {
        std::unique_ptr<QVariantAnimation> animation;
        qint64 previousCount = 0;
    };

    HoverLook m_look;
    QHash<QString, std::shared_ptr<Hover>> m_hovers;
    QHash<QString, std::shared_ptr<StaggeredFadeSlide>> m_entrances;
    QHash<QString, qint64> m_counts;
    QHash<QString, std::shared_ptr<BadgePulse>> m_pulses;
    QHash<QString, qsizetype> m_chipCounts;
    QHash<QString, std::shared_ptr<QVariantAnimation>> m_chipFades;
};

} // namespace quorvel::ui
