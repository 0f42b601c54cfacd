/*
 * Runs the update check and the installer download as coroutines on one object. A check asks each
 * server address in turn, evaluates the first decoded answer, has its signature verified and then
 * publishes info and status. The download takes that info, streams into a ".part" file and renames
 * it once the digest matches. Both build their requests through one helper and share the stored
 * key and the address last tried, so a check normally comes before a download. Failures travel as
 * exceptions inside and end as an error status or a result value.
 */
#include "core/services/update/UpdateChecker.h"

#include "core/common/Errors.h"
#include "core/logging/AppLogger.h"
#include "core/services/update/ReleaseAsset.h"
#include "core/services/update/UpdateCheckFailure.h"
#include "core/services/update/UpdateNetworkErrors.h"
#include "core/services/update/VersionUtils.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

namespace quorvel {
namespace {

QString latestUrl(const QString &base)
{
    return base.endsWith(u'/') ? base + QStringLiteral("latest") : base + QStringLiteral("/latest");
}

// Removes a single letter, so "v1.2.0" becomes "1.2.0" but "vv1" becomes "v1". The manifest
// version is compared exactly, which is why the prefix has to go first.
QString withoutLeadingV(const QString &version)
{
    return version.startsWith(u'v') || version.startsWith(u'V') ? version.mid(1) : version;
}

QJsonValue decodeJson(const QByteArray &body)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(body);
    // Bad bytes would otherwise be replaced silently and could reach the JSON strings. FormatError
    // makes classifyCheckFailure report invalidResponse.
    if (decoder.hasError())
        throw FormatError(QStringLiteral("latest: the answer is not valid UTF-8"));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw FormatError(QStringLiteral("latest: malformed JSON: ") + error.errorString());
    // A top-level array is passed on as it is; evaluate refuses it as not being an object.
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

// Rethrows the stored exception to sort it by type. The specific handlers must stay ahead of
// std::exception, or their cases would be reported as unknown.
UpdateDownloadResult classifyDownloadFailure(const std::exception_ptr &failure)
{
    using Kind = UpdateTransportError::Kind;
    try {
        std::rethrow_exception(failure);
    } catch (const UpdateTransportError &error) {
        switch (error.kind()) {
        case Kind::tls:
            AppLogger::warn(LogChannel::download, QStringLiteral("download failed: tls handshake"), error.message());
            logTlsHint();
            return UpdateDownloadResult::failure(UpdateDownloadError::tls);
        case Kind::socket:
            AppLogger::info(LogChannel::download, QStringLiteral("download failed: no network"));
            return UpdateDownloadResult::failure(UpdateDownloadError::network);
        // A closed connection gives the same result as a missing network and differs in the log
        // text alone. A timeout has its own result here, whereas classifyCheckFailure counts it as
        // network.
        case Kind::protocol:
            AppLogger::info(LogChannel::download, QStringLiteral("download failed: connection closed"));
            return UpdateDownloadResult::failure(UpdateDownloadError::network);
        case Kind::timeout:
            AppLogger::info(LogChannel::download, QStringLiteral("download failed: timeout"));
            return UpdateDownloadResult::failure(UpdateDownloadError::timeout);
        // Leaves the switch, not the function: the warning below is logged and control reaches the
        // shared unknown result at the end.
        case Kind::other: break;
        }
        AppLogger::warn(LogChannel::download, QStringLiteral("download failed: unknown"), error.message());
    } catch (const FileSystemError &error) {
        AppLogger::warn(LogChannel::download, QStringLiteral("download failed: filesystem"), error.message());
        return UpdateDownloadResult::failure(UpdateDownloadError::io);
    } catch (const std::exception &error) {
        AppLogger::warn(LogChannel::download, QStringLiteral("download failed: unknown"), describeException(error));
    } catch (...) {
        AppLogger::warn(LogChannel::download, QStringLiteral("download failed: unknown"));
    }
    return UpdateDownloadResult::failure(UpdateDownloadError::unknown);
}

} // namespace

// Members are initialised in declaration order, so m_options is filled before m_security reads
// caCertPath, and m_http comes last because it needs m_network and m_security. The options
// parameter has been moved from by then, hence the reads from m_options.
UpdateChecker::UpdateChecker(QStringList bases, QString installId, UpdateCheckerOptions options, QObject *parent)
    : QObject(parent),
      m_bases(std::move(bases)),
      m_installId(std::move(installId)),
      m_options(std::move(options)),
      m_security(m_options.caCertPath ? UpdateSecurityContext(m_options.caCertPath) : UpdateSecurityContext()),
      m_http(m_network, m_security)
{
    // If every address is blank the list ends up empty, hasServer() is false and runCheck stops at
    // idle without a request.
    m_bases.removeIf([](const QString &base) { return base.trimmed().isEmpty(); });
}

// The primary address goes first and is therefore tried before the fallbacks; a blank one is
// dropped by the constructor this delegates to.
UpdateChecker::UpdateChecker(const QString &primaryBase, const QStringList &fallbackBases, QString installId,
                             UpdateCheckerOptions options, QObject *parent)
    : UpdateChecker(QStringList{primaryBase} + fallbackBases, std::move(installId), std::move(options), parent)
{
}

void UpdateChecker::dispose()
{
    // Cancels nothing: a running check or download continues, and setStatus, setInfo and
    // reportCheckFailure look at the flag when they are reached.
    m_disposed = true;
}

void UpdateChecker::setStatus(UpdateStatus status)
{
    if (m_disposed || m_status == status)
        return;
    // Stored before the signal, so a slot that calls status() sees the new value. An unchanged
    // status emits nothing.
    m_status = status;
    Q_EMIT statusChanged(status);
}

void UpdateChecker::setInfo(const UpdateInfo &info)
{
    if (m_disposed)
        return;
    // Unlike setStatus there is no comparison, so every successful check emits infoChanged, even
    // with equal contents.
    m_info = info;
    Q_EMIT infoChanged();
}

QString UpdateChecker::userAgent() const
{
    // m_version stays empty until the first runCheck, so a download started before it uses the
    // fallback name.
    return m_version.isEmpty() ? QStringLiteral("ferl-update-checker") : QStringLiteral("ferl/") + m_version;
}

// The key belongs to the update server: it goes only where the base in use points.
bool UpdateChecker::shouldSendKey(const QUrl &url) const
{
    const QUrl base(m_activeBase);
    // fetchLatest sets m_activeBase before each attempt and it keeps the last address tried, so a
    // later download is judged against that same address. Before any check it is empty and the
    // answer is no.
    return !m_activeBase.isEmpty() && url.scheme().compare(base.scheme(), Qt::CaseInsensitive) == 0
           && url.host().compare(base.host(), Qt::CaseInsensitive) == 0;
}

UpdateHttpRequest UpdateChecker::request(const QUrl &url, const QByteArray &accept, bool withInstallId,
                                         const UpdateHttpLimits &limits) const
{
    UpdateHttpRequest request;
    request.url = url;
    request.accept = accept;
    request.userAgent = userAgent();
    if (m_key)
        request.privateHeaders.append({QByteArrayLiteral("authorization"), QByteArrayLiteral("Bearer ") + m_key->toUtf8()});
    if (withInstallId && !m_installId.isEmpty())
        request.privateHeaders.append({QByteArrayLiteral("X-Install-Id"), m_installId.toUtf8()});
    // The key and install id are attached above whatever the URL is; this callback decides per
    // target. It captures this and reads m_activeBase when called, so the checker must outlive the
    // request.
    request.mayCarryPrivateHeaders = [this](const QUrl &target) { return shouldSendKey(target); };
    request.limits = limits;
    return request;
}

QCoro::Task<void> UpdateChecker::check(QString currentVersion, std::optional<QString> key)
{
    // Runs before the gate, so even a caller that joins a running check replaces the stored key. "
    // abc " is kept as "abc", and a blank key clears it.
    if (key) {
        const QString trimmed = key->trimmed();
        m_key = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    }
    // A joining caller returns once the running check is done; its own currentVersion is not used.
    if (m_checkGate.isBusy()) {
        co_await m_checkGate.waitUntilReleased();
        co_return;
    }
    // Entered before the first suspension, so a later caller finds the gate busy. runCheck catches
    // what fetching and evaluating throw, so the gate is left after a failed check too.
    m_checkGate.enter();
    co_await runCheck(std::move(currentVersion));
    m_checkGate.leave();
}

QCoro::Task<void> UpdateChecker::runCheck(QString currentVersion)
{
    // Set before any request is built, because userAgent() reads it.
    m_version = normalizeVersion(currentVersion);
    AppLogger::info(LogChannel::update, QStringLiteral("start check: current=") + currentVersion
                                            + QStringLiteral(" key=") + (m_key ? QStringLiteral("set") : QStringLiteral("none")));
    setStatus(UpdateStatus::checking);
    if (m_bases.isEmpty()) {
        AppLogger::info(LogChannel::update, QStringLiteral("no update server configured"));
        m_lastError = UpdateCheckError::none;
        setStatus(UpdateStatus::idle);
        co_return;
    }

    // Carries the exception out of the handler; classifyCheckFailure later rethrows it to find its
    // type.
    std::exception_ptr failure;
    try {
        const QJsonValue answer = co_await fetchLatest();
        // Throws before anything is stored, so a failed check leaves the previous info in place.
        // Below, error and info are set before the status, so a statusChanged slot already sees
        // the matching info.
        const UpdateInfo info = evaluate(answer, currentVersion);
        m_lastError = UpdateCheckError::none;
        setInfo(info);
        setStatus(info.hasUpdate ? UpdateStatus::updateAvailable : UpdateStatus::upToDate);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        reportCheckFailure(failure);
}

void UpdateChecker::reportCheckFailure(const std::exception_ptr &failure)
{
    const auto [error, text] = classifyCheckFailure(failure);
    if (m_disposed)
        return;
    // Recorded even on the quiet path without a key, where lastError() names the failure although
    // the status goes back to idle.
    m_lastError = error;
    if (!m_key) {
        // Builds without a key cannot reach the server anyway; that is not worth a report.
        setStatus(UpdateStatus::idle);
        return;
    }
    if (error == UpdateCheckError::network)
        AppLogger::info(LogChannel::update, QStringLiteral("check failed: no network (") + text + u')');
    else
        AppLogger::warn(LogChannel::update,
                        QStringLiteral("check failed: UpdateCheckError.") + updateCheckErrorName(error), text);
    setStatus(UpdateStatus::error);
}

// Transport errors, a status other than 200 and undecodable JSON all move on to the next address.
// An answer that decodes but is refused by evaluate does not, since evaluation starts after this
// has returned.
QCoro::Task<QJsonValue> UpdateChecker::fetchLatest()
{
    std::exception_ptr lastFailure;
    const QStringList bases = m_bases;
    for (const QString &base : bases) {
        // Must precede fetchJson: shouldSendKey compares with this address, so a stale value would
        // withhold the key from a fallback server on another host.
        m_activeBase = base;
        try {
            QJsonValue answer = co_await fetchJson(base);
            co_return answer;
        } catch (const std::exception &error) {
            lastFailure = std::current_exception();
            AppLogger::info(LogChannel::update,
                            QStringLiteral("address ") + base + QStringLiteral(" failed: ") + describeException(error));
        }
    }
    // Reports the failure of the last address; earlier ones are just logged. The pointer is not
    // null here because runCheck returns early for an empty list, and rethrowing a null pointer
    // would be undefined behaviour.
    std::rethrow_exception(lastFailure);
}

QCoro::Task<QJsonValue> UpdateChecker::fetchJson(QString base)
{
    // Named locals, not temporaries, inside co_await: GCC 12 destroys such temporaries twice.
    const QUrl url(latestUrl(base));
    UpdateHttpResponse response;
    try {
        UpdateHttpRequest latest = request(url, QByteArrayLiteral("application/json"), true, m_options.checkLimits);
        response = co_await m_http.get(std::move(latest));
    } catch (const UpdateTransportError &error) {
        if (error.kind() == UpdateTransportError::Kind::tls) {
            AppLogger::warn(LogChannel::network, QStringLiteral("tls handshake failed for ") + url.toString(),
                            error.message());
            logTlsHint();
        }
        // The original exception goes on to fetchLatest, which notes it and tries the next
        // address.
        throw;
    }
    // classifyCheckFailure later turns 401 and 403 into unauthorized and other codes into a server
    // error.
    if (response.status != 200)
        throw UpdateHttpStatusError(response.status);
    co_return decodeJson(response.body);
}

UpdateInfo UpdateChecker::evaluate(const QJsonValue &answer, const QString &currentVersion) const
{
    if (!answer.isObject())
        throw FormatError(QStringLiteral("latest: not an object"));
    const QJsonObject object = answer.toObject();
    // Both forms are needed: the normalized one for comparing versions, the server's own text for
    // matching the signed manifest.
    const QString versionText = jsonTextForm(object.value(QStringLiteral("version")));
    const QString latest = normalizeVersion(versionText);
    const QString current = normalizeVersion(currentVersion);
    if (latest.isEmpty() || current.isEmpty())
        throw FormatError(QStringLiteral("version parse failed: latest=\"") + latest + QStringLiteral("\" current=\"")
                          + current + u'"');

    const bool hasUpdate = compareVersions(current, latest) < 0;
    // Without a suitable file there is no digest to verify, so applySignature is skipped. A newer
    // version is still reported, but without a URL, and downloadUpdate then answers missingAsset.
    std::optional<ReleaseAsset> asset = resolveReleaseAsset(object.value(QStringLiteral("files")));
    if (asset)
        applySignature(object, versionText, hasUpdate, *asset);
    else if (hasUpdate)
        AppLogger::warn(LogChannel::update,
                        QStringLiteral("update ") + latest + QStringLiteral(" available but no suitable file in release"));

    AppLogger::info(LogChannel::update, QStringLiteral("latest=") + latest + QStringLiteral(" current=") + current
                                            + QStringLiteral(" update=")
                                            + (hasUpdate ? QStringLiteral("true") : QStringLiteral("false"))
                                            + QStringLiteral(" asset=") + (asset ? asset->name : QStringLiteral("null")));

    UpdateInfo info;
    info.currentVersion = currentVersion;
    info.latestVersion = latest;
    info.hasUpdate = hasUpdate;
    info.notes = jsonTextForm(object.value(QStringLiteral("notes"))).trimmed();
    // Copied after applySignature, so sha256 is either the signed digest or absent, never the
    // server's unsigned claim.
    if (asset) {
        info.assetName = asset->name;
        info.assetUrl = asset->url;
        info.sha256 = asset->sha256;
        info.size = asset->size;
    }
    return info;
}

// A newer release must be signed and must list the chosen installer; the digest and size that
// the download has to match come from the signed list. For a release that is not newer the
// asset is only informational, except for an MSIX installation moving to the EXE installer; its
// digest is therefore kept only when the signature vouches for it, so an unsigned file can
// never reach the installer step by that path either.
void UpdateChecker::applySignature(const QJsonObject &answer, const QString &versionText, bool hasUpdate,
                                   ReleaseAsset &asset) const
{
    const QJsonValue signature = answer.value(QStringLiteral("signature"));
    const QString expectedVersion = withoutLeadingV(versionText);
    if (hasUpdate) {
        // An exception here passes through evaluate and fails the whole check, so no info about a
        // newer release is published unless its chosen file is signed.
        const SignedFiles files = verifyReleaseSignature(signature, expectedVersion, m_options.trustedKeys);
        const auto signedFile = files.constFind(asset.name);
        if (signedFile == files.cend())
            throw ReleaseSignatureException(releasesignature::fileNotSigned);
        asset.sha256 = signedFile->sha256;
        asset.size = signedFile->size;
        return;
    }
    // The same verification, but a bad or missing signature must not fail a check that merely
    // finds the program up to date, so the exception is swallowed.
    try {
        const SignedFiles files = verifyReleaseSignature(signature, expectedVersion, m_options.trustedKeys);
        const auto signedFile = files.constFind(asset.name);
        if (signedFile != files.cend()) {
            asset.sha256 = signedFile->sha256;
            asset.size = signedFile->size;
            return;
        }
    } catch (const ReleaseSignatureException &) {
    }
    // Reached when verification failed and also when the file is not on the signed list. With no
    // digest, downloadUpdate refuses the asset with a checksum error.
    asset.sha256.reset();
}

QCoro::Task<UpdateDownloadResult> UpdateChecker::downloadUpdate(UpdateInfo info, QString targetPath,
                                                                ProgressCallback onProgress)
{
    // No suspension lies between this test and setting the flag, so two calls on the same thread
    // cannot both pass. The refusals below return before the flag is set and leave nothing to
    // reset.
    if (m_downloadRunning) {
        AppLogger::warn(LogChannel::download, QStringLiteral("download already in progress"));
        co_return UpdateDownloadResult::failure(UpdateDownloadError::inProgress);
    }
    if (!info.assetUrl) {
        AppLogger::warn(LogChannel::download, QStringLiteral("asset url missing"));
        co_return UpdateDownloadResult::failure(UpdateDownloadError::missingAsset);
    }
    if (!info.sha256) {
        AppLogger::warn(LogChannel::download, QStringLiteral("asset checksum missing"));
        co_return UpdateDownloadResult::failure(UpdateDownloadError::checksum);
    }
    AppLogger::info(LogChannel::download, QStringLiteral("download start: ") + info.assetUrl->toString()
                                              + QStringLiteral(" -> ") + targetPath);
    m_downloadRunning = true;
    const UpdateDownloadResult result = co_await downloadFile(std::move(info), std::move(targetPath), std::move(onProgress));
    AppLogger::info(LogChannel::download,
                    QStringLiteral("download finished: ok=") + (result.ok ? QStringLiteral("true") : QStringLiteral("false"))
                        + QStringLiteral(" error=UpdateDownloadError.") + updateDownloadErrorName(result.error)
                        + QStringLiteral(" status=")
                        + (result.statusCode ? QString::number(*result.statusCode) : QStringLiteral("n/a")));
    m_downloadRunning = false;
    co_return result;
}

QCoro::Task<UpdateDownloadResult> UpdateChecker::downloadFile(UpdateInfo info, QString targetPath,
                                                              ProgressCallback onProgress)
{
    // Created outside the try block because it is still needed after a failure, when discard() is
    // called.
    UpdateDownloadSink sink(targetPath + QStringLiteral(".part"), std::move(onProgress));
    UpdateDownloadResult result = UpdateDownloadResult::failure(UpdateDownloadError::unknown);
    std::exception_ptr failure;
    try {
        // The install id is left out here. A stored key is still attached, subject to
        // shouldSendKey for the asset's URL.
        UpdateHttpRequest transfer =
            request(*info.assetUrl, QByteArrayLiteral("application/octet-stream"), false, m_options.downloadLimits);
        transfer.sink = &sink;
        const UpdateHttpResponse response = co_await m_http.get(std::move(transfer));
        result = finishDownload(response.status, sink, targetPath, *info.sha256);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        result = classifyDownloadFailure(failure);
    // Covers refused statuses and a wrong digest as well as exceptions, since all of them end in a
    // result that is not ok.
    if (!result.ok)
        sink.discard();
    co_return result;
}

UpdateDownloadResult UpdateChecker::finishDownload(int status, UpdateDownloadSink &sink, const QString &target,
                                                   const QString &expectedDigest) const
{
    if (status == 401 || status == 403)
        return UpdateDownloadResult::unauthorized(status);
    if (status == 404)
        return UpdateDownloadResult::notFound(status);
    if (status != 200)
        return UpdateDownloadResult::server(status);

    // The digest is read after finish(), and the rename below comes after both, so the final name
    // appears only on content that has been compared.
    sink.finish();
    const QString actual = sink.digestHex();
    // The comparison is case-sensitive, so an upper-case digest in a caller's info would otherwise
    // count as a mismatch.
    const QString expected = expectedDigest.toLower();
    if (actual != expected) {
        AppLogger::warn(LogChannel::download,
                        QStringLiteral("checksum mismatch: expected=") + expected + QStringLiteral(" actual=") + actual);
        return UpdateDownloadResult::failure(UpdateDownloadError::checksum);
    }
    const QString part = target + QStringLiteral(".part");
    // QFile::rename does not overwrite, so an existing file has to go first. This happens after
    // the digest matched, so a corrupt download leaves an earlier installer untouched. The errors
    // thrown here are caught in downloadFile and become the io result.
    if (QFile::exists(target) && !QFile::remove(target))
        throw FileSystemError(QStringLiteral("Cannot replace the installer file"), target);
    if (!QFile::rename(part, target))
        throw FileSystemError(QStringLiteral("Cannot rename the download file"), part);
    return UpdateDownloadResult::success();
}

} // namespace quorvel
