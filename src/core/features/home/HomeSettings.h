#pragma once

#include "core/settings/HomeViewMode.h"
#include "core/settings/SettingsKeys.h"

#include <QStringList>

namespace quorvel {

class SettingsReader;

// The settings the main screen reads at every rebuild, each falling back to its default when absent. Card height
// and text scale are already resolved to one of the three card sizes.
struct HomeSettings
{
    double cardHeight = settings::defaultCardHeight;
    double cardTextScale = settings::defaultCardTextScale;
    double density = settings::defaultDensity;
    qint64 columns = settings::defaultColumns;
    bool autoResort = settings::defaultAutoResort;
    bool clearFiltersOnUsage = settings::defaultClearFiltersOnUsage;
    qint64 historyLimit = settings::defaultHistoryLimit;
    HomeViewMode viewMode = HomeViewMode::phrases;
    // Whether the search also tries the query in the other keyboard layout.
    bool keyboardLayoutSearch = settings::defaultKeyboardLayoutSearch;

    static HomeSettings read(const SettingsReader &reader);

    // The keys whose changes rebuild the screen.
    static QStringList layoutKeys();
};

} // namespace quorvel
