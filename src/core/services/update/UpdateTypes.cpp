/*
 * Turns each of five update enums into the spelling of its enumerators, with one independent
 * switch per type and no shared state. The cases return directly, so the line after a switch is
 * reached only by a number that matches no enumerator. That fallback is "none", "idle" or
 * "unknown" depending on the type, and callers get a non-empty name in every case.
 */
#include "core/services/update/UpdateTypes.h"

namespace quorvel {

QString updateCheckErrorName(UpdateCheckError error)
{
    // The switches here have no default label, so a compiler that checks enum switches can warn
    // when a new enumerator has no name yet.
    switch (error) {
    case UpdateCheckError::none: return QStringLiteral("none");
    case UpdateCheckError::network: return QStringLiteral("network");
    case UpdateCheckError::unauthorized: return QStringLiteral("unauthorized");
    case UpdateCheckError::server: return QStringLiteral("server");
    case UpdateCheckError::invalidResponse: return QStringLiteral("invalidResponse");
    case UpdateCheckError::signature: return QStringLiteral("signature");
    }
    // This enum has no unknown member, so a stray value reads the same as no error.
    return QStringLiteral("none");
}

QString updateDownloadErrorName(UpdateDownloadError error)
{
    switch (error) {
    case UpdateDownloadError::none: return QStringLiteral("none");
    case UpdateDownloadError::inProgress: return QStringLiteral("inProgress");
    case UpdateDownloadError::missingAsset: return QStringLiteral("missingAsset");
    case UpdateDownloadError::checksum: return QStringLiteral("checksum");
    case UpdateDownloadError::unauthorized: return QStringLiteral("unauthorized");
    case UpdateDownloadError::notFound: return QStringLiteral("notFound");
    case UpdateDownloadError::server: return QStringLiteral("server");
    case UpdateDownloadError::network: return QStringLiteral("network");
    case UpdateDownloadError::timeout: return QStringLiteral("timeout");
    case UpdateDownloadError::tls: return QStringLiteral("tls");
    case UpdateDownloadError::io: return QStringLiteral("io");
    case UpdateDownloadError::unknown: return QStringLiteral("unknown");
    }
    // Shared with the real unknown enumerator, so the text alone does not tell the two apart; a
    // stray value is not mistaken for "none" here.
    return QStringLiteral("unknown");
}

QString updateInstallErrorName(UpdateInstallError error)
{
    switch (error) {
    case UpdateInstallError::none: return QStringLiteral("none");
    case UpdateInstallError::missingPackage: return QStringLiteral("missingPackage");
    case UpdateInstallError::launchFailed: return QStringLiteral("launchFailed");
    case UpdateInstallError::unknown: return QStringLiteral("unknown");
    }
    return QStringLiteral("unknown");
}

QString updateStatusName(UpdateStatus status)
{
    switch (status) {
    case UpdateStatus::idle: return QStringLiteral("idle");
    case UpdateStatus::checking: return QStringLiteral("checking");
    case UpdateStatus::upToDate: return QStringLiteral("upToDate");
    case UpdateStatus::updateAvailable: return QStringLiteral("updateAvailable");
    case UpdateStatus::error: return QStringLiteral("error");
    }
    return QStringLiteral("idle");
}

QString updatePhaseName(UpdatePhase phase)
{
    switch (phase) {
    case UpdatePhase::idle: return QStringLiteral("idle");
    case UpdatePhase::checking: return QStringLiteral("checking");
    case UpdatePhase::upToDate: return QStringLiteral("upToDate");
    // Spelled "updateAvailable" by updateStatusName, while idle, checking, upToDate and error read
    // the same in both. Text that must tell a status from a phase needs the type name beside it.
    case UpdatePhase::available: return QStringLiteral("available");
    case UpdatePhase::downloading: return QStringLiteral("downloading");
    case UpdatePhase::ready: return QStringLiteral("ready");
    case UpdatePhase::installing: return QStringLiteral("installing");
    case UpdatePhase::error: return QStringLiteral("error");
    }
    return QStringLiteral("idle");
}

} // namespace quorvel
