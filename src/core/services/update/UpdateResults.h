#pragma once

#include "core/services/update/UpdateTypes.h"

#include <optional>

namespace quorvel {

// The outcome of one installer download; failures never escape as exceptions.
struct UpdateDownloadResult
{
    bool ok = false;
    UpdateDownloadError error = UpdateDownloadError::none;
    std::optional<int> statusCode; // the HTTP status of a refused download

    [[nodiscard]] static UpdateDownloadResult success() { return {true, UpdateDownloadError::none, std::nullopt}; }
    [[nodiscard]] static UpdateDownloadResult failure(UpdateDownloadError error) { return {false, error, std::nullopt}; }
    [[nodiscard]] static UpdateDownloadResult unauthorized(int status)
    {
        return {false, UpdateDownloadError::unauthorized, status};
    }
    [[nodiscard]] static UpdateDownloadResult notFound(int status)
    {
        return {false, UpdateDownloadError::notFound, status};
    }
    [[nodiscard]] static UpdateDownloadResult server(int status) { return {false, UpdateDownloadError::server, status}; }

    friend bool operator==(const UpdateDownloadResult &, const UpdateDownloadResult &) = default;
};

// The outcome of starting the installer.
struct UpdateInstallResult
{
    bool ok = false;
    UpdateInstallError error = UpdateInstallError::none;

    friend bool operator==(const UpdateInstallResult &, const UpdateInstallResult &) = default;
};

} // namespace quorvel
