#pragma once

#include "core/features/home/search/SearchResultMemo.h"
#include "core/features/home/search/SearchText.h"
#include "core/features/home/search/SearchVocabulary.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <concepts>
#include <limits>
#include <memory>
#include <span>
#include <vector>

namespace quorvel {

// How the search reaches the parts of an item it needs: the record id and the searched text (a phrase's text, an
// image card's title). Both may return a reference or a value.
//
//     struct PhraseSearchAccess {
//         const QString &id(const Phrase &phrase) const { return phrase.id(); }
//         const QString &text(const Phrase &phrase) const { return phrase.text(); }
//     };
template <typename A, typename T>
concept SearchItemAccess = requires(const A &access, const T &item) {
    { access.id(item) } -> std::convertible_to<QString>;
    { access.text(item) } -> std::convertible_to<QString>;
};

// The normalisation cache of one list of items: the normalised text of every item id and its words, the words
// numbered through a SearchVocabulary. Rebuilt whenever the screen receives a new list object, so that texts are
// normalised and split once per change of the library rather than once per keystroke. A rebuild reuses the work of
// the previous one for every id whose text is unchanged, so that counting one use of one phrase (which hands the
// screen a new list) costs a pass over ids, not a new normalisation of the whole library; and the vocabulary, with
// the query words it remembers, survives a rebuild that brings no new words.
//
// When the list contains an id more than once, the last item with that id defines its text, as a map filled in list
// order would.
class SearchIndex
{
public:
    using Slot = quint32;
    static constexpr Slot noSlot = std::numeric_limits<Slot>::max();

    SearchIndex();
    ~SearchIndex();
    SearchIndex(const SearchIndex &) = delete;
    SearchIndex &operator=(const SearchIndex &) = delete;

    template <typename T, typename Access>
        requires SearchItemAccess<Access, T>
    void rebuild(const SharedList<T> &items, const Access &access)
    {
        const qsizetype count = items ? items->size() : 0;
        do {
            beginRebuild(count);
            if (items) {
                for (const T &item : *items) {
                    add(access.id(item), access.text(item));
                }
            }
        } while (finishRebuild());
        if (items) {
            // The list the index was built from is usually the one filtered next, so its positions are mapped now.
            m_builtFrom = items;
            rememberSlots(items, *items, access);
        }
    }

    void clear();
    qsizetype itemCount() const { return m_current.slotById.size(); }

    Slot slotOf(const QString &id) const { return m_current.slotById.value(id, noSlot); }
    const QString &normalizedText(Slot slot) const { return m_current.texts[slot]; }
    QStringList words(Slot slot) const { return splitWords(m_current.texts[slot]); }

    // The cached normalised text (or word list) of the item's id; for an id the index does not hold, computed from
    // the item on the spot and not stored.
    template <typename T, typename Access>
    QString normalizedTextOf(const T &item, const Access &access) const
    {
        const Slot slot = slotOf(access.id(item));
        return slot == noSlot ? normalizeSearchText(access.text(item)) : m_current.texts[slot];
    }
    template <typename T, typename Access>
    QStringList wordsOf(const T &item, const Access &access) const
    {
        return splitWords(normalizedTextOf(item, access));
    }

    // The slot of every item of the list by position, noSlot where the index does not hold the id. Remembered for
    // the last list object, so that filtering the same list on the next keystroke looks no id up.
    template <typename T, typename Access>
    const std::vector<Slot> &slotsFor(const SharedList<T> &items, const Access &access)
    {
        if (items.get() != m_mappedList.get()) {
            rememberSlots(items, *items, access);
        }
        return m_mappedSlots;
    }

    // Whether the item has, for every table, at least one word that the table marks. Item words are deduplicated.
    bool hasWordsInAll(Slot slot, std::span<const quint8 *const> tables) const
    {
        const SearchVocabulary::WordId *first = m_current.wordIds.data() + m_current.wordOffsets[slot];
        const SearchVocabulary::WordId *last = m_current.wordIds.data() + m_current.wordOffsets[slot + 1];
        for (const quint8 *table : tables) {
            const SearchVocabulary::WordId *word = first;
            while (word != last && table[*word] == 0) {
                ++word;
            }
            if (word == last) {
                return false;
            }
        }
        return true;
    }

    SearchVocabulary &vocabulary() { return m_vocabulary; }

private:
    struct Tables
    {
        QHash<QString, Slot> slotById;
        std::vector<QString> ids;
        // The texts as received, held so that an unchanged text is recognised by its shared data.
        std::vector<QString> rawTexts;
        std::vector<QString> texts;
        // Word ids of slot s are wordIds[wordOffsets[s] .. wordOffsets[s + 1]): one flat array instead of a list
        // per item keeps the scan over a whole library in a few contiguous blocks.
        std::vector<quint32> wordOffsets{0};
        std::vector<SearchVocabulary::WordId> wordIds;
    };

    void beginRebuild(qsizetype count);
    void add(const QString &id, const QString &rawText);
    Slot previousSlotOf(const QString &id, Slot position) const;
    void addWords(const QString &text, Slot slot);
    // Returns true when the vocabulary had to be emptied and the items must be added again from scratch.
    bool finishRebuild();

    template <typename T, typename Access>
    void rememberSlots(const std::shared_ptr<const void> &list, const QList<T> &items, const Access &access)
    {
        m_mappedSlots.clear();
        m_mappedSlots.reserve(std::size_t(items.size()));
        if (list.get() == m_builtFrom.get() && itemCount() == items.size()) {
            // Built from this very list and no id repeated: every item has the slot of its position.
            for (qsizetype position = 0; position < items.size(); ++position) {
                m_mappedSlots.push_back(Slot(position));
            }
        } else {
            for (const T &item : items) {
                m_mappedSlots.push_back(slotOf(access.id(item)));
            }
        }
        m_mappedList = list;
    }

    SearchVocabulary m_vocabulary;
    Tables m_current;
    Tables m_previous;
    // The slot that last listed each word during a rebuild, so an item stores each of its words once.
    std::vector<Slot> m_lastSlotOfWord;
    // Words of edited texts stay in the vocabulary; it is rebuilt once most of it is no longer used.
    qsizetype m_liveWordsAtLastCount = 0;

    // Held, not only compared, so that a freed list's address cannot be mistaken for a new list.
    std::shared_ptr<const void> m_mappedList;
    // The list of the last rebuild, held for the same reason; the screen holds it as well.
    std::shared_ptr<const void> m_builtFrom;
    std::vector<Slot> m_mappedSlots;
};

} // namespace quorvel
