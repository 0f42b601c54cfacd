#pragma once

#include "core/common/Clock.h"
#include "core/common/RecordIdGenerator.h"
#include "core/features/phrases/domain/PhraseRepository.h"

#include <memory>

namespace quorvel {

class LabelRepository;
class RecordStore;
template <typename T> class BoxValuesListenable;
template <typename T> class ScopedLabelStore;

// Phrases in "phrasesBox"; tags as phrase labels through the label repository, or, without one
// (legacy mode, when the labels store could not be opened), as Tag records in "tagsBox". The mode
// is fixed for the repository's life.
class StorePhraseRepository final : public PhraseRepository
{
public:
    // `labels` may be null: legacy mode.
    StorePhraseRepository(std::shared_ptr<RecordStore> phrases, std::shared_ptr<RecordStore> tags,
                          std::shared_ptr<LabelRepository> labels, std::shared_ptr<const Clock> clock);
    ~StorePhraseRepository() override;

    StorePhraseRepository(const StorePhraseRepository &) = delete;
    StorePhraseRepository &operator=(const StorePhraseRepository &) = delete;

    [[nodiscard]] bool isLegacyMode() const noexcept;

    [[nodiscard]] QList<Phrase> getAll() const override;
    void addPhrase(const QString &text, const QStringList &tagIds) override;
    void updatePhrase(const Phrase &phrase, const QString &text, const QStringList &tagIds) override;
    void deletePhrase(const QString &id) override;
    void incrementUsage(const Phrase &phrase, int historyLimit) override;
    void resetUsage() override;
    void resetTotalUsage(const Phrase &phrase) override;

    [[nodiscard]] QList<Tag> getTags() const override;
    Tag addTag(const QString &name, quint32 colorValue) override;
    void updateTag(const Tag &tag, const QString &name, quint32 colorValue) override;
    void deleteTag(const QString &id) override;

    void putPhrases(const QList<Phrase> &phrases) override;
    void putTag(const Tag &tag) override;
    void replaceAll(const QList<Phrase> &phrases, const QList<Tag> &tags) override;

    [[nodiscard]] const ListListenable<Phrase> &phrasesListenable() const override;
    [[nodiscard]] const ListListenable<Tag> &tagsListenable() const override;

private:
    // The stored phrase with that id, else the given one.
    [[nodiscard]] Phrase storedOr(const Phrase &phrase) const;
    void putPhrase(const Phrase &phrase);

    std::shared_ptr<RecordStore> m_phrases;
    std::shared_ptr<const Clock> m_clock;
    RecordIdGenerator m_ids;
    std::unique_ptr<BoxValuesListenable<Phrase>> m_phrasesView;
    std::unique_ptr<ScopedLabelStore<Tag>> m_tags;
};

} // namespace quorvel
