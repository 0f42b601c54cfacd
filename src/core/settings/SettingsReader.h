#pragma once

#include "core/settings/HomeViewMode.h"
#include "core/settings/ThemeMode.h"

#include <QList>
#include <QString>
#include <optional>

namespace quorvel {

class RecordStore;
class RecordValue;
class StoreSnapshot;

// Reads the settings store. The store is the only source of truth: there is no settings object in
// memory, every reader asks the store and falls back to the default when a key is absent or holds a
// value of another type. Integers are accepted where a number is expected.
class SettingsReader
{
public:
    explicit SettingsReader(const RecordStore &store) : m_store(&store) {}
    // The settings as a snapshot of the file shows them, when the store itself cannot be opened.
    explicit SettingsReader(const StoreSnapshot &snapshot) : m_snapshot(&snapshot) {}

    [[nodiscard]] ThemeMode themeMode() const;
    [[nodiscard]] quint32 accentColor() const;
    [[nodiscard]] double cardHeight() const;
    [[nodiscard]] double cardTextScale() const;
    [[nodiscard]] double density() const;
    [[nodiscard]] qint64 columns() const;
    [[nodiscard]] bool autoResort() const;
    [[nodiscard]] bool clearFiltersOnUsage() const;
    [[nodiscard]] qint64 historyLimit() const;
    [[nodiscard]] HomeViewMode homeViewMode() const;
    [[nodiscard]] bool keyboardLayoutSearch() const;
    // At most 12 distinct colours, each forced to full opacity, most recent first.
    [[nodiscard]] QList<quint32> recentColorValues() const;

    [[nodiscard]] std::optional<QString> text(const QString &key) const;
    [[nodiscard]] std::optional<qint64> integer(const QString &key) const;
    [[nodiscard]] std::optional<double> number(const QString &key) const;
    [[nodiscard]] std::optional<bool> boolean(const QString &key) const;

private:
    [[nodiscard]] std::optional<RecordValue> stored(const QString &key) const;

    // Exactly one of the two is set.
    const RecordStore *m_store = nullptr;
    const StoreSnapshot *m_snapshot = nullptr;
};

} // namespace quorvel
