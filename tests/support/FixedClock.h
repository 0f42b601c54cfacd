#pragma once

#include "core/common/Clock.h"

namespace quorvel::test {

// A clock that stands still until a test moves it.
class FixedClock final : public Clock
{
public:
    explicit FixedClock(qint64 microseconds = 1'700'000'000'000'000) : m_now(microseconds) {}

    [[nodiscard]] qint64 nowMicroseconds() const override { return m_now; }
    void set(qint64 microseconds) { m_now = microseconds; }
    void advance(qint64 microseconds) { m_now += microseconds; }
    void setLocal(const QDateTime &dateTime) { m_now = dateTime.toMSecsSinceEpoch() * 1000; }

private:
    qint64 m_now;
};

} // namespace quorvel::test
