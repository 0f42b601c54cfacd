#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace quorvel {

// Time is a seam: repositories and services take a Clock so that tests can pin "now".
class Clock
{
public:
    virtual ~Clock() = default;

    // Microseconds since the Unix epoch; record ids are made from this.
    [[nodiscard]] virtual qint64 nowMicroseconds() const = 0;

    // Local date-time with millisecond precision, the precision the stores keep.
    [[nodiscard]] QDateTime nowLocal() const;
    [[nodiscard]] qint64 nowMilliseconds() const { return floorDiv(nowMicroseconds(), 1000); }

private:
    static qint64 floorDiv(qint64 value, qint64 divisor);
};

class SystemClock final : public Clock
{
public:
    [[nodiscard]] qint64 nowMicroseconds() const override;
};

} // namespace quorvel
