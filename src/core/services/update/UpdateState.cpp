/*
 * Derives new states from existing ones without altering them: the methods copy the object,
 * replace fields in the copy and return it. A snapshot held across a wait therefore stays as it
 * was, and calls can be chained.
 */
#include "core/services/update/UpdateState.h"

#include <algorithm>

namespace quorvel {

// A state built here carries over no errors, path or byte counts from the one before; copyWith
// does.
UpdateState::UpdateState(UpdatePhase phase, std::optional<UpdateInfo> info) : m_phase(phase), m_info(std::move(info)) {}

std::optional<double> UpdateState::progress() const
{
    // An unknown or zero total gives no ratio instead of a division by zero.
    if (!m_receivedBytes || !m_totalBytes || *m_totalBytes <= 0)
        return std::nullopt;
    const double ratio = static_cast<double>(*m_receivedBytes) / static_cast<double>(*m_totalBytes);
    // A total can be too small: 120 of 100 bytes gives 1.0.
    return std::clamp(ratio, 0.0, 1.0);
}

UpdateState UpdateState::copyWith(const Changes &changes) const
{
    // An unset entry in changes keeps the value copied here.
    UpdateState next = *this;
    if (changes.phase)
        next.m_phase = *changes.phase;
    if (changes.info)
        next.m_info = *changes.info;
    if (changes.receivedBytes)
        next.m_receivedBytes = *changes.receivedBytes;
    if (changes.totalBytes)
        next.m_totalBytes = *changes.totalBytes;
    if (changes.installError)
        next.m_installError = *changes.installError;
    return next;
}

UpdateState UpdateState::withBytes(std::optional<qint64> received, std::optional<qint64> total) const
{
    UpdateState next = *this;
    next.m_receivedBytes = received;
    next.m_totalBytes = total;
    return next;
}

UpdateState UpdateState::withInstallerPath(const QString &path) const
{
    UpdateState next = *this;
    next.m_installerPath = path;
    return next;
}

UpdateState UpdateState::withCheckError(UpdateCheckError error) const
{
    UpdateState next = *this;
    next.m_checkError = error;
    return next;
}

UpdateState UpdateState::withDownloadError(UpdateDownloadError error) const
{
    UpdateState next = *this;
    next.m_downloadError = error;
    return next;
}

} // namespace quorvel
