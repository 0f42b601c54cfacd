#pragma once

#include "core/features/phrases/domain/Phrase.h"

#include <QList>

namespace quorvel {

// The order of the quick-find list, in one place so that another ranking can take its place: the phrases used
// most come first, then the one used last; among equals the library's own order stays.
[[nodiscard]] bool quickFindPrecedes(const Phrase &a, const Phrase &b);

// The first `limit` of `matches` in quick-find order. Selects without sorting the whole list, so that a broad query
// over a large library stays cheap on every keystroke.
[[nodiscard]] QList<Phrase> topQuickFindResults(const QList<Phrase> &matches, qsizetype limit);

} // namespace quorvel
