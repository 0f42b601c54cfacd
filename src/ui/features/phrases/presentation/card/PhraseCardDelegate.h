#pragma once

#include "core/features/phrases/card/PhraseCardRules.h"
#include "core/features/phrases/domain/Tag.h"

#include <QFont>
#include <QPointer>
#include <QStyledItemDelegate>

namespace quorvel {
struct ColorScheme;
}

namespace quorvel::ui {

class CardAnimations;
class CardGridView;
class PhraseGridModel;

// Where the parts of a phrase's card lie inside its tile.
// Paints a card's text into `rect`: at most `maxLines` lines of `lineHeight`, the last one cut with "…" when the
// text goes on.
void paintPhraseCardText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
                         qreal lineHeight, int maxLines);

struct PhraseCardLayout
{
    QRectF card;
    QRectF text;
    QRectF actions;
    QRectF copy;
    QRectF edit;
    QRectF remove;
    QRectF badge;
    PhraseCardRules::TextLayout textLayout;
    PhraseCardRules::ActionColumn actionColumn;

    static PhraseCardLayout of(const QRectF &card, double padding, double textScale, qsizetype tagCount);
};

// Paints the card of one phrase: its text, up to three tag chips, the action column and the usage badge, lifted and
// tinted while the pointer is over it and faded in by its entrance. It only reads the card's animations; the grid
// and the model start them. The buttons are areas of the painting; the grid reports clicks, and buttonAt names the
// button under a point.
class PhraseCardDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum class Button { none, copy, edit, remove };

    PhraseCardDelegate(const CardGridView *view, const PhraseGridModel *model, const CardAnimations *animations,
                       QObject *parent = nullptr);

    [[nodiscard]] Button buttonAt(const QModelIndex &index, const QPointF &pointInTile) const;
    [[nodiscard]] static QString tooltipOf(Button button);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The card as it looks at rest, without hover or entrance: the picture the usage overlay blurs.
    void paintAtRest(QPainter *painter, const QRectF &rect, const QModelIndex &index) const;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // The chips under the text: at most three tags and a "+N" for the others.
    struct Chip
    {
        QString text;
        QRectF rect;
        bool more = false;
        quint32 color = 0;
    };
    [[nodiscard]] static QList<Chip> layoutChips(const QList<Tag> &tags, const QRectF &area);

private:
    void paintCard(QPainter &painter, const QRectF &rect, const QModelIndex &index, qreal tint, Button hovered,
                   bool animate) const;
    [[nodiscard]] PhraseCardLayout layoutOf(const QRectF &rect, int row) const;
    void paintChips(QPainter &painter, const QList<Chip> &chips, const ColorScheme &scheme) const;

    QPointer<const CardGridView> m_view;
    const PhraseGridModel *m_model;
    QPointer<const CardAnimations> m_animations;
};

} // namespace quorvel::ui
