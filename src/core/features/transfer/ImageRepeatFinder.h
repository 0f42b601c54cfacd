#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace quorvel {

class ZipArchiveReader;
struct ImageManifest;

// Finds the images of an archive whose file the library already holds, byte for byte. Only entries
// as large as some library file are read and compared, and each library file is read at most once.
// Runs on the background worker.
class ImageRepeatFinder
{
public:
    explicit ImageRepeatFinder(const QStringList &libraryFiles);

    // The manifest file names (below "files/") of the images already in the library. An entry that
    // cannot be read counts as new; the import reports it.
    [[nodiscard]] QSet<QString> find(const ImageManifest &manifest, ZipArchiveReader &archive);

private:
    [[nodiscard]] bool isInLibrary(const QByteArray &bytes);
    [[nodiscard]] QByteArray digestOf(const QString &libraryFile);

    QHash<qint64, QStringList> m_filesBySize;
    QHash<QString, QByteArray> m_digests;
};

} // namespace quorvel
