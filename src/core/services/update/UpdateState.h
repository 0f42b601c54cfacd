#pragma once

#include "core/services/update/UpdateInfo.h"
#include "core/services/update/UpdateTypes.h"

#include <QString>

#include <optional>

namespace quorvel {

// The one observable state of the update flow. Immutable: changes go through copyWith or a new
// record, so a listener always sees a consistent snapshot.
class UpdateState
{
public:
    struct Changes
    {
        std::optional<UpdatePhase> phase;
        std::optional<std::optional<UpdateInfo>> info;
        std::optional<std::optional<qint64>> receivedBytes;
        std::optional<std::optional<qint64>> totalBytes;
        std::optional<UpdateInstallError> installError;
    };

    UpdateState() = default;
    explicit UpdateState(UpdatePhase phase, std::optional<UpdateInfo> info = std::nullopt);

    [[nodiscard]] UpdatePhase phase() const noexcept { return m_phase; }
    [[nodiscard]] const std::optional<UpdateInfo> &info() const noexcept { return m_info; }
    [[nodiscard]] std::optional<qint64> receivedBytes() const noexcept { return m_receivedBytes; }
    [[nodiscard]] std::optional<qint64> totalBytes() const noexcept { return m_totalBytes; }
    [[nodiscard]] const std::optional<QString> &installerPath() const noexcept { return m_installerPath; }
    [[nodiscard]] UpdateCheckError checkError() const noexcept { return m_checkError; }
    [[nodiscard]] UpdateDownloadError downloadError() const noexcept { return m_downloadError; }
    [[nodiscard]] UpdateInstallError installError() const noexcept { return m_installError; }

    // received / total, clamped to 0..1; absent while either is unknown or the total is 0.
    [[nodiscard]] std::optional<double> progress() const;

    // Replaces only phase, info, byte counts and installError; the other fields are carried over.
    [[nodiscard]] UpdateState copyWith(const Changes &changes) const;

    // Builders for the fields copyWith keeps, used when the flow starts a fresh record.
    [[nodiscard]] UpdateState withBytes(std::optional<qint64> received, std::optional<qint64> total) const;
    [[nodiscard]] UpdateState withInstallerPath(const QString &path) const;
    [[nodiscard]] UpdateState withCheckError(UpdateCheckError error) const;
    [[nodiscard]] UpdateState withDownloadError(UpdateDownloadError error) const;

    friend bool operator==(const UpdateState &, const UpdateState &) = default;

private:
    UpdatePhase m_phase = UpdatePhase::idle;
    std::optional<UpdateInfo> m_info;
    std::optional<qint64> m_receivedBytes;
    std::optional<qint64> m_totalBytes;
    std::optional<QString> m_installerPath;
    UpdateCheckError m_checkError = UpdateCheckError::none;
    UpdateDownloadError m_downloadError = UpdateDownloadError::none;
    UpdateInstallError m_installError = UpdateInstallError::none;
};

} // namespace quorvel
