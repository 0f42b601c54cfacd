/*
 * Keeps the table of backed-up setting keys, each with its value kind, in two orders. The restore
 * order is derived from the file order, so a setting is added in one place. Both lists are built
 * on first use and returned as references to statics, which callers need not copy.
 */
#include "core/features/transfer/json/BackupSettings.h"

#include "core/settings/SettingsKeys.h"

namespace quorvel {

const QList<BackupSetting> &backupSettingsInFileOrder()
{
    static const QList<BackupSetting> settings{
        {settings::themeModeKey(), SettingKind::text},
        {settings::accentColorKey(), SettingKind::integer},
        {settings::cardHeightKey(), SettingKind::number},
        {settings::cardTextScaleKey(), SettingKind::number},
        {settings::densityKey(), SettingKind::number},
        {settings::columnsKey(), SettingKind::integer},
        {settings::autoResortKey(), SettingKind::boolean},
        {settings::clearFiltersOnUsageKey(), SettingKind::boolean},
        {settings::historyLimitKey(), SettingKind::integer},
        {settings::recentColorValuesKey(), SettingKind::integerList},
        {settings::homeViewModeKey(), SettingKind::text},
    };
    return settings;
}

const QList<BackupSetting> &backupSettingsInRestoreOrder()
{
    static const QList<BackupSetting> settings = [] {
        // A copy, so the swap leaves the file order unchanged. A setting inserted before index 9
        // would shift the pair being swapped.
        QList<BackupSetting> ordered = backupSettingsInFileOrder();
        // The restore writes the view mode before the recent colours.
        std::swap(ordered[9], ordered[10]);
        return ordered;
    }();
    return settings;
}

} // namespace quorvel
