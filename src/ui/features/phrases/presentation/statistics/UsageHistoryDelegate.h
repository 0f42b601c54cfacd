#pragma once

#include <QStyledItemDelegate>

namespace quorvel::ui {

// Paints one entry of the copy history: a history symbol, the moment as title, "Запись #n" below,
// and a one-pixel divider under every entry but the last.
class UsageHistoryDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int subtitleRole = Qt::UserRole + 1;
    static constexpr int rowHeight = 56;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace quorvel::ui
