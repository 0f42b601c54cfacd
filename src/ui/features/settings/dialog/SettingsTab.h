#pragma once

#include "ui/theme/MaterialIcons.h"

#include <QList>
#include <QString>

namespace quorvel::ui {

// The pages of the settings dialog, in the order of their tabs.
enum class SettingsTab { cards, theme, list, transfer };

struct SettingsTabItem
{
    SettingsTab tab;
    QString label;
    char16_t icon;
};

[[nodiscard]] inline QList<SettingsTabItem> settingsTabItems()
{
    return {{SettingsTab::cards, QStringLiteral("Карточки"), MaterialIcons::gridView},
            {SettingsTab::theme, QStringLiteral("Тема"), MaterialIcons::palette},
            {SettingsTab::list, QStringLiteral("Список"), MaterialIcons::list},
            {SettingsTab::transfer, QStringLiteral("Экспорт и импорт"), MaterialIcons::importExport}};
}

} // namespace quorvel::ui
