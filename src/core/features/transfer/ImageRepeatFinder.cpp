/*
 * Finds manifest images whose bytes equal a library file, with the cheapest test first. The
 * constructor groups the library files by size, and find() reads an archive entry only if its size
 * has a group. Its SHA-256 digest is then compared with those of that group, which are computed on
 * demand and kept for later entries.
 */
#include "core/features/transfer/ImageRepeatFinder.h"

#include "core/common/Errors.h"
#include "core/features/transfer/archive/ImageManifest.h"
#include "core/features/transfer/archive/ZipArchiveReader.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace quorvel {

namespace {

const QString filesFolder = QStringLiteral("files/");

QByteArray digest(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

ImageRepeatFinder::ImageRepeatFinder(const QStringList &libraryFiles)
{
    for (const QString &path : libraryFiles) {
        const QFileInfo file(path);
        // Missing and empty files are left out here, so they can never be candidates.
        if (file.isFile() && file.size() > 0)
            m_filesBySize[file.size()].append(path);
    }
}

QSet<QString> ImageRepeatFinder::find(const ImageManifest &manifest, ZipArchiveReader &archive)
{
    QSet<QString> repeated;
    if (m_filesBySize.isEmpty())
        return repeated;
    for (const ImageExportCard &image : manifest.images) {
        if (image.fileName.isEmpty() || repeated.contains(image.fileName))
            continue;
        const auto entry = archive.find(filesFolder + image.fileName);
        if (!entry || !m_filesBySize.contains(entry->size))
            continue;
        try {
            if (isInLibrary(archive.read(*entry)))
                repeated.insert(image.fileName);
        } catch (const FormatError &) {
        }
    }
    return repeated;
}

bool ImageRepeatFinder::isInLibrary(const QByteArray &bytes)
{
    const QByteArray wanted = digest(bytes);
    const QStringList candidates = m_filesBySize.value(bytes.size());
    // The search stops at the first match, so the remaining candidates are not hashed until
    // another entry needs them.
    return std::any_of(candidates.cbegin(), candidates.cend(),
                       [&](const QString &path) { return digestOf(path) == wanted; });
}

QByteArray ImageRepeatFinder::digestOf(const QString &libraryFile)
{
    const auto known = m_digests.constFind(libraryFile);
    if (known != m_digests.cend())
        return *known;
    QFile file(libraryFile);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A file that cannot be read matches nothing.
    const QByteArray result = file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
    // A failed read is remembered as well and not tried again. Its empty result cannot equal a
    // SHA-256 digest, which has 32 bytes.
    m_digests.insert(libraryFile, result);
    return result;
}

} // namespace quorvel
