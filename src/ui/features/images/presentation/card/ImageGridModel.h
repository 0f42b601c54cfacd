#pragma once

#include "core/features/home/SortedListCache.h"
#include "core/features/images/domain/ImageCard.h"
#include "core/features/images/domain/ImageFilter.h"

#include <QAbstractListModel>
#include <QHash>

namespace quorvel::ui {

// The image cards the grid builds: the first visibleCount images of the filtered list and the filters they name.
// Besides the title it answers the card id role.
class ImageGridModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    struct Frame
    {
        SharedList<ImageCard> images;
        qsizetype visibleCount = 0;
        QString listKey;
        QHash<QString, ImageFilter> filtersById;
    };

    explicit ImageGridModel(QObject *parent = nullptr);

    void setFrame(Frame frame);
    [[nodiscard]] const Frame &frame() const { return m_frame; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;

    [[nodiscard]] const ImageCard &imageAt(int row) const { return m_frame.images->at(row); }
    // The card's filters sorted by name; ids that name no filter are left out.
    [[nodiscard]] QList<ImageFilter> filtersAt(int row) const;
    [[nodiscard]] static QList<ImageFilter> buildTags(const QStringList &filterIds,
                                                     const QHash<QString, ImageFilter> &filtersById);

private:
    Frame m_frame;
};

} // namespace quorvel::ui
