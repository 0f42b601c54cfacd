#pragma once

#include "core/features/images/domain/ImageAttachment.h"
#include "core/features/images/domain/ImageCard.h"
#include "core/features/images/domain/ImageFilter.h"
#include "core/storage/views/ListListenable.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvel {

// The one way to read and change image cards, their image files and the image filters. Writes
// happen before the call returns and throw on failure; reads come from memory.
class ImageRepository
{
public:
    virtual ~ImageRepository() = default;

    // All cards in key order, which is creation order.
    [[nodiscard]] virtual QList<ImageCard> getAll() const = 0;
    [[nodiscard]] virtual QList<ImageFilter> getFilters() const = 0;

    // Copies or writes the image into the images folder as "<id>.<ext>". Throws ArgumentError("Image
    // attachment is empty.") without bytes and path, FileSystemError when the file cannot be stored;
    // no record is written then.
    virtual ImageCard addImage(const ImageAttachment &attachment, const QString &title,
                               const std::optional<QString> &description, const QStringList &filterIds) = 0;
    // A new attachment is stored under a new versioned name, and the old file goes once the record is
    // stored; when the record cannot be stored, the new file goes and the old card and file stay.
    // A blank description clears it.
    virtual void updateImage(const ImageCard &card, const std::optional<ImageAttachment> &attachment,
                             const QString &title, const std::optional<QString> &description,
                             const QStringList &filterIds) = 0;
    virtual void deleteImage(const QString &id) = 0;

    // Throws ArgumentError("Filter name cannot be empty.") for a blank name, StateError("Labels
    // storage unavailable.") when the labels store can no longer take it.
    virtual ImageFilter addFilter(const QString &name, quint32 colorValue) = 0;
    virtual void updateFilter(const ImageFilter &filter, const QString &name, quint32 colorValue) = 0;
    // Also takes the id off every card that carries it.
    virtual void deleteFilter(const QString &id) = 0;

    // Imports: the image files are already in place.
    virtual void putImages(const QList<ImageCard> &cards) = 0;
    virtual void putFilter(const ImageFilter &filter) = 0;
    // The given filters and cards become the whole collection; files that no new card uses are
    // deleted. Every id is checked before anything is written (FormatError "Invalid id: " + id).
    // When a write fails, the previous cards and filters are written back and no file is deleted,
    // so the collection is the old one, whole, when the error arrives.
    virtual void replaceAll(const QList<ImageFilter> &filters, const QList<ImageCard> &cards) = 0;

    [[nodiscard]] virtual const ListListenable<ImageCard> &imagesListenable() const = 0;
    [[nodiscard]] virtual const ListListenable<ImageFilter> &filtersListenable() const = 0;
};

} // namespace quorvel
