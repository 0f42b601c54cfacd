#pragma once

#include "core/services/update/UpdateTypes.h"

#include <QString>

#include <exception>

namespace quorvel {

struct ClassifiedCheckFailure
{
    UpdateCheckError error = UpdateCheckError::server;
    QString text; // the failure's own words, for the log
};

// Why a check failed, as the settings dialog explains it to the user: the server's refusal of
// the key, a missing connection, an answer that makes no sense, a bad signature, or otherwise
// a server that is not available as it should be.
[[nodiscard]] ClassifiedCheckFailure classifyCheckFailure(const std::exception_ptr &failure);

} // namespace quorvel
