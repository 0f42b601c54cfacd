#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

namespace quorvel {

// The distinct words of a library, each stored once and numbered. A library of 10,000 phrases holds about 200,000
// words but only a small fraction of distinct ones, so the word rule is decided once per distinct word and query
// word; matching an item then only reads a flag per word.
class SearchVocabulary
{
public:
    using WordId = quint32;
    // One flag per word id: 1 where the word matches the query word.
    using WordMatches = std::shared_ptr<const std::vector<quint8>>;

    // How many query words keep their flags. Typing produces one query word per keystroke, and a new word in the
    // library starts over, so a small bound covers the words the user is likely to type again; when it is reached,
    // all are forgotten at once.
    static constexpr qsizetype maxRememberedQueryWords = 64;

    SearchVocabulary();
    ~SearchVocabulary();
    SearchVocabulary(const SearchVocabulary &) = delete;
    SearchVocabulary &operator=(const SearchVocabulary &) = delete;

    void clear();

    // The id of a word of a normalised text, adding it when new.
    WordId intern(QStringView word);

    qsizetype size() const { return qsizetype(m_words.size()); }
    QStringView word(WordId id) const { return m_words[id]; }

    // Which words the query word matches under the word rule (containment, or a length-dependent edit distance for
    // query words of three units or more). Remembered per query word until a new word joins the vocabulary.
    WordMatches matchesFor(const QString &token);

private:
    std::vector<quint8> computeMatches(QStringView token);
    bool withinEditDistance(QStringView a, QStringView b, int limit);
    QStringView store(QStringView word);

    // Words live in fixed chunks that never move, so the views in m_words and the keys of m_ids stay valid as the
    // vocabulary grows.
    std::vector<std::unique_ptr<char16_t[]>> m_chunks;
    qsizetype m_chunkUsed = 0;
    qsizetype m_chunkCapacity = 0;
    std::vector<QStringView> m_words;
    QHash<QStringView, WordId> m_ids;

    QHash<QString, WordMatches> m_matchesByToken;
    std::vector<int> m_previousRow;
    std::vector<int> m_currentRow;
};

} // namespace quorvel
