/*
 * Keeps image cards, their files and their filters consistent across a card store, a folder and a
 * filter store that cannot change in one transaction. A new file is written before the card that
 * names it, and an old file is deleted only after the cards have changed, so a failed write leaves
 * at worst a spare file. Filter calls go to the scoped label store, which is given a cascade over
 * the same card store. Reads come from live views that the repository owns.
 */
#include "core/features/images/data/StoreImageRepository.h"

#include "core/common/Errors.h"
#include "core/common/Moment.h"
#include "core/common/RecordIdRules.h"
#include "core/features/images/data/ImageFileNames.h"
#include "core/features/images/data/ImageFilterCascade.h"
#include "core/features/images/data/ImagesFolder.h"
#include "core/features/images/data/LocalImageFileSystem.h"
#include "core/features/images/domain/ImageFilterConversions.h"
#include "core/features/labels/data/ScopedLabelStore.h"
#include "core/logging/AppLogger.h"
#include "core/storage/RecordStore.h"
#include "core/storage/views/BoxValuesListenable.h"
#include "core/storage/views/StoreRecords.h"

#include <QDir>
#include <QFileInfo>

namespace quorvel {

namespace {

void debug(const QString &message)
{
    AppLogger::debug(LogChannel::storage, message);
}

// Adapts the generic label store to image filters: the scope, the conversions both ways, and the
// wording for messages and logs.
ScopedLabelStore<ImageFilter>::Kind filterKind()
{
    return {.scope = LabelScope::images,
            .toLabel = &labelFromFilter,
            .fromLabel = &filterFromLabel,
            .emptyNameMessage = QStringLiteral("Filter name cannot be empty."),
            .logNoun = QStringLiteral("image filter"),
            .labelLogNoun = QStringLiteral("filter")};
}

// Each member is filled in on its own, so a caller can replace just the clock or just the file
// system. The rest of the class then uses all three without checking for null.
StoreImageRepository::Environment withDefaults(StoreImageRepository::Environment environment)
{
    if (!environment.clock)
        environment.clock = std::make_shared<SystemClock>();
    if (!environment.imagesDir)
        environment.imagesDir = &resolveImagesDir;
    if (!environment.files)
        environment.files = std::make_shared<LocalImageFileSystem>();
    return environment;
}

// Trimmed; a blank or missing description is none.
std::optional<QString> normalisedDescription(const std::optional<QString> &description)
{
    if (!description)
        return std::nullopt;
    QString trimmed = description->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

bool isSameFile(const QString &a, const QString &b)
{
    // QFileInfo's own comparison calls two missing files equal (both canonical paths are empty).
    const QFileInfo first(a);
    const QFileInfo second(b);
    // Canonical paths resolve links and "..", so two spellings of one existing file match.
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    // Without both files on disk only the spelling can be compared. A backslash separator means
    // Windows, where case is ignored: "C:/a/../X.png" then equals "c:/x.png".
    const Qt::CaseSensitivity cases = QDir::separator() == u'\\' ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return QDir::cleanPath(first.absoluteFilePath()).compare(QDir::cleanPath(second.absoluteFilePath()), cases) == 0;
}

} // namespace

// The card store must not be null, as the view is built from it at once. Members are initialised
// in the order the header declares them, so m_images and m_environment must stay ahead of the
// members that use them.
StoreImageRepository::StoreImageRepository(std::shared_ptr<RecordStore> images, std::shared_ptr<RecordStore> filters,
                                           std::shared_ptr<LabelRepository> labels, Environment environment)
    : m_images(std::move(images)), m_environment(withDefaults(std::move(environment))),
      m_imagesView(std::make_unique<BoxValuesListenable<ImageCard>>(*m_images))
{
    m_filters = std::make_unique<ScopedLabelStore<ImageFilter>>(filterKind(), std::move(filters), std::move(labels),
                                                                m_environment.clock,
                                                                std::make_shared<ImageFilterCascade>(m_images));
}

// Defined here because the header only forward-declares the two templates held by unique_ptr, and
// destroying them needs their full definitions.
StoreImageRepository::~StoreImageRepository() = default;

bool StoreImageRepository::isLegacyMode() const noexcept
{
    return m_filters->isLegacyMode();
}

// Returns a copy of the list behind imagesListenable, so the two agree and later changes do not
// alter the caller's list.
QList<ImageCard> StoreImageRepository::getAll() const
{
    return *m_imagesView->value();
}

QList<ImageFilter> StoreImageRepository::getFilters() const
{
    return m_filters->list();
}

QString StoreImageRepository::freeVersionedPath(const QString &folder, const QString &id,
                                                const QString &extension) const
{
    // A name that is taken would overwrite a file some card may still show; the next microsecond is free.
    qint64 version = m_environment.clock->nowMicroseconds();
    QString path;
    // The version goes up after each name is built: if the clock gives 1000 and that name is
    // taken, 1001 is tried next.
    do {
        path = QDir(folder).filePath(storedImageFileName(id, extension, version++));
    } while (m_environment.files->exists(path));
    return path;
}

// Puts the attachment's content into the images folder and reports the resulting path and whether
// a file was written. A path wins when the attachment has both a path and bytes. With `versioned`
// the name is a free one, so the file of an existing card is not overwritten before its record has
// changed.
StoreImageRepository::StoredFile StoreImageRepository::storeImage(const QString &id, const ImageAttachment &attachment,
                                                                  bool versioned)
{
    // Checked first, so an empty attachment creates neither a folder nor a file.
    if (!attachment.hasBytes() && !attachment.hasPath())
        throw ArgumentError(QStringLiteral("Image attachment is empty."));
    const QString folder = m_environment.imagesDir();
    m_environment.files->makeFolder(folder);
    const QString extension = resolveExtension(attachment);
    const QString target =
        QDir::toNativeSeparators(versioned ? freeVersionedPath(folder, id, extension)
                                           : QDir(folder).filePath(storedImageFileName(id, extension)));
    if (attachment.hasPath()) {
        // The image is already in place. Reporting it as not written keeps callers from deleting
        // the user's existing file when the card cannot be stored.
        if (isSameFile(*attachment.path(), target))
            return {target, false};
        m_environment.files->copyFile(*attachment.path(), target);
    } else {
        m_environment.files->writeFile(target, *attachment.bytes());
    }
    return {target, true};
}

void StoreImageRepository::putCard(const ImageCard &card)
{
    m_images->put(card.id(), RecordValue::fromRecord(card));
}

// Runs inside catch blocks just before a rethrow, so it must not throw and replace the original
// error. A false result from removeFile is ignored for the same reason as an exception.
void StoreImageRepository::safeDelete(const QString &path) noexcept
{
    try {
        if (!path.isEmpty() && m_environment.files->exists(path))
            m_environment.files->removeFile(path);
    } catch (...) {
        // A file that cannot be deleted only costs disk space.
    }
}

// Call this after the store has changed; before that, the card being updated or deleted would
// still count as a user of the file. Paths are compared as stored text, and each call scans all
// cards.
void StoreImageRepository::deleteIfUnused(const QString &path)
{
    // Cards restored from an archive may share a file; it goes only with the last of them.
    for (const ImageCard &card : recordsIn<ImageCard>(*m_images)) {
        if (card.imagePath() == path)
            return;
    }
    safeDelete(path);
}

ImageCard StoreImageRepository::addImage(const ImageAttachment &attachment, const QString &title,
                                         const std::optional<QString> &description, const QStringList &filterIds)
{
    // One reading of the clock serves the id and both dates, so a new card has createdAt equal to
    // updatedAt.
    const Moment now = Moment::now(*m_environment.clock);
    // Candidates already used as keys are reported as taken, so the new card does not replace a
    // stored one.
    const QString id =
        m_ids.next(now.microseconds, [this](const QString &candidate) { return m_images->containsKey(candidate); });
    // The id is new, so the plain unversioned name is used. The file comes before the card, so a
    // stored card does not point to an image still to be written.
    const StoredFile file = storeImage(id, attachment, false);
    ImageCard card(id, title, normalisedDescription(description), file.path, filterIds, now.local(), now.local());
    try {
        putCard(card);
    } catch (...) {
        // Takes back only a file this call created.
        if (file.written)
            safeDelete(file.path);
        throw;
    }
    debug(QStringLiteral("add image id=") + id + QStringLiteral(" title=") + title);
    return card;
}

// Stores a replacement image under a new name, then the card, and only then drops the old file. If
// storing the card fails, the old card still has its image. The id and createdAt come from `card`,
// while title, description and filter ids are taken from the arguments.
void StoreImageRepository::updateImage(const ImageCard &card, const std::optional<ImageAttachment> &attachment,
                                       const QString &title, const std::optional<QString> &description,
                                       const QStringList &filterIds)
{
    const QString oldPath = card.imagePath();
    // Without an attachment the path stays as it is, and both clean-up steps below are skipped.
    const StoredFile file = attachment ? storeImage(card.id(), *attachment, true) : StoredFile{oldPath, false};
    const std::optional<QString> newDescription = normalisedDescription(description);
    // In copyWith an empty description means "keep", so a blank one also needs clearDescription:
    // changing "Beach" to "  " gives no new description and sets the flag, which removes "Beach".
    const ImageCard updated = card.copyWith({.title = title,
                                             .description = newDescription,
                                             .imagePath = file.path,
                                             .filterIds = filterIds,
                                             .updatedAt = Moment::now(*m_environment.clock).local(),
                                             .clearDescription = !newDescription.has_value()});
    try {
        putCard(updated);
    } catch (...) {
        if (file.written && file.path != oldPath)
            safeDelete(file.path);
        throw;
    }
    // The stored card now names the new file, so the scan for remaining users no longer finds this
    // card under the old path.
    if (file.path != oldPath)
        deleteIfUnused(oldPath);
    debug(QStringLiteral("update image id=") + card.id());
}

void StoreImageRepository::deleteImage(const QString &id)
{
    // The path has to be read before the record goes. For an unknown id there is no card, and so
    // no file to delete.
    const std::optional<ImageCard> stored = recordIn<ImageCard>(*m_images, id);
    m_images->deleteKey(id);
    if (stored)
        deleteIfUnused(stored->imagePath());
    debug(QStringLiteral("delete image id=") + id);
}

ImageFilter StoreImageRepository::addFilter(const QString &name, quint32 colorValue)
{
    return m_filters->add(name, colorValue);
}

void StoreImageRepository::updateFilter(const ImageFilter &filter, const QString &name, quint32 colorValue)
{
    m_filters->update(filter, name, colorValue);
}

void StoreImageRepository::deleteFilter(const QString &id)
{
    m_filters->remove(id);
}

// Writes records only: it neither checks nor copies the image files, and leaves the files of
// overwritten cards alone.
void StoreImageRepository::putImages(const QList<ImageCard> &cards)
{
    if (cards.isEmpty())
        return;
    m_images->putAll(recordBatch(uniqueByKey(cards, [](const ImageCard &card) { return card.id(); })));
    debug(QStringLiteral("put images count=") + QString::number(cards.size()));
}

void StoreImageRepository::putFilter(const ImageFilter &filter)
{
    m_filters->put(filter);
}

// Swaps the whole collection in three stages: check the ids, write both stores with a fallback to
// the old content, then delete files that are no longer named. The image files of the new cards
// are not created here.
void StoreImageRepository::replaceAll(const QList<ImageFilter> &filters, const QList<ImageCard> &cards)
{
    AppLogger::info(LogChannel::storage, QStringLiteral("replace all images=") + QString::number(cards.size()) +
                                             QStringLiteral(" filters=") + QString::number(filters.size()));
    const auto cardEntries = uniqueByKey(cards, [](const ImageCard &card) { return card.id(); });
    const auto filterEntries = uniqueByKey(filters, [](const ImageFilter &filter) { return filter.id(); });
    // Both id checks come before the first write, so a rejected id leaves the two stores as they
    // were.
    for (const auto &entry : cardEntries)
        requireValidRecordId(entry.first, QStringLiteral("Invalid id: "));
    m_filters->checkIds(filterEntries);

    // Taken before writing, because the restore needs the old content and the file clean-up needs
    // the old paths.
    const QList<ImageCard> previous = recordsIn<ImageCard>(*m_images);
    const QList<ImageFilter> previousFilters = m_filters->list();
    try {
        writeCollection(cardEntries, filterEntries);
    } catch (const std::exception &error) {
        // The cards and filters live in two stores that cannot change together. Writing the old
        // ones back keeps the cards, their filters and their files (deleted only below) together.
        try {
            writeCollection(uniqueByKey(previous, [](const ImageCard &card) { return card.id(); }),
                            uniqueByKey(previousFilters, [](const ImageFilter &filter) { return filter.id(); }));
        } catch (const std::exception &restoreError) {
            // A failed restore is only logged, so the caller still receives the error that started
            // it.
            AppLogger::error(LogChannel::storage, QStringLiteral("replace all images failed: ") +
                                                      describeException(error) +
                                                      QStringLiteral("; restoring the previous images failed: ") +
                                                      describeException(restoreError));
        }
        // The inner handler has ended by now, so this rethrows the first error and skips the file
        // deletion below.
        throw;
    }

    // The new cards are now all the store holds, so their paths decide what stays. With old files
    // a.png and b.png and new cards naming b.png, only a.png is deleted.
    QSet<QString> newPaths;
    for (const auto &entry : cardEntries)
        newPaths.insert(entry.second.imagePath());
    for (const ImageCard &card : previous) {
        if (!newPaths.contains(card.imagePath()))
            safeDelete(card.imagePath());
    }
}

// Serves both the replace and its undo, so it has to work whatever mix of old and new records it
// finds.
void StoreImageRepository::writeCollection(const QList<std::pair<QString, ImageCard>> &cards,
                                           const QList<std::pair<QString, ImageFilter>> &filters)
{
    // New cards go in before old ones are removed: with ids 1, 2 stored and 2, 3 given, the store
    // passes through 1, 2, 3 and ends with 2, 3. An empty list skips the write, and the next step
    // then clears the store.
    if (!cards.isEmpty())
        m_images->putAll(recordBatch(cards));
    deleteKeysExcept(*m_images, keySet(cards));
    m_filters->replace(filters);
}

// The reference is valid only as long as this repository lives, since the view belongs to it.
const ListListenable<ImageCard> &StoreImageRepository::imagesListenable() const
{
    return *m_imagesView;
}

const ListListenable<ImageFilter> &StoreImageRepository::filtersListenable() const
{
    return m_filters->view();
}

} // namespace quorvel
