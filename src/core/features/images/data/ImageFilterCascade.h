#pragma once

#include <QDateTime>
#include <QString>

namespace quorvel {

class RecordStore;

// Removes a deleted filter's id from every image card that carries it (the other ids keep their
// order). The changed cards share one change time and are written in one batch; nothing is written
// when no card carries the id. Returns the number of cards changed.
qsizetype removeFilterFromImages(RecordStore &images, const QString &filterId, const QDateTime &now);

} // namespace quorvel
