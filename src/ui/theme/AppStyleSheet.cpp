/*
 * Builds the application's style sheet text from one theme. The rules shared by buttons, menus,
 * scroll bars and the like are kept as a template; build fills it and appends the sheets of the
 * three component themes, and AppThemes stores the resulting string in the theme. Variants and
 * roles are matched by attribute selectors, which Qt evaluates when a widget is polished, so a
 * widget whose property changes later has to be polished again. Filled buttons get opaque hover
 * and pressed colours, while transparent ones get translucent layers through which the background
 * still shows.
 */
#include "ui/theme/AppStyleSheet.h"

#include "ui/theme/AppBarThemes.h"
#include "ui/theme/AppInputThemes.h"
#include "ui/theme/AppSurfaceThemes.h"
#include "ui/theme/StyleSheetTemplate.h"

namespace quorvel::ui {

namespace {

// Tool tips, buttons, icon buttons (the notice card's close button among them), menus, scroll
// bars and progress bars; the component themes add app bars, surfaces and text fields.
const char *const commonSheet = R"(
QToolTip {
    color: %onInverseSurface%; background-color: %inverseSurface%;
    border: none; border-radius: 4px; padding: 4px 8px;
}
QPushButton {
    color: %onPrimaryContainer%; background-color: %primaryContainer%;
    border: none; border-radius: %buttonRadius%; padding: 7px 16px; min-height: 20px;
}
QPushButton:hover { background-color: %primaryContainerHover%; }
QPushButton:pressed { background-color: %primaryContainerPressed%; }
QPushButton:disabled { color: %disabledContent%; background-color: %disabledContainer%; }
QPushButton[variant="outlined"] {
    color: %primary%; background-color: transparent; border: %outlinedBorder% solid %primary%;
}
QPushButton[variant="outlined"]:hover { background-color: %primaryHover%; }
QPushButton[variant="outlined"]:pressed { background-color: %primaryPressed%; }
QPushButton[variant="outlined"]:disabled {
    color: %disabledContent%; background-color: transparent; border-color: %disabledContainer%;
}
QPushButton[variant="text"] { color: %primary%; background-color: transparent; padding: 7px 12px; }
QPushButton[variant="text"]:hover { background-color: %primaryHover%; }
QPushButton[variant="text"]:pressed { background-color: %primaryPressed%; }
QPushButton[variant="text"]:disabled { color: %disabledContent%; background-color: transparent; }
QPushButton[variant="danger"] { color: %onErrorContainer%; background-color: %errorContainer%; }
QPushButton[variant="danger"]:hover { background-color: %errorContainerHover%; }
QPushButton[variant="danger"]:pressed { background-color: %errorContainerPressed%; }
QPushButton[variant="fab"] {
    color: %onPrimaryContainer%; background-color: %primaryContainer%;
    border-radius: %fabRadius%; padding: 12px; min-width: 32px; min-height: 32px;
}
QToolButton {
    color: %onSurfaceVariant%; background-color: transparent;
    border: none; border-radius: %iconButtonRadius%; padding: 4px;
}
QToolButton:hover { background-color: %onSurfaceHover%; }
QToolButton:pressed { background-color: %onSurfacePressed%; }
QToolButton:checked { color: %onPrimaryContainer%; background-color: %primaryContainer%; }
QToolButton:disabled { color: %disabledContent%; }
QToolButton#noticeCloseButton { padding: 0; border-radius: 10px; }
QToolButton#noticeCloseButton:hover { background-color: %onInverseSurfaceHover%; }
QToolButton#noticeCloseButton:pressed { background-color: %onInverseSurfacePressed%; }
QMenu {
    color: %onSurface%; background-color: %surface%; border: 1px solid %outlineVariant%;
    border-radius: 6px; padding: 4px;
}
QMenu::item { padding: 6px 16px; border-radius: 4px; }
QMenu::item:selected { background-color: %onSurfaceHover%; }
QMenu::item:disabled { color: %disabledContent%; }
QMenu::separator { height: 1px; background-color: %outlineVariant%; margin: 4px 8px; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 0; }
QScrollBar::handle { background-color: %scrollHandle%; border-radius: 3px; margin: 2px; }
QScrollBar::handle:hover { background-color: %scrollHandleHover%; }
QScrollBar::handle:vertical { min-height: 32px; }
QScrollBar::handle:horizontal { min-width: 32px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QProgressBar {
    color: %onSurface%; background-color: %surfaceContainerHighest%;
    border: none; border-radius: 3px; text-align: center;
}
QProgressBar::chunk { background-color: %primary%; border-radius: 3px; }
QLabel[role="secondaryText"] { color: %onSurfaceVariant%; }
QLabel[role="warning"] {
    color: %onErrorContainer%; background-color: %errorContainer%; border-radius: 8px; padding: 6px 10px;
}
)";

} // namespace

// The theme must already hold its scheme and both app bar colours, because they are turned into
// text here; a colour assigned afterwards does not reach the returned sheet. Each call copies
// commonSheet into a new template, so the constant keeps its placeholders for the next theme.
QString AppStyleSheet::build(const AppTheme &theme)
{
    // These four names are not among those that fill sets, so without the calls their placeholders
    // would stay in the sheet as literal text. fill has to end the chain, since it returns the
    // finished string and not the template. An opaque onSurface at 0.28 gets the alpha byte 71
    // (0x47) and at 0.45 it gets 115 (0x73), so the scroll handle grows denser under the pointer.
    const QString common = StyleSheetTemplate(commonSheet)
                               .set("scrollHandle", StyleSheetTemplate::hex(theme.scheme.onSurface, 0.28))
                               .set("scrollHandleHover", StyleSheetTemplate::hex(theme.scheme.onSurface, 0.45))
                               .set("onInverseSurfaceHover",
                                    StyleSheetTemplate::hex(theme.scheme.onInverseSurface,
                                                            StyleSheetTemplate::hoverLayer))
                               .set("onInverseSurfacePressed",
                                    StyleSheetTemplate::hex(theme.scheme.onInverseSurface,
                                                            StyleSheetTemplate::pressedLayer))
                               .fill(theme);
    // The common rules go first because Qt lets the later of two equally specific rules win.
    // QPushButton:disabled here and the plain chip rule in AppSurfaceThemes weigh the same, so a
    // disabled chip keeps its own background only because its sheet follows.
    return common + AppBarThemes::styleSheet(theme) + AppSurfaceThemes::styleSheet(theme) +
           AppInputThemes::styleSheet(theme);
}

} // namespace quorvel::ui
