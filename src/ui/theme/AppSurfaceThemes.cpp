/*
 * Supplies the style rules for chips, cards and divider lines, filled from the theme, which
 * AppStyleSheet::build appends after the common rules.
 */
#include "ui/theme/AppSurfaceThemes.h"

#include "ui/theme/StyleSheetTemplate.h"

namespace quorvel::ui {

QString AppSurfaceThemes::styleSheet(const AppTheme &theme)
{
    // Rule order settles ties: a checked chip under the pointer matches both :hover and :checked,
    // and the later :checked colours win. Frame shapes 4 and 5 are QFrame's HLine and VLine.
    return StyleSheetTemplate(R"(
QPushButton[variant="chip"] {
    color: %onSurfaceVariant%; background-color: %surface%; border: 1px solid %outlineVariant%;
    border-radius: %chipRadius%; padding: 3px 10px; min-height: 20px;
}
QPushButton[variant="chip"]:hover { background-color: %surfaceHover%; }
QPushButton[variant="chip"]:checked {
    color: %onPrimaryContainer%; background-color: %primaryContainer%; border-color: %primaryContainer%;
}
QPushButton[variant="chip"]:disabled { color: %disabledContent%; }
QWidget[role="card"] { background-color: %surface%; border-radius: %cardRadius%; }
QFrame[frameShape="4"], QFrame[frameShape="5"] {
    border: none; background-color: %outlineVariant%; min-width: 1px; min-height: 1px;
}
QFrame[frameShape="4"] { max-height: 1px; }
QFrame[frameShape="5"] { max-width: 1px; }
)")
        .fill(theme);
}

} // namespace quorvel::ui
