#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quorvel {

// The folder that holds downloaded installers, and the file operations the update flow runs on
// it. Each operation works on a worker thread and ignores failures of single files.
class UpdateDownloadsFolder
{
public:
    explicit UpdateDownloadsFolder(QString path);

    // <USERPROFILE>/Downloads/Ferl for an MSIX installation, else <LOCALAPPDATA>/Ferl/updates,
    // else (outside Windows) <HOME>/.ferl/updates, else <temp>/FerlUpdates.
    [[nodiscard]] static QString resolvePath(bool fromMsixPackage);

    [[nodiscard]] const QString &path() const noexcept { return m_path; }
    [[nodiscard]] QString installerPath(const QString &assetName) const;

    // True when the file exists and its SHA-256 equals expected (any letter case).
    QCoro::Task<bool> matchesChecksum(QString filePath, std::optional<QString> expected) const;

    // Deletes installers ("ferl-setup*.exe", "*.msix") and partial downloads ("*.part") except
    // the file named keep.
    QCoro::Task<void> deleteDownloadsExcept(std::optional<QString> keep) const;

    // Deletes the ".part" files a crash or an aborted download left behind.
    QCoro::Task<void> cleanupPartialDownloads() const;

private:
    QString m_path;
};

} // namespace quorvel
