/*
 * Picks the folder for downloaded installers, checks files against a digest and removes leftovers.
 * The checking and deleting run through QtConcurrent on a pool thread, and the coroutines await
 * the future, so the calling thread stays free. The workers get copies of the path and names
 * instead of reading this object.
 */
#include "core/services/update/UpdateDownloadsFolder.h"

#include "core/platform/UpdatePlatform.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <functional>

namespace quorvel {
namespace {

QString joinAll(const QString &base, std::initializer_list<QString> parts)
{
    QString path = base;
    for (const QString &part : parts)
        path = platform::joinNativePath(path, part);
    return path;
}

bool fileMatchesDigest(const QString &filePath, const QString &expected)
{
    QFile file(filePath);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Reads the file in pieces, so a large installer is not loaded into memory whole. A read error
    // counts as a mismatch.
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError)
        return false;
    // toHex yields lower-case digits, so only the expected value needs folding.
    return QString::fromLatin1(hash.result().toHex()) == expected.toLower();
}

void deleteFilesIn(const QString &folder, const std::function<bool(const QString &name)> &shouldDelete)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // Links are left alone and subfolders are not entered. The result of remove is dropped, so
        // a file still in use stays and the loop goes on.
        if (entry.isFile() && !entry.isSymLink() && shouldDelete(entry.fileName()))
            QFile::remove(entry.absoluteFilePath());
    }
}

bool isDownloadLeftover(const QString &name)
{
    const QString lower = name.toLower();
    // "Ferl-Setup-2.exe" is folded to "ferl-setup-2.exe" and matches, while "tool.exe" does not.
    // For .msix and .part the ending alone decides, whatever the name before it.
    return (lower.startsWith(QLatin1String("ferl-setup")) && lower.endsWith(QLatin1String(".exe")))
           || lower.endsWith(QLatin1String(".msix")) || lower.endsWith(QLatin1String(".part"));
}

} // namespace

UpdateDownloadsFolder::UpdateDownloadsFolder(QString path) : m_path(std::move(path)) {}

QString UpdateDownloadsFolder::resolvePath(bool fromMsixPackage)
{
    const QString userProfile = qEnvironmentVariable("USERPROFILE");
    // An MSIX installation without USERPROFILE falls through to the same choices as the others.
    if (fromMsixPackage && !userProfile.isEmpty())
        return joinAll(userProfile, {QStringLiteral("Downloads"), QStringLiteral("Ferl")});
    const QString localAppData = qEnvironmentVariable("LOCALAPPDATA");
    if (!localAppData.isEmpty())
        return joinAll(localAppData, {QStringLiteral("Ferl"), QStringLiteral("updates")});
#ifndef Q_OS_WIN
    // The shared temporary folder of other systems is writable by every user, so an installer
    // waiting there could be swapped by someone else; the user's own folder comes first.
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty())
        return joinAll(home, {QStringLiteral(".ferl"), QStringLiteral("updates")});
#endif
    return joinAll(QDir::toNativeSeparators(QDir::tempPath()), {QStringLiteral("FerlUpdates")});
}

QString UpdateDownloadsFolder::installerPath(const QString &assetName) const
{
    return platform::joinNativePath(m_path, assetName);
}

QCoro::Task<bool> UpdateDownloadsFolder::matchesChecksum(QString filePath, std::optional<QString> expected) const
{
    // Without an expected digest nothing can be verified, so the answer is false and the file is
    // not even opened.
    if (!expected)
        co_return false;
    // Named locals, not temporaries, inside co_await: GCC 12 destroys such temporaries twice.
    const QString digest = *expected;
    QFuture<bool> work = QtConcurrent::run([filePath, digest]() { return fileMatchesDigest(filePath, digest); });
    const bool matches = co_await work;
    co_return matches;
}

QCoro::Task<void> UpdateDownloadsFolder::deleteDownloadsExcept(std::optional<QString> keep) const
{
    QFuture<void> work = QtConcurrent::run([folder = m_path, keep]() {
        // An empty keep differs from every name, so then each leftover goes. The comparison with
        // keep is case sensitive, unlike the leftover test, so keep must be spelled as on disk.
        deleteFilesIn(folder, [&keep](const QString &name) { return isDownloadLeftover(name) && name != keep; });
    });
    co_await work;
}

QCoro::Task<void> UpdateDownloadsFolder::cleanupPartialDownloads() const
{
    QFuture<void> work = QtConcurrent::run([folder = m_path]() {
        deleteFilesIn(folder, [](const QString &name) { return name.endsWith(QLatin1String(".part")); });
    });
    co_await work;
}

} // namespace quorvel
