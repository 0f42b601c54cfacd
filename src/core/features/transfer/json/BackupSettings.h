#pragma once

#include <QList>
#include <QString>

namespace quorvel {

// The kind of value a backed-up setting must have to be restored.
enum class SettingKind { text, integer, number, boolean, integerList };

struct BackupSetting
{
    QString key;
    SettingKind kind;
};

// The eleven settings a backup holds, in the order of the backup's "settings" object. The
// installation id is not among them.
[[nodiscard]] const QList<BackupSetting> &backupSettingsInFileOrder();
// The same settings in the order in which a restore writes them.
[[nodiscard]] const QList<BackupSetting> &backupSettingsInRestoreOrder();

} // namespace quorvel
