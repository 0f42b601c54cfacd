#pragma once

#include <QString>

namespace quorvel {

// The text that replaces a grid whose filtered list is empty: it tells an empty library from a query or a selection
// that leaves nothing.
class HomeEmptyState
{
public:
    static QString phrasesText(bool anyPhrases, bool hasQuery);
    static QString imagesText(bool anyImages, bool hasQuery, bool anyFilterSelected);
};

} // namespace quorvel
