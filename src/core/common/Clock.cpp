/*
 * Derives milliseconds and local date-times from the microsecond count that a subclass supplies.
 */
#include "core/common/Clock.h"

#include <chrono>

namespace quorvel {

QDateTime Clock::nowLocal() const
{
    return QDateTime::fromMSecsSinceEpoch(nowMilliseconds());
}

qint64 Clock::floorDiv(qint64 value, qint64 divisor)
{
    // Division truncates toward zero, so -1500 / 1000 gives -1, which is lowered to -2.
    const qint64 quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

qint64 SystemClock::nowMicroseconds() const
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace quorvel
