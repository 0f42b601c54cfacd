#include "ui/theme/ThemeController.h"

#include "ui/effects/ThemeCrossFade.h"
#include "ui/theme/AppStyle.h"
#include "ui/theme/AppThemes.h"
#include "ui/theme/ThemeScope.h"

#include <QApplication>
#include <QStyleHints>
#include <QWidget>

namespace quorvel::ui {

namespace {

constexpr char appStyleInstalled[] = "quorvelAppStyleInstalled";
constexpr int darkWindowLightness = 128;

Brightness brightnessOf(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() < darkWindowLightness ? Brightness::dark : Brightness::light;
}

} // namespace

ThemeController::ThemeController(QWidget *window) : QObject(window), m_window(window)
{
    // Read before any theme replaces the desktop's palette.
    (void)systemBrightness();
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this,
            &ThemeController::reapplyForSystemChange);
#endif
}

Brightness ThemeController::systemBrightness()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    switch (QGuiApplication::styleHints()->colorScheme()) {
    case Qt::ColorScheme::Dark: return Brightness::dark;
    case Qt::ColorScheme::Light: return Brightness::light;
    case Qt::ColorScheme::Unknown: break;
    }
#endif
    // Without a colour-scheme hint the desktop's palette tells: it is the application palette
    // until the first theme is applied, so it is read once, then.
    static const Brightness atStart = brightnessOf(QGuiApplication::palette());
    return atStart;
}

Brightness ThemeController::resolve(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light: return Brightness::light;
    case ThemeMode::dark: return Brightness::dark;
    case ThemeMode::system: break;
    }
    return systemBrightness();
}

void ThemeController::apply(ThemeMode mode, Argb accent)
{
    m_mode = mode;
    m_accent = accent;
    AppTheme theme = AppThemes::forBrightness(resolve(mode), accent);
    if (m_applied && theme.scheme == m_theme.scheme) {
        return;
    }
    ThemeCrossFade *fade = m_applied ? ThemeCrossFade::capture(m_window) : nullptr;
    m_theme = std::move(theme);
    m_applied = true;
    // The scope first: widgets that react to the palette change read their colours from it.
    if (m_window != nullptr) {
        if (m_scope == nullptr) {
            m_scope = new ThemeScope(m_window, m_theme);
        } else {
            m_scope->setTheme(m_theme);
        }
    }
    applyToApplication(m_theme);
    if (fade != nullptr) {
        fade->start();
    }
    Q_EMIT themeChanged();
}

void ThemeController::reapplyForSystemChange()
{
    if (m_applied && m_mode == ThemeMode::system) {
        apply(m_mode, m_accent);
    }
}

void ThemeController::applyToApplication(const AppTheme &theme)
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (app == nullptr) {
        return;
    }
    if (!app->property(appStyleInstalled).toBool()) {
        QApplication::setStyle(new AppStyle);
        app->setProperty(appStyleInstalled, true);
    }
    if (QApplication::font() != theme.font) {
        QApplication::setFont(theme.font);
    }
    // The palette before the sheet: the sheet's re-polish keeps each widget's palette as it finds
    // it, so the other order leaves the widgets one theme behind.
    QApplication::setPalette(theme.palette);
    app->setStyleSheet(theme.styleSheet);
}

} // namespace quorvel::ui
