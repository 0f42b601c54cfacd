/*
 * Carries out image file operations on the local disk and turns failed folder creation, reads and
 * writes into FileSystemError. Copies and writes share one path: open a QSaveFile, write to it,
 * then commit. Until the commit succeeds the target keeps its old content, and an exception on the
 * way discards the temporary file.
 */
#include "core/features/images/data/LocalImageFileSystem.h"

#include "core/common/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quorvel {

namespace {

// Copying in chunks keeps memory use bounded however large the image is.
constexpr qint64 copyChunkSize = 64 * 1024;

[[noreturn]] void fail(const QString &what, const QFileDevice &file, const QString &path)
{
    throw FileSystemError(what + QStringLiteral(": ") + file.errorString(), path);
}

void openForSaving(QSaveFile &target)
{
    if (!target.open(QIODevice::WriteOnly))
        fail(QStringLiteral("Cannot create the image file"), target, target.fileName());
}

void writeAll(QSaveFile &target, const char *data, qint64 size)
{
    // A short write counts as a failure, otherwise a truncated image could be committed.
    if (target.write(data, size) != size)
        fail(QStringLiteral("Cannot write the image file"), target, target.fileName());
}

void commit(QSaveFile &target)
{
    if (!target.commit())
        fail(QStringLiteral("Cannot save the image file"), target, target.fileName());
}

} // namespace

void LocalImageFileSystem::makeFolder(const QString &path)
{
    // mkpath also succeeds when the folder already exists, so this can run before every store.
    if (!QDir().mkpath(path))
        throw FileSystemError(QStringLiteral("Cannot create the images folder"), path);
}

void LocalImageFileSystem::copyFile(const QString &source, const QString &target)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Cannot read the image file"), input, source);
    QSaveFile output(target);
    openForSaving(output);
    for (;;) {
        const QByteArray chunk = input.read(copyChunkSize);
        if (chunk.isEmpty()) {
            // read returns an empty array both at the end of the file and on an error; only the
            // error state tells them apart.
            if (input.error() != QFileDevice::NoError)
                fail(QStringLiteral("Cannot read the image file"), input, source);
            break;
        }
        writeAll(output, chunk.constData(), chunk.size());
    }
    commit(output);
}

void LocalImageFileSystem::writeFile(const QString &target, const QByteArray &bytes)
{
    QSaveFile output(target);
    openForSaving(output);
    writeAll(output, bytes.constData(), bytes.size());
    commit(output);
}

bool LocalImageFileSystem::exists(const QString &path) const
{
    return QFileInfo::exists(path);
}

bool LocalImageFileSystem::removeFile(const QString &path)
{
    return QFile::remove(path);
}

} // namespace quorvel
