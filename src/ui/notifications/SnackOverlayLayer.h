#pragma once

#include "core/ui_state/SnackPresenter.h"
#include "core/ui_state/SnackUiState.h"
#include "ui/notifications/CompactNoticeCard.h"

#include <QPointer>
#include <QWidget>

#include <map>

namespace quorvel::ui {

// The notices drawn over the whole host, in its lower-left corner: the persistent notice at the
// bottom, the short-lived ones in a column above the same spot (newest lowest), raised further
// while a persistent notice is shown. Only the cards take the pointer; everything else passes
// through to the widgets beneath. It stays above dialogs.
class SnackOverlayLayer final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int edgeInset = 12;
    static constexpr int persistentRaise = 72;
    static constexpr int cardSpacing = 8;
    static constexpr int animationMs = 200;

    SnackOverlayLayer(QWidget *host, SnackPresenterBinding binding);

    [[nodiscard]] CompactNoticeCard *persistentCard() const { return m_persistent; }
    [[nodiscard]] QList<CompactNoticeCard *> autoCards() const; // oldest first
    // Where a card's visible rectangle ends up once its movement is over, in host coordinates.
    [[nodiscard]] QRect targetCardRect(const CompactNoticeCard *card) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void discard(CompactNoticeCard *card);
    void relayout(bool animate, const QList<CompactNoticeCard *> &fresh = {});
    void placeCard(CompactNoticeCard *card, const QPoint &cardBottomLeft, bool animate);
    [[nodiscard]] CompactNoticeCard *makeCard(const QString &message, bool persistent);
    void fadeIn(CompactNoticeCard *card);
    void updateMask();
    [[nodiscard]] int cardMaxWidth() const;

    QPointer<QWidget> m_host;
    SnackPresenterBinding m_binding;
    QPointer<CompactNoticeCard> m_persistent;
    std::map<int, QPointer<CompactNoticeCard>> m_autoCards; // by handle
    QList<int> m_autoOrder;                                 // oldest first
    std::map<const CompactNoticeCard *, QPoint> m_targets;  // widget positions
};

} // namespace quorvel::ui
