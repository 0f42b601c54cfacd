#include "ui/theme/AppStyleSheet.h"

namespace quorvel::ui {

namespace {

// Opacities of the design system's state layers and disabled content.
constexpr qreal hoverLayer = 0.08;
constexpr qreal pressedLayer = 0.12;
constexpr qreal disabledContainer = 0.12;
constexpr qreal disabledContent = 0.38;

QString hex(Argb argb)
{
    return QColor::fromRgba(argb).name(QColor::HexArgb);
}

QString hex(Argb argb, qreal opacity)
{
    return AppTheme::color(argb, opacity).name(QColor::HexArgb);
}

// `layer` laid over the opaque `base` at `opacity`, as one opaque colour.
QString over(Argb base, Argb layer, qreal opacity)
{
    return hex(color::lerp(base, color::withAlpha(layer, 0xFF), opacity));
}

QString px(qreal value)
{
    return QString::number(value) + QStringLiteral("px");
}

// Substitutes %name% placeholders; keeps the sheet below readable as CSS.
class SheetTemplate
{
public:
    explicit SheetTemplate(QString text) : m_text(std::move(text)) {}
    SheetTemplate &set(const char *name, const QString &value)
    {
        m_text.replace(QLatin1Char('%') + QLatin1String(name) + QLatin1Char('%'), value);
        return *this;
    }
    [[nodiscard]] QString text() const { return m_text; }

private:
    QString m_text;
};

const char *const sheet = R"(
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
QPushButton[variant="chip"] {
    color: %onSurfaceVariant%; background-color: %surface%; border: 1px solid %outlineVariant%;
    border-radius: %chipRadius%; padding: 3px 10px; min-height: 20px;
}
QPushButton[variant="chip"]:hover { background-color: %surfaceHover%; }
QPushButton[variant="chip"]:checked {
    color: %onPrimaryContainer%; background-color: %primaryContainer%; border-color: %primaryContainer%;
}
QToolButton {
    color: %onSurfaceVariant%; background-color: transparent;
    border: none; border-radius: %iconButtonRadius%; padding: 4px;
}
QToolButton:hover { background-color: %onSurfaceHover%; }
QToolButton:pressed { background-color: %onSurfacePressed%; }
QToolButton:checked { color: %onPrimaryContainer%; background-color: %primaryContainer%; }
QToolButton:disabled { color: %disabledContent%; }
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
QFrame[frameShape="4"], QFrame[frameShape="5"] {
    border: none; background-color: %outlineVariant%; min-width: 1px; min-height: 1px;
}
QFrame[frameShape="4"] { max-height: 1px; }
QFrame[frameShape="5"] { max-width: 1px; }
QProgressBar {
    color: %onSurface%; background-color: %surfaceContainerHighest%;
    border: none; border-radius: 3px; text-align: center;
}
QProgressBar::chunk { background-color: %primary%; border-radius: 3px; }
QWidget[role="appBar"] { color: %appBarForeground%; background-color: %appBarBackground%; }
QWidget[role="card"] { background-color: %surface%; border-radius: %cardRadius%; }
QLabel[role="secondaryText"] { color: %onSurfaceVariant%; }
)";

} // namespace

QString AppStyleSheet::build(const AppTheme &theme)
{
    const ColorScheme &s = theme.scheme;
    return SheetTemplate(QString::fromUtf8(sheet))
        .set("primary", hex(s.primary))
        .set("onPrimary", hex(s.onPrimary))
        .set("primaryHover", hex(s.primary, hoverLayer))
        .set("primaryPressed", hex(s.primary, pressedLayer))
        .set("primaryContainer", hex(s.primaryContainer))
        .set("onPrimaryContainer", hex(s.onPrimaryContainer))
        .set("primaryContainerHover", over(s.primaryContainer, s.onPrimaryContainer, hoverLayer))
        .set("primaryContainerPressed", over(s.primaryContainer, s.onPrimaryContainer, pressedLayer))
        .set("errorContainer", hex(s.errorContainer))
        .set("onErrorContainer", hex(s.onErrorContainer))
        .set("errorContainerHover", over(s.errorContainer, s.onErrorContainer, hoverLayer))
        .set("errorContainerPressed", over(s.errorContainer, s.onErrorContainer, pressedLayer))
        .set("surface", hex(s.surface))
        .set("surfaceHover", over(s.surface, s.onSurface, hoverLayer))
        .set("surfaceContainerHighest", hex(s.surfaceContainerHighest))
        .set("onSurface", hex(s.onSurface))
        .set("onSurfaceHover", hex(s.onSurface, hoverLayer))
        .set("onSurfacePressed", hex(s.onSurface, pressedLayer))
        .set("onSurfaceVariant", hex(s.onSurfaceVariant))
        .set("outline", hex(s.outline))
        .set("outlineVariant", hex(s.outlineVariant))
        .set("inverseSurface", hex(s.inverseSurface))
        .set("onInverseSurface", hex(s.onInverseSurface))
        .set("disabledContent", hex(s.onSurface, disabledContent))
        .set("disabledContainer", hex(s.onSurface, disabledContainer))
        .set("scrollHandle", hex(s.onSurface, 0.28))
        .set("scrollHandleHover", hex(s.onSurface, 0.45))
        .set("appBarBackground", theme.appBarBackground.name(QColor::HexArgb))
        .set("appBarForeground", theme.appBarForeground.name(QColor::HexArgb))
        .set("buttonRadius", px(AppTheme::buttonRadius))
        // Style sheet borders are whole pixels; the outlined button's 1.4 rounds to 1.
        .set("outlinedBorder", px(qRound(AppTheme::outlinedButtonBorderWidth)))
        .set("fabRadius", px(AppTheme::floatingButtonRadius))
        .set("chipRadius", px(AppTheme::chipRadius))
        .set("iconButtonRadius", px(AppTheme::iconButtonRadius))
        .set("inputRadius", px(AppTheme::inputRadius))
        .set("cardRadius", px(AppTheme::cardRadius))
        .text();
}

} // namespace quorvel::ui
