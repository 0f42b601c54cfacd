/*
 * Carries out phrase reads and writes on one record store and hands tag work to a ScopedLabelStore
 * built in the constructor. A change to a single phrase fetches the stored record, derives a new
 * Phrase with copyWith and puts it back under its id. The phrase store is shared with the tag
 * cascade, so deleting a tag rewrites phrases in the same store that m_phrasesView presents.
 */
#include "core/features/phrases/data/StorePhraseRepository.h"

#include "core/common/Moment.h"
#include "core/common/RecordIdRules.h"
#include "core/features/labels/data/ScopedLabelStore.h"
#include "core/features/phrases/data/PhraseTagCascade.h"
#include "core/features/phrases/domain/TagConversions.h"
#include "core/logging/AppLogger.h"
#include "core/storage/RecordStore.h"
#include "core/storage/views/BoxValuesListenable.h"
#include "core/storage/views/StoreRecords.h"

#include <algorithm>

namespace quorvel {

namespace {

void debug(const QString &message)
{
    AppLogger::debug(LogChannel::storage, message);
}

// Fits the generic label store to phrase tags: the two conversions let it take and return Tag
// while the label repository deals in Label.
ScopedLabelStore<Tag>::Kind tagKind()
{
    return {.scope = LabelScope::phrases,
            .toLabel = &labelFromTag,
            .fromLabel = &tagFromLabel,
            .emptyNameMessage = QStringLiteral("Tag name cannot be empty."),
            .logNoun = QStringLiteral("tag"),
            .labelLogNoun = QStringLiteral("tag")};
}

} // namespace

// Members are initialised in the order the header declares them, so m_phrases must stay declared
// before m_phrasesView, which is built from it. The phrases and clock parameters are moved from by
// then, so the body has to use the members.
StorePhraseRepository::StorePhraseRepository(std::shared_ptr<RecordStore> phrases, std::shared_ptr<RecordStore> tags,
                                             std::shared_ptr<LabelRepository> labels,
                                             std::shared_ptr<const Clock> clock)
    : m_phrases(std::move(phrases)), m_clock(std::move(clock)),
      m_phrasesView(std::make_unique<BoxValuesListenable<Phrase>>(*m_phrases))
{
    m_tags = std::make_unique<ScopedLabelStore<Tag>>(tagKind(), std::move(tags), std::move(labels), m_clock,
                                                     std::make_shared<PhraseTagCascade>(m_phrases));
}

// Defined here because the header only forward-declares the view and label store types, and
// unique_ptr needs the complete types to delete them.
StorePhraseRepository::~StorePhraseRepository() = default;

bool StorePhraseRepository::isLegacyMode() const noexcept
{
    return m_tags->isLegacyMode();
}

QList<Phrase> StorePhraseRepository::getAll() const
{
    // The view's list is always current, and reusing it spares a copy of the whole store.
    return *m_phrasesView->value();
}

// A caller may hold a phrase read some time ago. Starting from the stored record keeps changes
// made since then from being overwritten.
Phrase StorePhraseRepository::storedOr(const Phrase &phrase) const
{
    return recordIn<Phrase>(*m_phrases, phrase.id()).value_or(phrase);
}

void StorePhraseRepository::putPhrase(const Phrase &phrase)
{
    m_phrases->put(phrase.id(), RecordValue::fromRecord(phrase));
}

void StorePhraseRepository::addPhrase(const QString &text, const QStringList &tagIds)
{
    const Moment now = Moment::now(*m_clock);
    // The callback tells the generator whether a candidate is already a key in the store; putting
    // a phrase under a key in use would replace the one already there.
    const QString id =
        m_ids.next(now.microseconds, [this](const QString &candidate) { return m_phrases->containsKey(candidate); });
    putPhrase(Phrase(id, text, 0, 0, {}, tagIds, now.local(), now.local()));
    debug(QStringLiteral("add phrase id=") + id + QStringLiteral(" length=") + QString::number(text.size()) +
          QStringLiteral(" tags=") + QString::number(tagIds.size()));
}

void StorePhraseRepository::updatePhrase(const Phrase &phrase, const QString &text, const QStringList &tagIds)
{
    // Counters and history come from the store, text and tags from the arguments, and the rest,
    // createdAt included, from the caller's phrase. If the editor opened at usageCount 4 and two
    // uses were counted meanwhile, 6 is written back, not 4.
    const Phrase counters = storedOr(phrase);
    putPhrase(phrase.copyWith({.text = text,
                               .usageCount = counters.usageCount(),
                               .totalUsageCount = counters.totalUsageCount(),
                               .usageHistory = counters.usageHistory(),
                               .tagIds = tagIds,
                               .updatedAt = Moment::now(*m_clock).local()}));
    debug(QStringLiteral("update phrase id=") + phrase.id() + QStringLiteral(" length=") +
          QString::number(text.size()) + QStringLiteral(" tags=") + QString::number(tagIds.size()));
}

void StorePhraseRepository::deletePhrase(const QString &id)
{
    m_phrases->deleteKey(id);
    debug(QStringLiteral("delete phrase id=") + id);
}

void StorePhraseRepository::incrementUsage(const Phrase &phrase, int historyLimit)
{
    // A phrase deleted meanwhile is stored again, so the counted use is not lost.
    const Phrase current = storedOr(phrase);
    const Moment now = Moment::now(*m_clock);
    QList<qint64> history = current.usageHistory();
    history.append(now.milliseconds());
    // A limit of 0 or less counts as 1, so the use just appended survives the trim. With 5 stamps
    // and a limit of 3, the first 2 are removed, which are the oldest. The total is counted
    // separately and does not shrink with the history.
    const qsizetype limit = std::max(historyLimit, 1);
    if (history.size() > limit)
        history.remove(0, history.size() - limit);
    const qint64 usageCount = current.usageCount() + 1;
    putPhrase(current.copyWith({.usageCount = usageCount,
                                .totalUsageCount = current.totalUsageCount() + 1,
                                .usageHistory = std::move(history),
                                .updatedAt = now.local()}));
    debug(QStringLiteral("increment usage id=") + current.id() + QStringLiteral(" usage=") +
          QString::number(usageCount));
}

void StorePhraseRepository::resetUsage()
{
    AppLogger::info(LogChannel::storage, QStringLiteral("reset usage for all phrases"));
    RecordStore::Batch batch;
    for (const Phrase &phrase : recordsIn<Phrase>(*m_phrases)) {
        // Phrases already at 0 are left out, so a second reset in a row writes nothing. Leaving
        // updatedAt out of the changes is what keeps the old change time.
        if (phrase.usageCount() != 0)
            batch.append({phrase.id(), RecordValue::fromRecord(phrase.copyWith({.usageCount = 0}))});
    }
    if (!batch.isEmpty())
        m_phrases->putAll(batch);
}

void StorePhraseRepository::resetTotalUsage(const Phrase &phrase)
{
    // The history is set to an explicit empty list because an unset optional would keep the old
    // one. Text and tags come from the stored record; a phrase that is no longer stored is written
    // again from the caller's copy.
    putPhrase(storedOr(phrase).copyWith({.usageCount = 0,
                                         .totalUsageCount = 0,
                                         .usageHistory = QList<qint64>(),
                                         .updatedAt = Moment::now(*m_clock).local()}));
    debug(QStringLiteral("reset total usage id=") + phrase.id());
}

QList<Tag> StorePhraseRepository::getTags() const
{
    return m_tags->list();
}

Tag StorePhraseRepository::addTag(const QString &name, quint32 colorValue)
{
    return m_tags->add(name, colorValue);
}

void StorePhraseRepository::updateTag(const Tag &tag, const QString &name, quint32 colorValue)
{
    m_tags->update(tag, name, colorValue);
}

void StorePhraseRepository::deleteTag(const QString &id)
{
    m_tags->remove(id);
}

void StorePhraseRepository::putPhrases(const QList<Phrase> &phrases)
{
    if (phrases.isEmpty())
        return;
    m_phrases->putAll(recordBatch(uniqueByKey(phrases, [](const Phrase &phrase) { return phrase.id(); })));
    // Counts the list as it was given, before uniqueByKey, so repeated ids are included in the
    // number.
    debug(QStringLiteral("put phrases count=") + QString::number(phrases.size()));
}

void StorePhraseRepository::putTag(const Tag &tag)
{
    m_tags->put(tag);
}

void StorePhraseRepository::replaceAll(const QList<Phrase> &phrases, const QList<Tag> &tags)
{
    AppLogger::info(LogChannel::storage, QStringLiteral("replace all phrases=") + QString::number(phrases.size()) +
                                             QStringLiteral(" tags=") + QString::number(tags.size()));
    const auto phraseEntries = uniqueByKey(phrases, [](const Phrase &phrase) { return phrase.id(); });
    const auto tagEntries = uniqueByKey(tags, [](const Tag &tag) { return tag.id(); });
    // Both id checks must stay above the writes. If the tags were checked later, a bad tag id
    // would stop the restore after the phrases had already been replaced.
    for (const auto &entry : phraseEntries)
        requireValidRecordId(entry.first, QStringLiteral("Invalid id: "));
    m_tags->checkIds(tagEntries);

    // New phrases go in before old ones are deleted, so if putAll throws, nothing has been deleted
    // yet. With a and b stored and b and c given, the put leaves a, b and c, then a is dropped. An
    // empty list skips the put, and the empty key set then clears the store.
    if (!phraseEntries.isEmpty())
        m_phrases->putAll(recordBatch(phraseEntries));
    deleteKeysExcept(*m_phrases, keySet(phraseEntries));
    m_tags->replace(tagEntries);
}

const ListListenable<Phrase> &StorePhraseRepository::phrasesListenable() const
{
    return *m_phrasesView;
}

const ListListenable<Tag> &StorePhraseRepository::tagsListenable() const
{
    return m_tags->view();
}

} // namespace quorvel
