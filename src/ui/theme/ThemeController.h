#pragma once

#include "core/theme/ColorScheme.h"
#include "core/theme/ThemeMode.h"
#include "ui/theme/AppTheme.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace quorvel::ui {

class ThemeScope;

// Puts a theme on the whole application in one place: style, palette, font and the generated
// style sheet, plus the window's ThemeScope for widgets that paint themselves. A change on a
// shown window cross-fades from the old look to the new one.
class ThemeController final : public QObject
{
    Q_OBJECT

public:
    // `window` is the widget whose look fades and which carries the scope; it may be null.
    explicit ThemeController(QWidget *window);

    // Does nothing when the resulting theme equals the one in force.
    void apply(ThemeMode mode, Argb accent);

    [[nodiscard]] ThemeMode mode() const { return m_mode; }
    [[nodiscard]] Argb accent() const { return m_accent; }
    [[nodiscard]] const AppTheme &theme() const { return m_theme; }

    // Light or dark for a mode; `system` follows the desktop.
    [[nodiscard]] static Brightness resolve(ThemeMode mode);
    [[nodiscard]] static Brightness systemBrightness();

Q_SIGNALS:
    void themeChanged();

private:
    void reapplyForSystemChange();
    static void applyToApplication(const AppTheme &theme);

    QPointer<QWidget> m_window;
    ThemeScope *m_scope = nullptr;
    ThemeMode m_mode = ThemeMode::system;
    Argb m_accent = 0;
    AppTheme m_theme;
    bool m_applied = false;
};

} // namespace quorvel::ui
