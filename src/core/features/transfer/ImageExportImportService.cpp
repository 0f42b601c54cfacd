/*
 * Writes an image library to one ZIP archive and brings such an archive back in two steps, a
 * preview and then an import. The import first plans everything in memory: filters get their final
 * ids, then images get ids, titles and target paths that refer to those filter ids. Next the
 * worker extracts the files, and last the repository stores the records, so no card is stored
 * before its file has been written. Worker jobs capture copies or shared pointers and never the
 * service itself; repository calls and id generation stay outside them.
 */
#include "core/features/transfer/ImageExportImportService.h"

#include "core/common/Errors.h"
#include "core/features/images/data/ImageFileNames.h"
#include "core/features/images/domain/ImageRepository.h"
#include "core/features/labels/domain/LabelNames.h"
#include "core/features/transfer/ImageRepeatFinder.h"
#include "core/features/transfer/archive/ImageArchiveUnpacker.h"
#include "core/features/transfer/archive/ImageManifestReader.h"
#include "core/features/transfer/archive/ImageManifestWriter.h"
#include "core/features/transfer/archive/ZipArchiveWriter.h"
#include "core/features/transfer/common/IsoDateTime.h"
#include "core/features/transfer/common/LabelNameLookup.h"
#include "core/logging/AppLogger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace quorvel {

namespace {

const QString manifestName = QStringLiteral("images.json");
// ImageRepeatFinder builds its entry names from the same prefix, so a change here has to be made
// there too.
const QString filesFolder = QStringLiteral("files/");

// The match is exact against lower-case names, so the caller has to pass the extension in lower
// case.
bool isSupportedType(const QString &extension)
{
    static const QSet<QString> supported{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                         QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("bmp")};
    return supported.contains(extension);
}

// Ids the archive may carry over into the library on replace.
bool isSafeId(const QString &id)
{
    if (id.isEmpty() || id.size() > 64)
        return false;
    return std::all_of(id.cbegin(), id.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' ||
               c == u'-';
    });
}

// Whether `path` lies inside `folder`, compared as absolute, lower-case paths without "..".
bool isInside(const QString &folder, const QString &path)
{
    QString base = QDir::fromNativeSeparators(QFileInfo(folder).absoluteFilePath()).toLower();
    // Without the closing slash, a sibling such as "/data/images2/x.png" would pass as lying
    // inside "/data/images".
    if (!base.endsWith(u'/'))
        base += u'/';
    const QString target = QDir::fromNativeSeparators(QFileInfo(path).absoluteFilePath()).toLower();
    // absoluteFilePath() does not resolve "..", so the prefix test alone would accept
    // "/data/images/../x.png". The test looks for two dots anywhere, so a name like "a..b.png" is
    // refused as well.
    return target.startsWith(base) && !target.contains(QStringLiteral(".."));
}

// The title itself when no image uses it yet, else "<title> (2)", "<title> (3)"…; records the
// result as used. An empty title is returned as it is.
QString ensureUniqueTitle(const QString &title, QSet<QString> &used)
{
    const QString trimmed = title.trimmed();
    if (trimmed.isEmpty())
        return trimmed;
    QString candidate = trimmed;
    for (int n = 2; used.contains(normalizeLabelName(candidate)); ++n)
        candidate = trimmed + QStringLiteral(" (") + QString::number(n) + u')';
    used.insert(normalizeLabelName(candidate));
    return candidate;
}

// The names in the folder, case-folded: where letter case is ignored, "Abc-1.png" and "abc-1.png"
// are one file.
QSet<QString> foldedNamesIn(const QString &folder)
{
    QSet<QString> names;
    // Folders, hidden and system entries count too, because each of them occupies a name that a
    // new file could not take.
    const QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString &name : QDir(folder).entryList(everything))
        names.insert(name.toCaseFolded());
    return names;
}

} // namespace

// The outcome of planning, complete before any file is written. Each image that is kept adds one
// card and one extraction with the same path string, which removeUnusedFiles() relies on when it
// compares paths.
struct ImageExportImportService::ImportPlan
{
    QList<ImageExtraction> extractions;
    QList<ImageCard> cards;
};

ImageExportImportService::ImageExportImportService(std::shared_ptr<ImageRepository> images, FolderResolver imagesDir,
                                                   std::shared_ptr<const Clock> clock, BackgroundWorker worker,
                                                   ArchiveLimits limits)
    : m_images(std::move(images)), m_imagesDir(std::move(imagesDir)), m_clock(std::move(clock)), m_worker(worker),
      m_limits(limits)
{
}

// The time part grows even when the clock stands still or runs backwards. If it reads 1000 on the
// first two calls, the parts are 1000 and 1001 and the ids "10001" and "10012".
QString ImageExportImportService::nextId()
{
    qint64 micros = m_clock->nowMicroseconds();
    if (micros <= m_lastIdMicros)
        micros = m_lastIdMicros + 1;
    m_lastIdMicros = micros;
    ++m_idCounter;
    return QString::number(micros) + QString::number(m_idCounter);
}

