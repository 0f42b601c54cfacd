/*
 * Ranks phrases by use count, then latest use, and picks the best few. The selection orders
 * positions rather than phrases, so only the chosen phrases are copied.
 */
#include "core/features/quickfind/QuickFindOrder.h"

#include <algorithm>
#include <vector>

namespace quorvel {

namespace {

qint64 lastUse(const Phrase &phrase)
{
    const QList<qint64> &history = phrase.usageHistory();
    // The history may be in any order, hence the search for the maximum; 0 puts a phrase without
    // history behind an equally used one with a dated use.
    return history.isEmpty() ? 0 : *std::max_element(history.cbegin(), history.cend());
}

} // namespace

bool quickFindPrecedes(const Phrase &a, const Phrase &b)
{
    if (a.usageCount() != b.usageCount()) {
        return a.usageCount() > b.usageCount();
    }
    return lastUse(a) > lastUse(b);
}

QList<Phrase> topQuickFindResults(const QList<Phrase> &matches, qsizetype limit)
{
    const qsizetype count = std::min(limit, matches.size());
    // Also catches a negative limit, which would move the sort's middle iterator before the
    // beginning.
    if (count <= 0) {
        return {};
    }
    std::vector<qsizetype> positions(std::size_t(matches.size()));
    for (qsizetype i = 0; i < matches.size(); ++i) {
        positions[std::size_t(i)] = i;
    }
    // partial_sort is not stable: the position breaks ties, which keeps the library's order among equals.
    std::partial_sort(positions.begin(), positions.begin() + count, positions.end(), [&](qsizetype a, qsizetype b) {
        const Phrase &first = matches.at(a);
        const Phrase &second = matches.at(b);
        if (quickFindPrecedes(first, second)) {
            return true;
        }
        // Tells "ranks later" from "ranks equal"; only equals reach the position test.
        if (quickFindPrecedes(second, first)) {
            return false;
        }
        return a < b;
    });
    QList<Phrase> top;
    top.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        top.append(matches.at(positions[std::size_t(i)]));
    }
    return top;
}

} // namespace quorvel
