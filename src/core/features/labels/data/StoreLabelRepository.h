#pragma once

#include "core/common/Clock.h"
#include "core/common/RecordIdGenerator.h"
#include "core/features/labels/domain/LabelDeletionCascade.h"
#include "core/features/labels/domain/LabelRepository.h"

#include <map>
#include <memory>

namespace quorvel {

class RecordStore;
class ScopedLabelsListenable;

// The label repository over "labelsBox". Its views also follow the legacy tag and filter stores. A deleted
// label is taken off the phrases or image cards through the cascade of its scope, handed in by whoever builds
// the repositories, so that labels need not know either kind of item.
class StoreLabelRepository final : public LabelRepository
{
public:
    struct Stores
    {
        std::shared_ptr<RecordStore> labels;
        std::shared_ptr<RecordStore> imageFilters;
        std::shared_ptr<RecordStore> tags;
    };
    // One for each scope; both are required.
    struct Cascades
    {
        std::shared_ptr<LabelDeletionCascade> phrases;
        std::shared_ptr<LabelDeletionCascade> images;
    };

    StoreLabelRepository(Stores stores, Cascades cascades, std::shared_ptr<const Clock> clock);
    ~StoreLabelRepository() override;

    StoreLabelRepository(const StoreLabelRepository &) = delete;
    StoreLabelRepository &operator=(const StoreLabelRepository &) = delete;

    [[nodiscard]] QList<Label> listByScope(LabelScope scope) const override;
    [[nodiscard]] const ListListenable<Label> &listByScopeListenable(LabelScope scope) override;

    std::optional<Label> add(LabelScope scope, const QString &name, quint32 colorValue) override;
    void update(const Label &label) override;
    void put(const Label &label) override;
    void remove(const QString &id, LabelScope scope) override;
    void replaceScope(LabelScope scope, const QList<Label> &labels) override;

private:
    [[nodiscard]] static QString requireName(const QString &name);

    Stores m_stores;
    Cascades m_cascades;
    std::shared_ptr<const Clock> m_clock;
    RecordIdGenerator m_ids;
    std::map<LabelScope, std::unique_ptr<ScopedLabelsListenable>> m_views;
};

} // namespace quorvel
