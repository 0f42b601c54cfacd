#pragma once

#include "ui/theme/AppTheme.h"

#include <QObject>

class QWidget;

namespace quorvel::ui {

// The theme in force for one window, found from any widget inside it. Widgets that paint
// themselves read their colour roles here instead of holding colours of their own.
class ThemeScope final : public QObject
{
    Q_OBJECT

public:
    ThemeScope(QWidget *window, AppTheme theme);

    [[nodiscard]] const AppTheme &theme() const { return m_theme; }
    void setTheme(AppTheme theme);

    // The scope of the widget's window; without one, the default theme matching the widget's
    // palette (light or dark).
    [[nodiscard]] static const AppTheme &of(const QWidget *widget);
    [[nodiscard]] static ThemeScope *find(const QWidget *widget);

Q_SIGNALS:
    void themeChanged();

private:
    AppTheme m_theme;
};

} // namespace quorvel::ui
