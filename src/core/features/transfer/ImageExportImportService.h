#pragma once

#include "core/common/BackgroundWorker.h"
#include "core/common/Clock.h"
#include "core/features/transfer/ImageImportPreview.h"
#include "core/features/transfer/PreparedImport.h"
#include "core/features/transfer/archive/ArchiveLimits.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace quorvel {

class ImageFilter;
class ImageRepository;
class ZipArchiveReader;
struct ImageManifest;
struct UnpackedImageZip;

// The archive stays open from the preview to the import, so the import reads the entries of the
// file that was previewed. An import reads its entries once: give each preview to one import.
using PreparedImageImport = PreparedImport<ImageImportPreview, UnpackedImageZip>;

// Moves the image library (cards, their files and their filters) out as one ZIP archive with
// the files under "files/" and the manifest "images.json", and back in. Archive encoding, decoding
// and the writing of imported image files run on the background worker; repository calls run on
// the calling thread. An import reads the archive within `limits` and never lets a name from the
// archive become part of a file path.
class ImageExportImportService
{
public:
    using FolderResolver = std::function<QString()>;

    ImageExportImportService(std::shared_ptr<ImageRepository> images, FolderResolver imagesDir,
                             std::shared_ptr<const Clock> clock, BackgroundWorker worker = BackgroundWorker(),
                             ArchiveLimits limits = ArchiveLimits());

    // Cards whose file has gone are left out with a warning; the archive replaces an existing file.
    QCoro::Task<void> exportZip(QString path);
    // The preview also finds the images whose file the library already holds.
    QCoro::Task<PreparedImageImport> previewZip(QString path);
    // Append adds the images under new ids (duplicate titles get " (2)", " (3)"…) and links filters
    // by normalised name, and with `skipDuplicates` leaves out the images the preview found in the
    // library; replace makes them the whole collection, keeping ids that are safe. When the import
    // fails, the files it wrote are removed again, but for any a stored card still uses.
    QCoro::Task<void> importZip(PreparedImageImport prepared, bool replace, bool skipDuplicates = false);

private:
    struct ImportPlan;

    // Strictly increasing within a run: microseconds now (at least one above the last), then the
    // counter, without a separator.
    [[nodiscard]] QString nextId();
    [[nodiscard]] QList<ImageFilter> planFilters(const ImageManifest &manifest, bool replace, const QDateTime &now,
                                                 QHash<QString, QString> &finalIds);
    // `version` goes into every new file name, so that no import ever writes over an existing file;
    // names are compared without regard to letter case, as Windows does.
    [[nodiscard]] ImportPlan planImages(const ImageManifest &manifest, const ZipArchiveReader &archive, bool replace,
                                        const QString &folder, qint64 version, const QDateTime &now,
                                        const QHash<QString, QString> &finalFilterIds);
    void store(const QList<ImageFilter> &filters, const ImportPlan &plan, bool replace);
    // Removes the files of a failed import that no stored card refers to.
    void removeUnusedFiles(const QStringList &paths) const;

    std::shared_ptr<ImageRepository> m_images;
    FolderResolver m_imagesDir;
    std::shared_ptr<const Clock> m_clock;
    BackgroundWorker m_worker;
    ArchiveLimits m_limits;
    qint64 m_idCounter = 0;
    qint64 m_lastIdMicros = 0;
};

} // namespace quorvel
