#pragma once

#include <QDateTime>
#include <QString>

namespace quorvel {

// What deleting a label does to the items that carry it. Labels know nothing of phrases or image cards: the
// feature that keeps the items implements this, and whoever deletes a label of that scope calls it, so that no
// item is left pointing at a label that is gone.
class LabelDeletionCascade
{
public:
    virtual ~LabelDeletionCascade() = default;

    // Takes `labelId` off every item that carries it; the changed items share the change time `now`.
    virtual void removeLabel(const QString &labelId, const QDateTime &now) = 0;
};

} // namespace quorvel
