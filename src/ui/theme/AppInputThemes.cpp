/*
 * Produces the style sheet shared by line edits, text editors, spin boxes and combo boxes, with
 * colours and corner radius filled in from the theme.
 */
#include "ui/theme/AppInputThemes.h"

#include "ui/theme/StyleSheetTemplate.h"

namespace quorvel::ui {

QString AppInputThemes::styleSheet(const AppTheme &theme)
{
    // The focus border grows from 1 to 2 pixels while the padding shrinks by 1, so 1 + 8 equals 2
    // + 7 and the text does not shift. The line edit inside a spin box or combo box drops its
    // border and padding because the general QLineEdit rule matches it as well.
    return StyleSheetTemplate(R"(
QLineEdit, QPlainTextEdit, QTextEdit, QAbstractSpinBox, QComboBox {
    color: %onSurface%; background-color: transparent;
    border: 1px solid %outline%; border-radius: %inputRadius%; padding: 8px 12px;
    selection-color: %onPrimary%; selection-background-color: %primary%;
}
QLineEdit:hover, QPlainTextEdit:hover, QTextEdit:hover, QAbstractSpinBox:hover, QComboBox:hover {
    border-color: %onSurfaceVariant%;
}
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QAbstractSpinBox:focus, QComboBox:focus {
    border: 2px solid %primary%; padding: 7px 11px;
}
QLineEdit:disabled, QPlainTextEdit:disabled, QTextEdit:disabled, QAbstractSpinBox:disabled, QComboBox:disabled {
    color: %disabledContent%; border-color: %disabledContainer%;
}
QAbstractSpinBox QLineEdit, QComboBox QLineEdit {
    border: none; padding: 0; background-color: transparent;
}
QComboBox::drop-down { border: none; width: 24px; }
QComboBox QAbstractItemView {
    color: %onSurface%; background-color: %surface%; border: 1px solid %outlineVariant%;
    selection-color: %onPrimaryContainer%; selection-background-color: %primaryContainer%;
}
)")
        .fill(theme);
}

} // namespace quorvel::ui
