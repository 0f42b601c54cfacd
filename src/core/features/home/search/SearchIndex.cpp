#include "core/features/home/search/SearchIndex.h"

namespace quorvel {

SearchIndex::SearchIndex()
{
    m_wordOffsets.push_back(0);
}

SearchIndex::~SearchIndex() = default;

void SearchIndex::clear()
{
    m_vocabulary.clear();
    m_slotById.clear();
    m_texts.clear();
    m_wordOffsets.assign(1, 0);
    m_wordIds.clear();
    m_lastSlotOfWord.clear();
    m_mappedList.reset();
    m_mappedSlots.clear();
}

void SearchIndex::reserve(qsizetype count)
{
    m_slotById.reserve(count);
    m_texts.reserve(std::size_t(count));
    m_wordOffsets.reserve(std::size_t(count) + 1);
}

void SearchIndex::add(const QString &id, const QString &rawText)
{
    const auto slot = Slot(m_texts.size());
    m_texts.push_back(normalizeSearchText(rawText));
    const QString &text = m_texts.back();
    for (const QStringView word : QStringView(text).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const SearchVocabulary::WordId wordId = m_vocabulary.intern(word);
        if (wordId >= m_lastSlotOfWord.size()) {
            m_lastSlotOfWord.resize(std::size_t(wordId) + 1, noSlot);
        }
        if (m_lastSlotOfWord[wordId] != slot) {
            m_lastSlotOfWord[wordId] = slot;
            m_wordIds.push_back(wordId);
        }
    }
    m_wordOffsets.push_back(quint32(m_wordIds.size()));
    m_slotById.insert(id, slot);
}

} // namespace quorvel
