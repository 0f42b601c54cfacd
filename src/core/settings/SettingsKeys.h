#pragma once

#include <QString>
#include <QtGlobal>

namespace quorvel::settings {

// Keys of the "settings" store and the values a reader falls back to when a key is absent or holds
// a value of another type.
inline QString themeModeKey() { return QStringLiteral("themeMode"); }
inline QString accentColorKey() { return QStringLiteral("accentColor"); }
inline QString cardHeightKey() { return QStringLiteral("cardHeight"); }
inline QString cardTextScaleKey() { return QStringLiteral("cardTextScale"); }
inline QString densityKey() { return QStringLiteral("density"); }
inline QString columnsKey() { return QStringLiteral("columns"); }
inline QString autoResortKey() { return QStringLiteral("autoResort"); }
inline QString clearFiltersOnUsageKey() { return QStringLiteral("clearFiltersOnUsage"); }
inline QString historyLimitKey() { return QStringLiteral("historyLimit"); }
inline QString homeViewModeKey() { return QStringLiteral("homeViewMode"); }
// Whether the search also tries the query as the same keys type it in the other keyboard layout.
inline QString keyboardLayoutSearchKey() { return QStringLiteral("keyboardLayoutSearch"); }
inline QString recentColorValuesKey() { return QStringLiteral("recentColorValues"); }
inline QString updateInstallIdKey() { return QStringLiteral("update_install_id"); }
// Where the window stood when it was last moved or closed; state of this machine, so never backed up.
inline QString windowGeometryKey() { return QStringLiteral("windowGeometry"); }
// Quick find: the global shortcut that opens its palette, whether it is on, and whether a copy from the palette
// counts as a use.
inline QString quickFindShortcutKey() { return QStringLiteral("quickFindShortcut"); }
inline QString quickFindShortcutEnabledKey() { return QStringLiteral("quickFindShortcutEnabled"); }
inline QString quickFindCountsUsageKey() { return QStringLiteral("quickFindCountsUsage"); }
inline QString defaultQuickFindShortcut() { return QStringLiteral("Ctrl+Alt+Space"); }

inline constexpr quint32 defaultAccentColor = 0xFF1FB7A8;
inline constexpr double defaultCardHeight = 190.0;
inline constexpr double defaultCardTextScale = 0.98;
inline constexpr double defaultDensity = 1.0;
inline constexpr qint64 defaultColumns = 0;
inline constexpr bool defaultAutoResort = true;
inline constexpr bool defaultClearFiltersOnUsage = false;
inline constexpr qint64 defaultHistoryLimit = 200;
inline constexpr bool defaultKeyboardLayoutSearch = true;
inline constexpr int maxRecentColors = 12;
inline constexpr bool defaultQuickFindShortcutEnabled = true;
inline constexpr bool defaultQuickFindCountsUsage = true;

} // namespace quorvel::settings
