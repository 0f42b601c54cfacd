#pragma once

#include "core/features/phrases/domain/Phrase.h"
#include "core/features/phrases/domain/Tag.h"
#include "core/storage/views/ListListenable.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quorvel {

// The one way to read and change phrases and phrase tags. Writes happen before the call returns and
// throw on failure (store errors pass through unchanged); reads come from memory.
class PhraseRepository
{
public:
    virtual ~PhraseRepository() = default;

    // All phrases in key order, which is creation order.
    [[nodiscard]] virtual QList<Phrase> getAll() const = 0;
    virtual void addPhrase(const QString &text, const QStringList &tagIds) = 0;
    // Keeps the stored counters and history, so a use counted while an editor was open is not lost.
    virtual void updatePhrase(const Phrase &phrase, const QString &text, const QStringList &tagIds) = 0;
    virtual void deletePhrase(const QString &id) = 0;
    // Counts one use now and keeps at most `historyLimit` (at least 1) of the newest time stamps.
    virtual void incrementUsage(const Phrase &phrase, int historyLimit) = 0;
    // Sets every usageCount to 0; totals, histories and change times stay.
    virtual void resetUsage() = 0;
    // Clears both counters and the history of one phrase.
    virtual void resetTotalUsage(const Phrase &phrase) = 0;

    [[nodiscard]] virtual QList<Tag> getTags() const = 0;
    // Throws ArgumentError("Tag name cannot be empty.") for a blank name, StateError("Labels storage
    // unavailable.") when the labels store can no longer take it.
    virtual Tag addTag(const QString &name, quint32 colorValue) = 0;
    virtual void updateTag(const Tag &tag, const QString &name, quint32 colorValue) = 0;
    // Also takes the id off every phrase that carries it.
    virtual void deleteTag(const QString &id) = 0;

    // Imports: stored as given, in one batch.
    virtual void putPhrases(const QList<Phrase> &phrases) = 0;
    virtual void putTag(const Tag &tag) = 0;
    // Restores: the given phrases and tags become the whole library. Every id is checked before
    // anything is written (FormatError "Invalid id: " + id).
    virtual void replaceAll(const QList<Phrase> &phrases, const QList<Tag> &tags) = 0;

    [[nodiscard]] virtual const ListListenable<Phrase> &phrasesListenable() const = 0;
    [[nodiscard]] virtual const ListListenable<Tag> &tagsListenable() const = 0;
};

} // namespace quorvel
