#pragma once

#include "core/settings/HomeViewMode.h"

#include <QString>

namespace quorvel {

// The quiet line beside the chips: how big the library of the mode shown is ("13 006 фраз") and, while a query or a
// chip selection narrows it, how many cards are left ("Найдено: 42 · 13 006 фраз").
class HomeCountText
{
public:
    static QString text(HomeViewMode mode, qsizetype total, qsizetype found, bool narrowed);
};

} // namespace quorvel
