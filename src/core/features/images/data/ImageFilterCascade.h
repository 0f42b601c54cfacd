#pragma once

#include "core/features/labels/domain/LabelDeletionCascade.h"

#include <memory>

namespace quorvel {

class RecordStore;

// Takes a deleted filter's id off the image cards that carry it (the other ids keep their order). The changed
// cards are written in one batch; nothing is written when no card carries the id.
class ImageFilterCascade final : public LabelDeletionCascade
{
public:
    explicit ImageFilterCascade(std::shared_ptr<RecordStore> images);

    void removeLabel(const QString &labelId, const QDateTime &now) override;

private:
    std::shared_ptr<RecordStore> m_images;
};

} // namespace quorvel
