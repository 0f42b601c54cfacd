/*
 * Keeps normalised texts and word ids for a list of items in flat tables addressed by slot, and
 * rebuilds them by reusing what the last build produced. A rebuild runs in a fixed order:
 * beginRebuild() sets the old tables aside, add() takes the items one by one, and finishRebuild()
 * drops the old tables. The vocabulary outlives a rebuild, so word ids carried over keep their
 * meaning. It gathers words no item uses any more, and finishRebuild() empties the whole index
 * once these outnumber the used ones in a large vocabulary.
 */
#include "core/features/home/search/SearchIndex.h"

#include <algorithm>

namespace quorvel {

namespace {

// A vocabulary this small is cheaper to keep than to count.
constexpr qsizetype minimumWordsToCompact = 4096;

// A pointer comparison without reading the characters; false does not mean that the texts differ.
bool sharesData(const QString &a, const QString &b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

} // namespace

SearchIndex::SearchIndex() = default;
SearchIndex::~SearchIndex() = default;

void SearchIndex::clear()
{
    m_vocabulary.clear();
    m_current = Tables{};
    m_previous = Tables{};
    m_lastSlotOfWord.clear();
    m_liveWordsAtLastCount = 0;
    m_mappedList.reset();
    m_mappedSlots.clear();
    m_builtFrom.reset();
}

void SearchIndex::beginRebuild(qsizetype count)
{
    m_previous = std::move(m_current);
    m_current = Tables{};
    m_current.slotById.reserve(count);
    m_current.ids.reserve(std::size_t(count));
    m_current.rawTexts.reserve(std::size_t(count));
    m_current.texts.reserve(std::size_t(count));
    m_current.wordOffsets.reserve(std::size_t(count) + 1);
    m_current.wordIds.reserve(m_previous.wordIds.size());
    // Slots restart at 0, so a mark left from the last build would make the new slot 0 skip words
    // it does hold.
    m_lastSlotOfWord.assign(std::size_t(m_vocabulary.size()), noSlot);
    m_mappedList.reset();
    m_mappedSlots.clear();
    m_builtFrom.reset();
}

void SearchIndex::add(const QString &id, const QString &rawText)
{
    const auto slot = Slot(m_current.texts.size());
    const Slot previous = previousSlotOf(id, slot);
    // Unchanged items are moved over rather than copied: a copy would touch every string's reference count,
    // scattered over the heap, and the previous tables are dropped at the end anyway. A text moved away already
    // (an id listed twice) is simply normalised again.
    QString *previousText = previous == noSlot ? nullptr : &m_previous.texts[previous];
    QString *previousRaw = previous == noSlot ? nullptr : &m_previous.rawTexts[previous];
    const bool shared = previousRaw && sharesData(*previousRaw, rawText);
    if (previousText && !previousText->isNull() && (shared || *previousRaw == rawText)) {
        m_current.texts.push_back(std::move(*previousText));
        // Offsets n and n + 1 enclose the word ids of slot n.
        const auto first = m_previous.wordIds.cbegin() + m_previous.wordOffsets[previous];
        const auto last = m_previous.wordIds.cbegin() + m_previous.wordOffsets[previous + 1];
        m_current.wordIds.insert(m_current.wordIds.end(), first, last);
    } else {
        m_current.texts.push_back(normalizeSearchText(rawText));
        addWords(m_current.texts.back(), slot);
    }
    // Equal text in other storage is replaced by the new string, so that the next rebuild can
    // match it by pointer.
    m_current.rawTexts.push_back(shared ? std::move(*previousRaw) : rawText);
    m_current.wordOffsets.push_back(quint32(m_current.wordIds.size()));
    const bool sameId = previous == slot && sharesData(m_previous.ids[previous], id);
    m_current.ids.push_back(sameId ? std::move(m_previous.ids[previous]) : id);
    // An id listed twice maps to its later slot.
    m_current.slotById.insert(id, slot);
}

// Lists usually arrive in the same order as last time, so the item at the same position is tried before the map.
SearchIndex::Slot SearchIndex::previousSlotOf(const QString &id, Slot position) const
{
    // Equal sizes mean that no id was listed twice; otherwise the map decides.
    if (position < m_previous.ids.size() && sharesData(m_previous.ids[position], id) &&
        m_previous.slotById.size() == qsizetype(m_previous.ids.size())) {
        return position;
    }
    return m_previous.slotById.value(id, noSlot);
}

void SearchIndex::addWords(const QString &text, Slot slot)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char(' '), start);
        if (end < 0) {
            end = text.size();
        }
        const SearchVocabulary::WordId wordId = m_vocabulary.intern(QStringView(text).sliced(start, end - start));
        if (wordId >= m_lastSlotOfWord.size()) {
            m_lastSlotOfWord.resize(std::size_t(wordId) + 1, noSlot);
        }
        // Stores a repeated word once per item: "to be or not to be" adds four ids, not six.
        if (m_lastSlotOfWord[wordId] != slot) {
            m_lastSlotOfWord[wordId] = slot;
            m_current.wordIds.push_back(wordId);
        }
        start = end + 1;
    }
}

bool SearchIndex::finishRebuild()
{
    m_previous = Tables{};
    const qsizetype vocabularySize = m_vocabulary.size();
    // Counting waits until the vocabulary has more than doubled since the last count. With 5000
    // words of which 3000 are used, the index stays, and the next count comes above 6000; with
    // 2000 used, it is cleared.
    if (vocabularySize < minimumWordsToCompact || vocabularySize <= 2 * m_liveWordsAtLastCount) {
        return false;
    }
    std::vector<bool> used(std::size_t(vocabularySize), false);
    for (const SearchVocabulary::WordId id : m_current.wordIds) {
        used[id] = true;
    }
    m_liveWordsAtLastCount = std::count(used.cbegin(), used.cend(), true);
    if (vocabularySize <= 2 * m_liveWordsAtLastCount) {
        return false;
    }
    clear();
    // True tells the caller that the index is now empty and has to be filled again. That second
    // build interns only words in use, so it does not end in another clearing.
    return true;
}

} // namespace quorvel
