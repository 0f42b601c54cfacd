#pragma once

#include "core/common/Clock.h"

#include <QDateTime>

namespace quorvel {

// One reading of the clock, so that a record's id, its time stamps and a usage entry made in the
// same operation all name the same instant.
struct Moment
{
    qint64 microseconds = 0;

    [[nodiscard]] static Moment now(const Clock &clock) { return Moment{clock.nowMicroseconds()}; }

    [[nodiscard]] qint64 milliseconds() const
    {
        const qint64 quotient = microseconds / 1000;
        return (microseconds % 1000 != 0 && microseconds < 0) ? quotient - 1 : quotient;
    }
    // Local time with the millisecond precision the stores keep.
    [[nodiscard]] QDateTime local() const { return QDateTime::fromMSecsSinceEpoch(milliseconds()); }
};

} // namespace quorvel
