/*
 * Numbers distinct words and tells, for a query word, which of them match, as a table of flags
 * indexed by word id. Adding a new word copies it into chunk storage and drops the remembered
 * tables; a lookup returns a remembered table or tests the whole vocabulary once. Ids are
 * positions in the word list, so they hold only until the vocabulary is cleared.
 */
#include "core/features/home/search/SearchVocabulary.h"

#include "core/features/home/search/SearchMatcher.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace quorvel {

namespace {

constexpr qsizetype chunkUnits = 64 * 1024;

bool containsUnits(QStringView word, QStringView token)
{
    if (token.size() > word.size()) {
        return false;
    }
    const std::u16string_view haystack(word.utf16(), std::size_t(word.size()));
    return haystack.find(std::u16string_view(token.utf16(), std::size_t(token.size()))) != std::u16string_view::npos;
}

} // namespace

SearchVocabulary::SearchVocabulary() = default;
SearchVocabulary::~SearchVocabulary() = default;

void SearchVocabulary::clear()
{
    m_ids.clear();
    m_words.clear();
    m_chunks.clear();
    m_chunkUsed = 0;
    m_chunkCapacity = 0;
    m_matchesByToken.clear();
}

SearchVocabulary::WordId SearchVocabulary::intern(QStringView word)
{
    const auto found = m_ids.constFind(word);
    if (found != m_ids.cend()) {
        return found.value();
    }
    // The id is the index the word is about to take, so it is read before the push. The hash key
    // views the stored copy, because the caller's text may not outlive this call.
    const auto id = WordId(m_words.size());
    const QStringView stored = store(word);
    m_words.push_back(stored);
    m_ids.insert(stored, id);
    // Flags computed before this word was known would be too short.
    m_matchesByToken.clear();
    return id;
}

QStringView SearchVocabulary::store(QStringView word)
{
    // A word never spans two chunks: if the rest of the current one is too short, it stays unused
    // and a new chunk begins, enlarged when the word alone exceeds chunkUnits.
    if (m_chunkCapacity - m_chunkUsed < word.size()) {
        const qsizetype capacity = std::max(chunkUnits, word.size());
        m_chunks.push_back(std::make_unique<char16_t[]>(std::size_t(capacity)));
        m_chunkCapacity = capacity;
        m_chunkUsed = 0;
    }
    char16_t *target = m_chunks.back().get() + m_chunkUsed;
    std::memcpy(target, word.utf16(), std::size_t(word.size()) * sizeof(char16_t));
    m_chunkUsed += word.size();
    return QStringView(target, word.size());
}

SearchVocabulary::WordMatches SearchVocabulary::matchesFor(const QString &token)
{
    const auto found = m_matchesByToken.constFind(token);
    if (found != m_matchesByToken.cend()) {
        return found.value();
    }
    auto matches = std::make_shared<const std::vector<quint8>>(computeMatches(token));
    // Tables handed out earlier survive this through their shared pointers, but they hold no flags
    // for words added after they were computed.
    if (m_matchesByToken.size() >= maxRememberedQueryWords) {
        m_matchesByToken.clear();
    }
    m_matchesByToken.insert(token, matches);
    return matches;
}

std::vector<quint8> SearchVocabulary::computeMatches(QStringView token)
{
    std::vector<quint8> matches(m_words.size(), 0);
    const qsizetype tokenLength = token.size();
    // A token of five units allows two edits, so among the words that do not contain it only those
    // of three to seven units get a distance computation.
    const int allowed = allowedEditDistance(tokenLength);
    for (std::size_t id = 0; id < m_words.size(); ++id) {
        const QStringView word = m_words[id];
        if (containsUnits(word, token)) {
            matches[id] = 1;
        } else if (allowed > 0 && std::abs(word.size() - tokenLength) <= allowed) {
            matches[id] = withinEditDistance(token, word, allowed) ? 1 : 0;
        }
    }
    return matches;
}

// Decides "Levenshtein distance <= limit" without always finishing the table: no cell of a row is smaller than the
// smallest cell of the row before, so once a whole row exceeds the limit the distance does too.
bool SearchVocabulary::withinEditDistance(QStringView a, QStringView b, int limit)
{
    // Only two rows of the table are kept, as members, so that their memory is reused from word to
    // word; calls on one object therefore must not overlap.
    const auto width = std::size_t(b.size()) + 1;
    m_previousRow.resize(width);
    m_currentRow.resize(width);
    int *previous = m_previousRow.data();
    int *current = m_currentRow.data();
    // Reaching the first j units of b from an empty prefix takes j insertions.
    for (std::size_t j = 0; j < width; ++j) {
        previous[j] = int(j);
    }
    const char16_t *bUnits = b.utf16();
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t unit = a.utf16()[i];
        current[0] = int(i) + 1;
        int rowMinimum = current[0];
        for (std::size_t j = 0; j + 1 < width; ++j) {
            const int substitution = previous[j] + (unit == bUnits[j] ? 0 : 1);
            const int cell = std::min({current[j] + 1, previous[j + 1] + 1, substitution});
            current[j + 1] = cell;
            rowMinimum = std::min(rowMinimum, cell);
        }
        if (rowMinimum > limit) {
            return false;
        }
        // Swaps only the pointers, so the finished row is always in previous, also after the last
        // unit or when a is empty. For "cat" and "cut" the last row is 3 2 2 1, giving distance 1.
        std::swap(previous, current);
    }
    return previous[width - 1] <= limit;
}

} // namespace quorvel
