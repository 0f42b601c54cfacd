#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <random>
#include <vector>

namespace quorvel::bench {

// Shaped like a stored phrase, so that copying kept items into a result costs what it will cost in the program.
struct BenchPhrase
{
    QString id;
    QString text;
    qint64 usageCount = 0;
    qint64 totalUsageCount = 0;
    QList<qint64> usageHistory;
    QStringList tagIds;
    QDateTime createdAt;
    QDateTime updatedAt;
};

struct BenchPhraseAccess
{
    const QString &id(const BenchPhrase &phrase) const { return phrase.id; }
    const QString &text(const BenchPhrase &phrase) const { return phrase.text; }
};

// A deterministic library of short phrases as people keep them: mostly Russian with English words mixed in, some
// English phrases, capitalised sentence starts, punctuation and line breaks, a few emoji, order and phone numbers,
// and occasional typos. Word frequencies follow a Zipf law over the word lists.
class SearchCorpus
{
public:
    explicit SearchCorpus(std::uint32_t seed);

    QList<BenchPhrase> phrases(int count);

private:
    QString phraseText();
    QString word(bool russian);
    QString typo(const QString &word);
    std::uint32_t below(std::uint32_t bound) { return m_random() % bound; }

    std::mt19937 m_random;
    QStringList m_russian;
    QStringList m_english;
    std::vector<double> m_russianWeights;
    std::vector<double> m_englishWeights;
};

} // namespace quorvel::bench
