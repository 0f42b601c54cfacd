#pragma once

#include "ui/effects/HoverScale.h"
#include "ui/effects/StaggeredFadeSlide.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantAnimation>
#include <memory>
#include <optional>

namespace quorvel::ui {

class CardGridView;

// The animations of the cards of one grid, by card id: the hover lift and tint, the staggered entrance, the pulse of
// a card's badge and the cross-fade of its chips. They start from what the grid reports (cards coming into view,
// cards in view being rebuilt by their model, the pointer moving onto a card), never from painting: the delegates
// only read them, and the grid repaints while any of them runs. A card at rest holds no animation object.
class CardAnimations final : public QObject
{
    Q_OBJECT

public:
    struct HoverLook
    {
        HoverScale::Spec lift;
        std::chrono::milliseconds tintDuration{160};
    };

    // When a card plays its entrance: when it comes into view for the first time since it was built into the grid,
    // and again whenever its entrance key changes.
    struct EntranceRule
    {
        // Also whenever the card's position in the list changes.
        bool replayOnMove = false;
        // A card built into the grid anew plays it only if it has not been in view since it last entered the whole
        // list (see keepAppeared).
        bool oncePerAppearance = false;
    };

    // Follows `grid`, whose model answers the card roles (CardRole.h); a child of the grid.
    CardAnimations(CardGridView *grid, HoverLook look, EntranceRule rule);
    ~CardAnimations() override;

    void setHoverLook(HoverLook look);
    // Null while the card rests.
    [[nodiscard]] const HoverScale *hover(const QString &id) const;
    // 0 at rest, 1 with the full hover tint.
    [[nodiscard]] qreal tint(const QString &id) const;

    // The card's entrance while it waits or plays; null once the card is in place (or has never been in view).
    [[nodiscard]] const StaggeredFadeSlide *entrance(const QString &id) const;
    // Sets the painter up for the card in `rect` as its entrance and hover lift have it now, with the lift's shadow
    // painted under it; false while the entrance has not made the card visible yet.
    bool placeCard(QPainter &painter, const QString &id, const QRectF &rect, qreal radius) const;
    // Forgets that the cards not among `ids` have appeared, so that they enter again once they come back. `ids` is
    // the whole list the grid builds its cards from, not only the cards built so far.
    void keepAppeared(const QSet<QString> &ids);
    [[nodiscard]] bool hasAppeared() const { return !m_appeared.isEmpty(); }

    struct Pulse
    {
        // The badge's scale, 1 at rest.
        qreal badgeScale = 1.0;
        // 1 once the new number has fully faded in.
        qreal numberProgress = 1.0;
        qint64 previousCount = 0;
    };
    [[nodiscard]] Pulse pulse(const QString &id) const;

    // Of the chips shown now; the chips shown before have 1 minus this. 1 at rest.
    [[nodiscard]] qreal chipOpacity(const QString &id) const;
    // The chips the card showed before their number changed, while they fade out; invalid otherwise.
    [[nodiscard]] QVariant leavingChips(const QString &id) const;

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
    // A card built into the grid: what it showed when it was last in view, and its entrance while that waits or
    // plays.
    struct Card
    {
        int index = 0;
        QVariant key;
        std::shared_ptr<StaggeredFadeSlide> entrance;
        std::optional<qint64> count;
        std::optional<int> chipCount;
        QVariant chips;
    };
    struct BadgePulse
    {
        std::unique_ptr<QVariantAnimation> animation;
        qint64 previousCount = 0;
    };
    struct ChipFade
    {
        std::shared_ptr<QVariantAnimation> animation;
        QVariant leaving;
    };

    void showTiles(int first, int last);
    void forgetUnbuilt();
    void setHoveredCard(const QString &id);
    void setHovered(const QString &id, bool hovered);
    void showEntrance(const QString &id, Card &card, bool built, int index, const QVariant &key);
    void startEntrance(const QString &id, Card &card);
    void noteCount(const QString &id, Card &card, qint64 count);
    void noteChips(const QString &id, Card &card, int count, const QVariant &content);

    QPointer<CardGridView> m_grid;
    HoverLook m_look;
    EntranceRule m_rule;
    QString m_hoveredId;
    QHash<QString, std::shared_ptr<Hover>> m_hovers;
    QHash<QString, Card> m_cards;
    QSet<QString> m_appeared;
    QHash<QString, std::shared_ptr<BadgePulse>> m_pulses;
    QHash<QString, ChipFade> m_chipFades;
};

} // namespace quorvel::ui
