/*
 * Writes to the settings store: single values, the recent colour list and the installation id. The
 * colour list and the id are first read through SettingsReader, which filters out values of the
 * wrong type.
 */
#include "core/settings/SettingsWriter.h"

#include "core/common/Errors.h"
#include "core/logging/AppLogger.h"
#include "core/settings/SettingsKeys.h"
#include "core/settings/SettingsReader.h"
#include "core/storage/RecordStore.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <array>
#include <exception>

namespace quorvel {

bool SettingsWriter::updateSetting(const QString &key, const RecordValue &value)
{
    const auto stored = m_store.get(key);
    // An absent key is written even when the value equals the default a reader would return.
    if (stored && *stored == value)
        return false;
    m_store.put(key, value);
    return true;
}

void SettingsWriter::pushRecentColorValue(quint32 color)
{
    QList<quint32> colors = SettingsReader(m_store).recentColorValues();
    const quint32 opaqueColor = (color & 0x00FFFFFFu) | 0xFF000000u;
    // Removing before prepending moves a known colour to the front instead of listing it twice.
    // The match relies on the reader returning opaque colours as well.
    colors.removeAll(opaqueColor);
    colors.prepend(opaqueColor);
    if (colors.size() > settings::maxRecentColors)
        colors.resize(settings::maxRecentColors);

    // Widening to 64 bits keeps a colour positive: 0xFF1FB7A8 would not fit a signed 32-bit
    // integer.
    QList<qint64> stored;
    stored.reserve(colors.size());
    for (const quint32 value : colors)
        stored.append(value);
    m_store.put(settings::recentColorValuesKey(), RecordValue::fromIntList(stored));
}

QString ensureUpdateInstallId(RecordStore &store)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{32}$"));
    if (const auto stored = SettingsReader(store).text(settings::updateInstallIdKey());
        stored && pattern.match(*stored).hasMatch()) {
        return *stored;
    }

    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    // Four 32-bit words are 16 bytes, which toHex writes as 32 lower-case digits, the form the
    // pattern above accepts on the next call.
    const QByteArray bytes(reinterpret_cast<const char *>(words.data()), sizeof(words));
    const QString id = QString::fromLatin1(bytes.toHex());

    try {
        store.put(settings::updateInstallIdKey(), RecordValue::fromString(id));
    } catch (const std::exception &error) {
        // The next start makes a new id; nothing the user needs to know.
        AppLogger::debug(LogChannel::storage, QStringLiteral("install id not stored: ") + describeException(error));
    }
    return id;
}

} // namespace quorvel
