#pragma once

#include <QString>

#include <functional>
#include <limits>

namespace quorvel {

// Ids of new records: the creation time in microseconds since the epoch, as decimal text. Two
// records made within one microsecond, or after the clock stepped back, would otherwise share an id
// and the second would silently replace the first; they get the next free microsecond instead.
class RecordIdGenerator
{
public:
    // `isTaken` tells whether a candidate id is already used by a stored record.
    [[nodiscard]] QString next(qint64 nowMicroseconds, const std::function<bool(const QString &)> &isTaken);

private:
    qint64 m_last = std::numeric_limits<qint64>::min();
};

} // namespace quorvel
