#include "core/features/home/search/SearchIndex.h"

#include <algorithm>

namespace quorvel {

namespace {

// A vocabulary this small is cheaper to keep than to count.
constexpr qsizetype minimumWordsToCompact = 4096;

bool sameText(const QString &previous, const QString &current)
{
    return (previous.constData() == current.constData() && previous.size() == current.size()) ||
           previous == current;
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
}

void SearchIndex::beginRebuild(qsizetype count)
{
    m_previous = std::move(m_current);
    m_current = Tables{};
    m_current.slotById.reserve(count);
    m_current.rawTexts.reserve(std::size_t(count));
    m_current.texts.reserve(std::size_t(count));
    m_current.wordOffsets.reserve(std::size_t(count) + 1);
    m_current.wordIds.reserve(m_previous.wordIds.size());
    m_lastSlotOfWord.assign(std::size_t(m_vocabulary.size()), noSlot);
    m_mappedList.reset();
    m_mappedSlots.clear();
}

void SearchIndex::add(const QString &id, const QString &rawText)
{
    const auto slot = Slot(m_current.texts.size());
    const Slot previous = m_previous.slotById.value(id, noSlot);
    if (previous != noSlot && sameText(m_previous.rawTexts[previous], rawText)) {
        m_current.texts.push_back(m_previous.texts[previous]);
        const auto first = m_previous.wordIds.cbegin() + m_previous.wordOffsets[previous];
        const auto last = m_previous.wordIds.cbegin() + m_previous.wordOffsets[previous + 1];
        m_current.wordIds.insert(m_current.wordIds.end(), first, last);
    } else {
        m_current.texts.push_back(normalizeSearchText(rawText));
        addWords(m_current.texts.back(), slot);
    }
    m_current.rawTexts.push_back(rawText);
    m_current.wordOffsets.push_back(quint32(m_current.wordIds.size()));
    m_current.slotById.insert(id, slot);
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
    return true;
}

} // namespace quorvel
