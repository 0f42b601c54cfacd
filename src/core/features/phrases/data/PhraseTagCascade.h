#pragma once

#include <QDateTime>
#include <QString>

namespace quorvel {

class RecordStore;

// Removes a deleted tag's id from every phrase that carries it (the other ids keep their order).
// The changed phrases share one change time and are written in one batch; nothing is written when
// no phrase carries the id. Returns the number of phrases changed.
qsizetype removeTagFromPhrases(RecordStore &phrases, const QString &tagId, const QDateTime &now);

} // namespace quorvel
