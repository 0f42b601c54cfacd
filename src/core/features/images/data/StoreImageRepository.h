#pragma once

#include "core/common/Clock.h"
#include "core/common/RecordIdGenerator.h"
#include "core/features/images/domain/ImageRepository.h"

#include <functional>
#include <memory>

namespace quorvel {

class ImageFileSystem;
class LabelRepository;
class RecordStore;
template <typename T> class BoxValuesListenable;
template <typename T> class ScopedLabelStore;

// Image cards in "imagesBox" with their files in the images folder; filters as image labels through
// the label repository or, without one (legacy mode), as ImageFilter records in "imageFiltersBox".
// The mode is fixed for the repository's life.
class StoreImageRepository final : public ImageRepository
{
public:
    // What the repository reaches beyond its stores; empty members take the real ones.
    struct Environment
    {
        std::shared_ptr<const Clock> clock;
        std::function<QString()> imagesDir; // resolveImagesDir by default
        std::shared_ptr<ImageFileSystem> files;
    };

    // `labels` may be null: legacy mode.
    StoreImageRepository(std::shared_ptr<RecordStore> images, std::shared_ptr<RecordStore> filters,
                         std::shared_ptr<LabelRepository> labels, Environment environment = {});
    ~StoreImageRepository() override;

    StoreImageRepository(const StoreImageRepository &) = delete;
    StoreImageRepository &operator=(const StoreImageRepository &) = delete;

    [[nodiscard]] bool isLegacyMode() const noexcept;

    [[nodiscard]] QList<ImageCard> getAll() const override;
    [[nodiscard]] QList<ImageFilter> getFilters() const override;

    ImageCard addImage(const ImageAttachment &attachment, const QString &title,
                       const std::optional<QString> &description, const QStringList &filterIds) override;
    void updateImage(const ImageCard &card, const std::optional<ImageAttachment> &attachment, const QString &title,
                     const std::optional<QString> &description, const QStringList &filterIds) override;
    void deleteImage(const QString &id) override;

    ImageFilter addFilter(const QString &name, quint32 colorValue) override;
    void updateFilter(const ImageFilter &filter, const QString &name, quint32 colorValue) override;
    void deleteFilter(const QString &id) override;

    void putImages(const QList<ImageCard> &cards) override;
    void putFilter(const ImageFilter &filter) override;
    void replaceAll(const QList<ImageFilter> &filters, const QList<ImageCard> &cards) override;

    [[nodiscard]] const ListListenable<ImageCard> &imagesListenable() const override;
    [[nodiscard]] const ListListenable<ImageFilter> &filtersListenable() const override;

private:
    struct StoredFile
    {
        QString path;
        bool written = false; // false when the attachment already was that file
    };

    [[nodiscard]] StoredFile storeImage(const QString &id, const ImageAttachment &attachment, bool versioned);
    [[nodiscard]] QString freeVersionedPath(const QString &folder, const QString &id, const QString &extension) const;
    void putCard(const ImageCard &card);
    // Writes the cards and filters of a replace; throws at the first write that fails.
    void writeCollection(const QList<std::pair<QString, ImageCard>> &cards,
                         const QList<std::pair<QString, ImageFilter>> &filters);
    // Deletes a file no stored card refers to any more; failures are ignored.
    void deleteIfUnused(const QString &path);
    void safeDelete(const QString &path) noexcept;

    std::shared_ptr<RecordStore> m_images;
    Environment m_environment;
    RecordIdGenerator m_ids;
    std::unique_ptr<BoxValuesListenable<ImageCard>> m_imagesView;
    std::unique_ptr<ScopedLabelStore<ImageFilter>> m_filters;
};

} // namespace quorvel
