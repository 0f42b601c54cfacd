/*
 * Checks an id's length and characters, and turns a failed check into an exception.
 */
#include "core/common/RecordIdRules.h"

#include "core/common/Errors.h"

#include <algorithm>

namespace quorvel {

namespace {
constexpr qsizetype maxIdLength = 255;
} // namespace

bool isValidRecordId(const QString &id) noexcept
{
    if (id.isEmpty() || id.size() > maxIdLength)
        return false;
    // Surrogate halves lie above 127 too, so testing single UTF-16 units is enough.
    return std::all_of(id.cbegin(), id.cend(), [](QChar c) { return c.unicode() < 128; });
}

void requireValidRecordId(const QString &id, const QString &messagePrefix)
{
    if (!isValidRecordId(id))
        throw FormatError(messagePrefix + id);
}

} // namespace quorvel
