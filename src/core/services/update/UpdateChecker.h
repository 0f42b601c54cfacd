#pragma once

#include "core/services/update/AsyncGate.h"
#include "core/services/update/ReleaseSignature.h"
#include "core/services/update/UpdateDownloadSink.h"
#include "core/services/update/UpdateHttpClient.h"
#include "core/services/update/UpdateInfo.h"
#include "core/services/update/UpdateResults.h"
#include "core/services/update/UpdateSecurityContext.h"
#include "core/services/update/UpdateTypes.h"

#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

namespace quorvel {

struct ReleaseAsset;

struct UpdateCheckerOptions
{
    UpdateHttpLimits checkLimits{std::chrono::seconds(12), std::chrono::seconds(12), std::chrono::seconds(12), false};
    // The body limit of a download is the longest wait for its next chunk.
    UpdateHttpLimits downloadLimits{std::chrono::seconds(15), std::chrono::seconds(60), std::chrono::seconds(30),
                                    true};
    QStringList trustedKeys = builtInReleasePublicKeys();
    // The extra certificate authority file; unset reads FERL_CA_CERT_PATH.
    std::function<QString()> caCertPath;
};

// Asks the update server for the latest release, decides whether it is newer than the running
// version, picks its installer, has the release signature verified, and downloads the installer
// against the signed digest. Status and info are change-notifying; nothing here throws outward.
class UpdateChecker : public QObject
{
    Q_OBJECT

public:
    using ProgressCallback = UpdateDownloadSink::ProgressCallback;

    UpdateChecker(QStringList bases, QString installId, UpdateCheckerOptions options = {},
                  QObject *parent = nullptr);
    UpdateChecker(const QString &primaryBase, const QStringList &fallbackBases, QString installId,
                  UpdateCheckerOptions options = {}, QObject *parent = nullptr);

    // A given key is trimmed and kept (empty means none); an absent one keeps the stored key.
    // Callers arriving while a check runs share that check. Never fails.
    QCoro::Task<void> check(QString currentVersion, std::optional<QString> key = std::nullopt);

    [[nodiscard]] UpdateStatus status() const noexcept { return m_status; }
    [[nodiscard]] const std::optional<UpdateInfo> &info() const noexcept { return m_info; }
    [[nodiscard]] UpdateCheckError lastError() const noexcept { return m_lastError; }
    [[nodiscard]] const QString &activeBase() const noexcept { return m_activeBase; }
    // False for a build made without a server address and run without FERL_UPDATES_URL: such a
    // check never asks anyone.
    [[nodiscard]] bool hasServer() const noexcept { return !m_bases.isEmpty(); }

    // Fetches the installer of info to targetPath through "<target>.part"; the file gets its
    // name only when its SHA-256 equals info.sha256. One download at a time.
    QCoro::Task<UpdateDownloadResult> downloadUpdate(UpdateInfo info, QString targetPath,
                                                     ProgressCallback onProgress = {});

    // After this, status and info no longer change.
    void dispose();

Q_SIGNALS:
    void statusChanged(quorvel::UpdateStatus status);
    void infoChanged();

private:
    QCoro::Task<void> runCheck(QString currentVersion);
    QCoro::Task<QJsonValue> fetchLatest();
    QCoro::Task<QJsonValue> fetchJson(QString base);
    QCoro::Task<UpdateDownloadResult> downloadFile(UpdateInfo info, QString targetPath, ProgressCallback onProgress);

    [[nodiscard]] UpdateInfo evaluate(const QJsonValue &answer, const QString &currentVersion) const;
    void applySignature(const QJsonObject &answer, const QString &versionText, bool hasUpdate,
                        ReleaseAsset &asset) const;
    void reportCheckFailure(const std::exception_ptr &failure);
    [[nodiscard]] UpdateDownloadResult finishDownload(int status, UpdateDownloadSink &sink, const QString &target,
                                                      const QString &expectedDigest) const;

    [[nodiscard]] bool shouldSendKey(const QUrl &url) const;
    [[nodiscard]] QString userAgent() const;
    [[nodiscard]] UpdateHttpRequest request(const QUrl &url, const QByteArray &accept, bool withInstallId,
                                            const UpdateHttpLimits &limits) const;
    void setStatus(UpdateStatus status);
    void setInfo(const UpdateInfo &info);

    QStringList m_bases;
    QString m_activeBase;
    QString m_installId;
    std::optional<QString> m_key;
    QString m_version;
    UpdateStatus m_status = UpdateStatus::idle;
    std::optional<UpdateInfo> m_info;
    UpdateCheckError m_lastError = UpdateCheckError::none;
    AsyncGate m_checkGate;
    bool m_downloadRunning = false;
    bool m_disposed = false;
    UpdateCheckerOptions m_options;
    QNetworkAccessManager m_network;
    UpdateSecurityContext m_security;
    UpdateHttpClient m_http;
};

} // namespace quorvel
