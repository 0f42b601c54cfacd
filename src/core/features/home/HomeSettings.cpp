/*
 * Takes a snapshot of the settings the main screen depends on and names the keys to watch for
 * changes to them.
 */
#include "core/features/home/HomeSettings.h"

#include "core/features/home/CardSizes.h"
#include "core/settings/SettingsReader.h"

namespace quorvel {

HomeSettings HomeSettings::read(const SettingsReader &reader)
{
    HomeSettings read;
    // Stored sizes are resolved here, so later code does not meet arbitrary heights or scales.
    read.cardHeight = CardSizes::resolveCardHeight(reader.cardHeight());
    read.cardTextScale = CardSizes::resolveCardTextScale(reader.cardTextScale());
    read.density = reader.density();
    read.columns = reader.columns();
    read.autoResort = reader.autoResort();
    read.clearFiltersOnUsage = reader.clearFiltersOnUsage();
    read.historyLimit = reader.historyLimit();
    read.viewMode = reader.homeViewMode();
    read.keyboardLayoutSearch = reader.keyboardLayoutSearch();
    return read;
}

QStringList HomeSettings::layoutKeys()
{
    // Mirrors the fields filled by read(). A setting added there needs its key here too, or
    // changing it will not rebuild the screen.
    return {settings::cardHeightKey(),   settings::cardTextScaleKey(), settings::densityKey(),
            settings::columnsKey(),      settings::autoResortKey(),    settings::clearFiltersOnUsageKey(),
            settings::historyLimitKey(), settings::homeViewModeKey(),  settings::keyboardLayoutSearchKey()};
}

} // namespace quorvel
