#pragma once

#include <QString>

namespace quorvel {

// Where the last check of the update server ended.
enum class UpdateStatus { idle, checking, upToDate, updateAvailable, error };

// Why the last check failed; `none` after a successful one.
enum class UpdateCheckError { none, network, unauthorized, server, invalidResponse, signature };

// The kinds of release files the checker recognises by name.
enum class UpdatePackageKind { installer, msix };

// Why a download failed or could not start.
enum class UpdateDownloadError {
    none,
    inProgress,
    missingAsset,
    checksum,
    unauthorized,
    notFound,
    server,
    network,
    timeout,
    tls,
    io,
    unknown,
};

// Why starting the installer failed.
enum class UpdateInstallError { none, missingPackage, launchFailed, unknown };

// Where the update flow stands, as the user interface shows it.
enum class UpdatePhase { idle, checking, upToDate, available, downloading, ready, installing, error };

// Lower camel case names, as they appear in log lines ("UpdateCheckError.server").
[[nodiscard]] QString updateCheckErrorName(UpdateCheckError error);
[[nodiscard]] QString updateDownloadErrorName(UpdateDownloadError error);
[[nodiscard]] QString updateInstallErrorName(UpdateInstallError error);
[[nodiscard]] QString updateStatusName(UpdateStatus status);
[[nodiscard]] QString updatePhaseName(UpdatePhase phase);

} // namespace quorvel