QCoro::Task<void> ImageExportImportService::exportZip(QString path)
{
    const QList<ImageFilter> filters = m_images->getFilters();
    QList<ManifestImage> included;
    QList<std::pair<QString, QString>> files; // entry name, source path
    for (const ImageCard &card : m_images->getAll()) {
        // Skipping before both lists are filled keeps them in step: the manifest names no image
        // whose file was not queued for the archive.
        if (!QFileInfo(card.imagePath()).isFile()) {
            AppLogger::warn(LogChannel::storage,
                            QStringLiteral("export image skipped (missing file): ") + card.imagePath());
            continue;
        }
        // The entry is named after the card's id instead of its file on disk, so the stored name
        // does not reach the manifest through this field.
        const QString fileName =
            card.id() + u'.' + resolveExtensionFromName(QFileInfo(card.imagePath()).fileName());
        files.append({filesFolder + fileName, card.imagePath()});
        included.append(ManifestImage{card, fileName});
    }
    const QByteArray manifest =
        ImageManifestWriter::write(formatIsoMicroseconds(m_clock->nowMicroseconds()), filters, included);
    auto job = [path, files, manifest] {
        ZipArchiveWriter writer(path);
        for (const auto &[entryName, sourcePath] : files)
            writer.addFile(entryName, sourcePath);
        writer.addBytes(manifestName, manifest);
        writer.close();
    };
    co_await m_worker.run(std::move(job));
}

QCoro::Task<PreparedImageImport> ImageExportImportService::previewZip(QString path)
{
    // The paths are collected before the job starts, because the job must not call the repository.
    QStringList libraryFiles;
    for (const ImageCard &card : m_images->getAll())
        libraryFiles.append(card.imagePath());
    auto job = [path, limits = m_limits, libraryFiles] {
        auto unpacked = std::make_shared<const UnpackedImageZip>(ImageArchiveUnpacker::unpack(path, limits));
        ImageImportPreview preview = ImageManifestReader::preview(unpacked->manifest);
        preview.duplicateFileNames = ImageRepeatFinder(libraryFiles).find(unpacked->manifest, *unpacked->archive);
        // This counts images, not names: two manifest images that share one repeated file add two
        // here but a single name to the set.
        preview.duplicatesCount = std::count_if(
            unpacked->manifest.images.cbegin(), unpacked->manifest.images.cend(),
            [&](const ImageExportCard &image) { return preview.duplicateFileNames.contains(image.fileName); });
        return PreparedImageImport{std::move(preview), std::move(unpacked)};
    };
    co_return co_await m_worker.run(std::move(job));
}

QCoro::Task<void> ImageExportImportService::importZip(PreparedImageImport prepared, bool replace, bool skipDuplicates)
{
    // parsed() throws for a value no preview made, before the folder or the library is touched.
    const std::shared_ptr<const UnpackedImageZip> parsed = prepared.parsed();
    // The previewed content is const and shared, so the images to leave out are removed from a
    // copy. Only the image list shrinks; the manifest's filters are all still planned.
    UnpackedImageZip unpacked = *parsed;
    if (skipDuplicates && !replace) {
        const QSet<QString> &repeated = prepared.preview.duplicateFileNames;
        unpacked.manifest.images.removeIf(
            [&repeated](const ImageExportCard &image) { return repeated.contains(image.fileName); });
    }

    // The folder is resolved anew for each import and then used for the whole of it, so planning
    // and extraction agree on one place.
    const QString folder = m_imagesDir();
    if (!QDir().mkpath(folder))
        throw FileSystemError(QStringLiteral("Cannot create the images folder"), folder);
    const qint64 nowMicros = m_clock->nowMicroseconds();
    const QDateTime now = m_clock->nowLocal();

    QHash<QString, QString> finalFilterIds;
    // This has to run before planImages(), which translates the archive's filter ids through the
    // map filled here.
    const QList<ImageFilter> filters = planFilters(unpacked.manifest, replace, now, finalFilterIds);
    const ImportPlan plan = planImages(unpacked.manifest, *unpacked.archive, replace, folder, nowMicros, now,
                                       finalFilterIds);

    auto extractJob = [archive = unpacked.archive, extractions = plan.extractions, folder] {
        // The check comes before the first extraction, so an import it rejects has not written any
        // image file.
        ImageArchiveUnpacker::checkRoom(*archive, extractions, folder);
        return ImageArchiveUnpacker::extract(*archive, extractions);
    };
    const QStringList written = co_await m_worker.run(std::move(extractJob));
    try {
        store(filters, plan, replace);
    } catch (...) {
        // The records failed after the files were written, so the files are cleared up here and
        // the caller still gets the original error. The cleanup is a plain call because co_await
        // is not allowed inside a handler.
        removeUnusedFiles(written);
        throw;
    }
}

void ImageExportImportService::removeUnusedFiles(const QStringList &paths) const
{
    // A replace whose old library could not be written back either may have kept cards of this
    // import; their files stay, so that no card is left without its image.
    QSet<QString> used;
    for (const ImageCard &card : m_images->getAll())
        used.insert(card.imagePath());
    for (const QString &path : paths) {
        if (!used.contains(path))
            QFile::remove(path);
    }
}

