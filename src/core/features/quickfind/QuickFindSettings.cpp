/*
 * Reads the quick-find preferences through one reader, giving each its own default, so one absent
 * value leaves the others as stored.
 */
#include "core/features/quickfind/QuickFindSettings.h"

#include "core/settings/SettingsKeys.h"
#include "core/settings/SettingsReader.h"

namespace quorvel {

QuickFindSettings QuickFindSettings::read(const RecordStore &settings)
{
    const SettingsReader reader(settings);
    QuickFindSettings values;
    values.shortcut = reader.text(settings::quickFindShortcutKey()).value_or(settings::defaultQuickFindShortcut());
    // `value_or` replaces only an absent value, so a stored false stays false.
    values.shortcutEnabled =
        reader.boolean(settings::quickFindShortcutEnabledKey()).value_or(settings::defaultQuickFindShortcutEnabled);
    values.countsUsage =
        reader.boolean(settings::quickFindCountsUsageKey()).value_or(settings::defaultQuickFindCountsUsage);
    return values;
}

} // namespace quorvel
