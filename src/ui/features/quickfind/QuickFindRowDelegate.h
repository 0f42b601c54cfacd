#pragma once

#include <QStyledItemDelegate>

namespace quorvel::ui {

// One phrase of the quick-find list on one line: the text cut with an ellipsis, the number of uses at the right,
// the chosen row on the primary container. Only paints.
class QuickFindRowDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 38;
    static constexpr int usageRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace quorvel::ui
