/*
 * Issues strictly rising ids, starting from the given time and skipping taken ones.
 */
#include "core/common/RecordIdGenerator.h"

#include <algorithm>

namespace quorvel {

QString RecordIdGenerator::next(qint64 nowMicroseconds, const std::function<bool(const QString &)> &isTaken)
{
    // With m_last at 500 and a clock at 400, the search starts at 501.
    qint64 candidate = std::max(nowMicroseconds, m_last + 1);
    QString id = QString::number(candidate);
    while (isTaken(id))
        id = QString::number(++candidate);
    m_last = candidate;
    return id;
}

} // namespace quorvel
