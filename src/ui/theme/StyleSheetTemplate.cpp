/*
 * Replaces the placeholders in a piece of style sheet with colours and lengths from a theme. set
 * rewrites the held text at once, so filling uses the template up: callers set their own names
 * first, then call fill and take the result. A name the text does not contain is skipped silently,
 * and a placeholder that is never set stays in the output.
 */
#include "ui/theme/StyleSheetTemplate.h"

namespace quorvel::ui {

StyleSheetTemplate::StyleSheetTemplate(const char *css) : m_text(QString::fromUtf8(css)) {}

StyleSheetTemplate &StyleSheetTemplate::set(const char *name, const QString &value)
{
    // Both percent signs belong to the search text, so setting primary leaves %primaryHover% alone
    // and fill may set its names in any order.
    m_text.replace(QLatin1Char('%') + QLatin1String(name) + QLatin1Char('%'), value);
    return *this;
}

QString StyleSheetTemplate::hex(Argb argb)
{
    // HexArgb puts alpha first, as #aarrggbb, the order Qt style sheets read, unlike the #rrggbbaa
    // of web CSS.
    return QColor::fromRgba(argb).name(QColor::HexArgb);
}

QString StyleSheetTemplate::hex(Argb argb, qreal opacity)
{
    // The opacity multiplies the alpha already there: 0x80 at 0.12 becomes 0x0f.
    return AppTheme::color(argb, opacity).name(QColor::HexArgb);
}

QString StyleSheetTemplate::hex(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

QString StyleSheetTemplate::over(Argb base, Argb layer, qreal opacity)
{
    // Forcing the layer's alpha to 0xFF leaves opacity as the mixing share alone: 0.08 means 8 %
    // layer and 92 % base.
    return hex(color::lerp(base, color::withAlpha(layer, 0xFF), opacity));
}

QString StyleSheetTemplate::px(qreal value)
{
    // QString::number ignores the locale, so 6 gives 6px and 1.4 gives 1.4px with a dot
    // everywhere.
    return QString::number(value) + QStringLiteral("px");
}

QString StyleSheetTemplate::fill(const AppTheme &theme)
{
    const ColorScheme &s = theme.scheme;
    set("primaryHover", hex(s.primary, hoverLayer));
    set("primaryPressed", hex(s.primary, pressedLayer));
    set("primaryContainerHover", over(s.primaryContainer, s.onPrimaryContainer, hoverLayer));
    set("primaryContainerPressed", over(s.primaryContainer, s.onPrimaryContainer, pressedLayer));
    set("errorContainerHover", over(s.errorContainer, s.onErrorContainer, hoverLayer));
    set("errorContainerPressed", over(s.errorContainer, s.onErrorContainer, pressedLayer));
    set("surfaceHover", over(s.surface, s.onSurface, hoverLayer));
    set("onSurfaceHover", hex(s.onSurface, hoverLayer));
    set("onSurfacePressed", hex(s.onSurface, pressedLayer));
    set("disabledContent", hex(s.onSurface, disabledContent));
    set("disabledContainer", hex(s.onSurface, disabledContainer));
    set("primary", hex(s.primary));
    set("onPrimary", hex(s.onPrimary));
    set("primaryContainer", hex(s.primaryContainer));
    set("onPrimaryContainer", hex(s.onPrimaryContainer));
    set("errorContainer", hex(s.errorContainer));
    set("onErrorContainer", hex(s.onErrorContainer));
    set("surface", hex(s.surface));
    set("surfaceContainerHighest", hex(s.surfaceContainerHighest));
    set("onSurface", hex(s.onSurface));
    set("onSurfaceVariant", hex(s.onSurfaceVariant));
    set("outline", hex(s.outline));
    set("outlineVariant", hex(s.outlineVariant));
    set("inverseSurface", hex(s.inverseSurface));
    set("onInverseSurface", hex(s.onInverseSurface));
    set("appBarBackground", hex(theme.appBarBackground));
    set("appBarForeground", hex(theme.appBarForeground));
    set("buttonRadius", px(AppTheme::buttonRadius));
    set("fabRadius", px(AppTheme::floatingButtonRadius));
    set("chipRadius", px(AppTheme::chipRadius));
    set("iconButtonRadius", px(AppTheme::iconButtonRadius));
    set("inputRadius", px(AppTheme::inputRadius));
    set("cardRadius", px(AppTheme::cardRadius));
    // Style sheet borders are whole pixels; the outlined button's 1.4 rounds to 1.
    set("outlinedBorder", px(qRound(AppTheme::outlinedButtonBorderWidth)));
    return m_text;
}

} // namespace quorvel::ui
