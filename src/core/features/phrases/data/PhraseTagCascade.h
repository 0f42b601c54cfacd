#pragma once

#include "core/features/labels/domain/LabelDeletionCascade.h"

#include <memory>

namespace quorvel {

class RecordStore;

// Takes a deleted tag's id off the phrases that carry it (the other ids keep their order). The changed phrases
// are written in one batch; nothing is written when no phrase carries the id.
class PhraseTagCascade final : public LabelDeletionCascade
{
public:
    explicit PhraseTagCascade(std::shared_ptr<RecordStore> phrases);

    void removeLabel(const QString &labelId, const QDateTime &now) override;

private:
    std::shared_ptr<RecordStore> m_phrases;
};

} // namespace quorvel
