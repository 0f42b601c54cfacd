/*
 * Looks settings up by key in a live store or a snapshot, checks the type of what it finds and
 * falls back to a default. The named getters go through the typed ones, apart from the recent
 * colours, and every lookup ends in stored, the one place that knows which source is in use.
 * Nothing is cached and only a pointer is kept, so the source must outlive the reader. Numbers are
 * checked for type, not for range.
 */
#include "core/settings/SettingsReader.h"

#include "core/settings/SettingsKeys.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreSnapshot.h"

namespace quorvel {

namespace {

quint32 opaque(qint64 color)
{
    // Keeps the low 24 bits and sets the top byte: 0x401FB7A8 becomes 0xFF1FB7A8. Colours that
    // differ only in alpha become equal.
    return (static_cast<quint32>(color) & 0x00FFFFFFu) | 0xFF000000u;
}

} // namespace

std::optional<RecordValue> SettingsReader::stored(const QString &key) const
{
    // The snapshot pointer is used without a test of its own, so a new constructor must set one of
    // the two.
    return m_store != nullptr ? m_store->get(key) : m_snapshot->get(key);
}

std::optional<QString> SettingsReader::text(const QString &key) const
{
    const auto value = stored(key);
    if (!value || value->type() != RecordValue::Type::string)
        return std::nullopt;
    return value->toString();
}

std::optional<qint64> SettingsReader::integer(const QString &key) const
{
    const auto value = stored(key);
    if (!value || value->type() != RecordValue::Type::integer)
        return std::nullopt;
    return value->toInt();
}

std::optional<double> SettingsReader::number(const QString &key) const
{
    const auto value = stored(key);
    if (!value)
        return std::nullopt;
    if (value->type() == RecordValue::Type::floating)
        return value->toDouble();
    // A whole number may be stored as an integer; without this branch a stored 190 would be
    // replaced by the default.
    if (value->type() == RecordValue::Type::integer)
        return static_cast<double>(value->toInt());
    return std::nullopt;
}

std::optional<bool> SettingsReader::boolean(const QString &key) const
{
    const auto value = stored(key);
    if (!value || value->type() != RecordValue::Type::boolean)
        return std::nullopt;
    return value->toBool();
}

ThemeMode SettingsReader::themeMode() const
{
    const QString mode = text(settings::themeModeKey()).value_or(QString());
    if (mode == u"light")
        return ThemeMode::light;
    if (mode == u"dark")
        return ThemeMode::dark;
    // An absent key, a value of another type and an unknown word all end here. The comparison is
    // case-sensitive, so "Dark" gives system too.
    return ThemeMode::system;
}

quint32 SettingsReader::accentColor() const
{
    const auto color = integer(settings::accentColorKey());
    // Takes the low 32 bits as stored; unlike the recent colours, the alpha byte is not forced to
    // full.
    return color ? static_cast<quint32>(*color) : settings::defaultAccentColor;
}

double SettingsReader::cardHeight() const
{
    return number(settings::cardHeightKey()).value_or(settings::defaultCardHeight);
}

double SettingsReader::cardTextScale() const
{
    return number(settings::cardTextScaleKey()).value_or(settings::defaultCardTextScale);
}

double SettingsReader::density() const
{
    return number(settings::densityKey()).value_or(settings::defaultDensity);
}

qint64 SettingsReader::columns() const
{
    return integer(settings::columnsKey()).value_or(settings::defaultColumns);
}

bool SettingsReader::autoResort() const
{
    return boolean(settings::autoResortKey()).value_or(settings::defaultAutoResort);
}

bool SettingsReader::clearFiltersOnUsage() const
{
    return boolean(settings::clearFiltersOnUsageKey()).value_or(settings::defaultClearFiltersOnUsage);
}

qint64 SettingsReader::historyLimit() const
{
    return integer(settings::historyLimitKey()).value_or(settings::defaultHistoryLimit);
}

HomeViewMode SettingsReader::homeViewMode() const
{
    // An empty optional is unequal to any text, so an absent key gives phrases, as does any other
    // word.
    return text(settings::homeViewModeKey()) == QStringLiteral("images") ? HomeViewMode::images : HomeViewMode::phrases;
}

bool SettingsReader::keyboardLayoutSearch() const
{
    return boolean(settings::keyboardLayoutSearchKey()).value_or(settings::defaultKeyboardLayoutSearch);
}

QList<quint32> SettingsReader::recentColorValues() const
{
    QList<quint32> colors;
    const auto value = stored(settings::recentColorValuesKey());
    if (!value)
        return colors;

    // Adds a colour unless it is already listed and returns whether there is room for more.
    // Duplicates are judged after the alpha is forced, and the first occurrence keeps its place.
    const auto append = [&colors](qint64 element) {
        const quint32 color = opaque(element);
        if (!colors.contains(color))
            colors.append(color);
        return colors.size() < settings::maxRecentColors;
    };
    // The list comes back typed when every element is an integer and general when it mixes kinds.
    if (value->type() == RecordValue::Type::integerList) {
        for (const qint64 element : value->toIntList()) {
            if (!append(element))
                break;
        }
    } else if (value->type() == RecordValue::Type::list) {
        for (const RecordValue &element : value->toList()) {
            // An element of another kind is skipped without ending the loop, because append is not
            // called for it.
            if (element.type() == RecordValue::Type::integer && !append(element.toInt()))
                break;
        }
    }
    return colors;
}

} // namespace quorvel
