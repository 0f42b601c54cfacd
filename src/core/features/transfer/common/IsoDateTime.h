#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <optional>

namespace quorvel {

// The date-time text of the export files: YYYY-MM-DDTHH:MM:SS.mmm of the local time, with a
// trailing "Z" for a time held in UTC. Years outside 0..9999 get a sign and six digits.
[[nodiscard]] QString formatIsoDateTime(const QDateTime &dateTime);

// The same for a clock reading in microseconds since the epoch (local time): three more digits
// follow the milliseconds when the microseconds are not zero.
[[nodiscard]] QString formatIsoMicroseconds(qint64 microsecondsSinceEpoch);

// Reads what the export writes and what other ISO 8601 writers commonly produce: a date
// (YYYY-MM-DD or YYYYMMDD, an optional sign and up to six year digits), optionally followed by "T"
// or a space and a time (HH, HH:MM, HH:MM:SS, with a fraction after "." or ","; the colons may be
// left out), optionally followed by "Z" or an offset (+HH, +HH:MM, +HHMM). Surrounding spaces are
// ignored. A time without a zone is local time; a time with a zone is returned in UTC. Fractions
// are cut to milliseconds. Anything else, including impossible dates and times, gives none.
[[nodiscard]] std::optional<QDateTime> parseIsoDateTime(QStringView text);

} // namespace quorvel
