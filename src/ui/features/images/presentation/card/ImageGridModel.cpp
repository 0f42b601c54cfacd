/*
 * Feeds a view with the first cards of a shared list, replaced as one Frame rather than card by
 * card. setFrame() compares the new frame with the current one and announces no change, appended
 * rows or a full reset. Titles and ids go out through data(), while a card's filters are looked up
 * in the frame's hash on request.
 */
#include "ui/features/images/presentation/card/ImageGridModel.h"

#include "ui/widgets/grid/CardRole.h"

#include <algorithm>

namespace quorvel::ui {

ImageGridModel::ImageGridModel(QObject *parent) : QAbstractListModel(parent)
{
    m_frame.images = std::make_shared<const QList<ImageCard>>();
}

void ImageGridModel::setFrame(Frame frame)
{
    // imageAt() dereferences the list unchecked, so a null one is replaced by an empty list.
    if (!frame.images) {
        frame.images = std::make_shared<const QList<ImageCard>>();
    }
    frame.visibleCount = std::clamp<qsizetype>(frame.visibleCount, 0, frame.images->size());
    // Lists and hashes are compared by shared storage, not by content: an equal list built
    // separately still causes a reset.
    const bool sameCards = frame.images == m_frame.images && frame.listKey == m_frame.listKey &&
                           frame.filtersById.isSharedWith(m_frame.filtersById);
    if (sameCards && frame.visibleCount == m_frame.visibleCount) {
        return;
    }
    if (sameCards && frame.visibleCount > m_frame.visibleCount) {
        // Growing from 20 to 30 announces rows 20 to 29 and leaves the others alone; the frame has
        // to change between the begin and end calls.
        beginInsertRows({}, int(m_frame.visibleCount), int(frame.visibleCount) - 1);
        m_frame = std::move(frame);
        endInsertRows();
        return;
    }
    beginResetModel();
    m_frame = std::move(frame);
    endResetModel();
}

int ImageGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_frame.visibleCount);
}

QVariant ImageGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const ImageCard &image = imageAt(index.row());
    switch (role) {
    case Qt::DisplayRole: return image.title();
    case CardIdRole: return image.id();
    default: return {};
    }
}

QList<ImageFilter> ImageGridModel::filtersAt(int row) const
{
    return buildTags(imageAt(row).filterIds(), m_frame.filtersById);
}

// Repeated ids give repeated filters, and filters of equal name keep the order of their ids.
QList<ImageFilter> ImageGridModel::buildTags(const QStringList &filterIds,
                                             const QHash<QString, ImageFilter> &filtersById)
{
    QList<ImageFilter> filters;
    for (const QString &id : filterIds) {
        const auto found = filtersById.constFind(id);
        if (found != filtersById.constEnd()) {
            filters.append(*found);
        }
    }
    // Code-unit order, as names are compared everywhere else.
    std::stable_sort(filters.begin(), filters.end(),
                     [](const ImageFilter &a, const ImageFilter &b) { return a.name() < b.name(); });
    return filters;
}

} // namespace quorvel::ui
