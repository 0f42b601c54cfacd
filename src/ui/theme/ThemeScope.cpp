#include "ui/theme/ThemeScope.h"

#include "core/theme/AppColorSchemes.h"
#include "ui/theme/AppThemes.h"

#include <QWidget>

namespace quorvel::ui {

namespace {

constexpr int darkWindowLightness = 128;
// Marks the widget that carries a scope, so that the lookup from a deep widget stays cheap.
constexpr char scopeProperty[] = "quorvelThemeScope";

} // namespace

ThemeScope::ThemeScope(QWidget *window, AppTheme theme) : QObject(window), m_theme(std::move(theme))
{
    setObjectName(QStringLiteral("themeScope"));
    window->setProperty(scopeProperty, true);
}

void ThemeScope::setTheme(AppTheme theme)
{
    m_theme = std::move(theme);
    Q_EMIT themeChanged();
}

ThemeScope *ThemeScope::find(const QWidget *widget)
{
    for (const QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        if (!w->property(scopeProperty).toBool()) {
            continue;
        }
        if (auto *scope = w->findChild<ThemeScope *>(QString(), Qt::FindDirectChildrenOnly)) {
            return scope;
        }
    }
    return nullptr;
}

const AppTheme &ThemeScope::of(const QWidget *widget)
{
    if (const ThemeScope *scope = find(widget)) {
        return scope->theme();
    }
    // Built on first use and kept for the life of the process: fonts and palettes must not be
    // destroyed after the application object.
    static const AppTheme *const light = new AppTheme(AppThemes::light(AppColorSchemes::defaultAccent));
    static const AppTheme *const dark = new AppTheme(AppThemes::dark(AppColorSchemes::defaultAccent));
    const bool isDark = widget != nullptr && widget->palette().color(QPalette::Window).lightness() < darkWindowLightness;
    return isDark ? *dark : *light;
}

} // namespace quorvel::ui
