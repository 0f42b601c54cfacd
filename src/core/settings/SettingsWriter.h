#pragma once

#include <QString>

namespace quorvel {

class RecordStore;
class RecordValue;

// The writes of the settings that more than one screen performs.
class SettingsWriter
{
public:
    explicit SettingsWriter(RecordStore &store) : m_store(store) {}

    // Writes only a real change, so that choosing the stored value sends no notification.
    // Returns whether anything was written. Throws what the store throws.
    bool updateSetting(const QString &key, const RecordValue &value);

    // Makes the colour the most recent one, keeping at most 12. Throws what the store throws.
    void pushRecentColorValue(quint32 color);

private:
    RecordStore &m_store;
};

// The anonymous id of this installation: the stored one when it is 32 lower-case hexadecimal digits,
// otherwise a new one from a secure random source, stored without reporting a failed write.
[[nodiscard]] QString ensureUpdateInstallId(RecordStore &store);

} // namespace quorvel
