#pragma once

#include "core/features/images/domain/ImageFilter.h"

#include <QImage>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>

namespace quorvel::ui {

class CardAnimations;
class CardGridView;
class ImageGridModel;

// Where the parts of an image card lie inside its tile: the square preview, the title strip below it with the
// filter chips, and the small bar with edit and delete at the top right.
struct ImageCardLayout
{
    QRectF card;
    QRectF preview;
    QRectF title;
    QRectF chips;
    QRectF edit;
    QRectF remove;

    static constexpr qreal buttonSide = 28;
    static constexpr qreal barInset = 8;

    static ImageCardLayout of(const QRectF &card);
};

// Paints the card of one image. The picture comes from a provider that decodes previews off the UI thread; until it
// is ready the box shows its tint, and an image that cannot be shown gets the placeholder. The card's entrance and
// hover are only read here; the grid starts them.
class ImageCardDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum class Part { none, preview, edit, remove };

    // The decoded preview of `path` for a box of `physicalSize` device pixels: nothing while it is being decoded,
    // a null image when it cannot be shown.
    using PreviewProvider = std::function<std::optional<QImage>(const QString &path, const QSize &physicalSize)>;

    static constexpr int maxChips = 2;
    static constexpr qreal maxChipTextWidth = 120;

    ImageCardDelegate(const CardGridView *view, const ImageGridModel *model, const CardAnimations *animations,
                      QObject *parent = nullptr);

    void setPreviewProvider(PreviewProvider provider) { m_preview = std::move(provider); }

    [[nodiscard]] Part partAt(const QModelIndex &index, const QPointF &pointInTile) const;
    [[nodiscard]] static QString tooltipOf(Part part);
    [[nodiscard]] static QString placeholderText() { return QStringLiteral("Изображение не найдено"); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // The chip texts of a card: at most two filters, then "+N".
    [[nodiscard]] static QStringList chipTexts(const QList<ImageFilter> &filters);

private:
    QPointer<const CardGridView> m_view;
    const ImageGridModel *m_model;
    QPointer<const CardAnimations> m_animations;
    PreviewProvider m_preview;
};

} // namespace quorvel::ui