QList<ImageFilter> ImageExportImportService::planFilters(const ImageManifest &manifest, bool replace,
                                                         const QDateTime &now, QHash<QString, QString> &finalIds)
{
    // On replace the lookup starts empty, so names are matched only within the archive; on append
    // the library's filters are matched first.
    LabelNameLookup lookup;
    if (!replace) {
        for (const ImageFilter &filter : m_images->getFilters())
            lookup.add(filter.id(), filter.name());
    }
    QSet<QString> usedIds;
    QList<ImageFilter> created;
    for (const ImageExportFilter &imported : manifest.filters) {
        if (const auto existing = lookup.find(imported.name)) {
            finalIds.insert(imported.id, *existing);
            continue;
        }
        QString id = replace && isSafeId(imported.id) ? imported.id : nextId();
        // Two archive filters may carry the same id under different names; the later one gets a
        // fresh id.
        while (usedIds.contains(id))
            id = nextId();
        // Append stamps new filters with the import time. Replace keeps the archive's dates, with
        // a missing update date falling back to the creation date and a missing creation date to
        // now.
        const QDateTime createdAt = replace ? imported.createdAt.value_or(now) : now;
        const QDateTime updatedAt = replace ? imported.updatedAt.value_or(createdAt) : now;
        created.append(ImageFilter(id, imported.name, imported.colorValue, createdAt, updatedAt));
        usedIds.insert(id);
        // Adding the new filter to the lookup makes a later archive filter of the same name map to
        // it instead of creating a second one.
        lookup.add(id, imported.name);
        finalIds.insert(imported.id, id);
    }
    return created;
}

ImageExportImportService::ImportPlan
ImageExportImportService::planImages(const ImageManifest &manifest, const ZipArchiveReader &archive, bool replace,
                                     const QString &folder, qint64 version, const QDateTime &now,
                                     const QHash<QString, QString> &finalFilterIds)
{
    // Empty on replace, since the old titles are about to go; repeated titles within the archive
    // are still numbered.
    QSet<QString> titlesInUse;
    if (!replace) {
        for (const ImageCard &card : m_images->getAll())
            titlesInUse.insert(normalizeLabelName(card.title()));
    }
    const auto targetFor = [&](const QString &id, const QString &extension) {
        return QDir::toNativeSeparators(QDir(folder).filePath(storedImageFileName(id, extension, version)));
    };

    ImportPlan plan;
    // Both compared case-folded: ids that differ only in case would name one file where case is ignored.
    const QSet<QString> namesOnDisk = foldedNamesIn(folder);
    QSet<QString> usedIds;
    for (const ImageExportCard &imported : manifest.images) {
        if (imported.fileName.isEmpty())
            continue;
        // The archive's file name serves only to find the entry and its extension. The target name
        // is built from the id, the extension and the version.
        const auto entry = archive.find(filesFolder + imported.fileName);
        if (!entry || entry->size == 0)
            continue;
        const QString extension = resolveExtensionFromName(imported.fileName);
        if (!isSupportedType(extension)) {
            AppLogger::warn(LogChannel::storage, QStringLiteral("import image skipped (unsupported type): ") + extension);
            continue;
        }
        // Files are only ever created under new names: an id whose file exists is not reused.
        QString id = replace && isSafeId(imported.id) ? imported.id : nextId();
        // The two tests cover different clashes: `usedIds` knows the images planned in this run,
        // `namesOnDisk` the files present before it. If "Abc" is planned, a following "abc" gets a
        // new id.
        while (usedIds.contains(id.toCaseFolded()) ||
               namesOnDisk.contains(storedImageFileName(id, extension, version).toCaseFolded()))
            id = nextId();
        const QString path = targetFor(id, extension);
        if (!isInside(folder, path))
            continue;
        usedIds.insert(id.toCaseFolded());

        QStringList filterIds;
        for (const QString &filterId : imported.filterIds) {
            // A filter id that the manifest does not define is dropped, so the card links only to
            // filters that were planned or matched.
            const auto found = finalFilterIds.constFind(filterId);
            if (found != finalFilterIds.cend())
                filterIds.append(*found);
        }
        const QDateTime createdAt = imported.createdAt.value_or(now);
        const QDateTime updatedAt = imported.updatedAt.value_or(createdAt);
        // The title is claimed only here, after every skip, so an image left out does not use up a
        // name. Unlike filters, images keep the archive's dates on append too.
        plan.cards.append(ImageCard(id, ensureUniqueTitle(imported.title, titlesInUse), imported.description, path,
                                    filterIds, createdAt, updatedAt));
        plan.extractions.append(ImageExtraction{*entry, path});
    }
    return plan;
}

void ImageExportImportService::store(const QList<ImageFilter> &filters, const ImportPlan &plan, bool replace)
{
    if (replace) {
        m_images->replaceAll(filters, plan.cards);
        return;
    }
    // Filters go first, so that the ids the cards carry are stored before the cards themselves.
    for (const ImageFilter &filter : filters)
        m_images->putFilter(filter);
    m_images->putImages(plan.cards);
}

} // namespace quorvel
