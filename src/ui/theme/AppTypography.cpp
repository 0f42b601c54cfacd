/*
 * Creates the application's text fonts from one table of size, weight, line height and letter
 * spacing. The overload taking a pixel size returns a fully specified font, and the one taking a
 * style starts from it and adds the letter spacing. A QFont carries no line height, so text layout
 * has to ask lineHeight for that factor separately.
 */
#include "ui/theme/AppTypography.h"

namespace quorvel::ui {

namespace {

struct StyleSpec
{
    int pixelSize;
    QFont::Weight weight;
    // A factor on pixelSize, written in the table as line over font size: 20.0 / 14 is about 1.43.
    // The decimal point matters, as 20 / 14 in integers would give 1.
    qreal lineHeight;
    qreal letterSpacing;
};

StyleSpec specOf(AppTypography::Style style)
{
    using S = AppTypography::Style;
    switch (style) {
    case S::displayLarge: return {57, QFont::Normal, 64.0 / 57, -0.25};
    case S::displayMedium: return {45, QFont::Normal, 52.0 / 45, 0};
    case S::displaySmall: return {36, QFont::Normal, 44.0 / 36, 0};
    case S::headlineLarge: return {32, QFont::Normal, 40.0 / 32, 0};
    case S::headlineMedium: return {28, QFont::Normal, 36.0 / 28, 0};
    case S::headlineSmall: return {24, QFont::Normal, 32.0 / 24, 0};
    case S::titleLarge: return {22, QFont::Normal, 28.0 / 22, 0};
    case S::titleMedium: return {16, QFont::Medium, 24.0 / 16, 0.15};
    case S::titleSmall: return {14, QFont::Medium, 20.0 / 14, 0.1};
    case S::bodyLarge: return {16, QFont::Normal, 24.0 / 16, 0.5};
    case S::bodyMedium: return {14, QFont::Normal, 20.0 / 14, 0.25};
    case S::bodySmall: return {12, QFont::Normal, 16.0 / 12, 0.4};
    case S::labelLarge: return {14, QFont::Medium, 20.0 / 14, 0.1};
    case S::labelMedium: return {12, QFont::Medium, 16.0 / 12, 0.5};
    case S::labelSmall: return {11, QFont::Medium, 16.0 / 11, 0.5};
    }
    // Reached only by a value outside the enum, since the switch covers every style. It repeats
    // the bodyMedium row, so the two should change together.
    return {14, QFont::Normal, 20.0 / 14, 0.25};
}

} // namespace

const QString &AppTypography::family()
{
    static const QString name = QStringLiteral("Roboto");
    return name;
}

QFont AppTypography::font(int pixelSize, QFont::Weight weight)
{
    QFont result(family());
    result.setPixelSize(pixelSize);
    result.setWeight(weight);
    result.setStyleHint(QFont::SansSerif);
    // Every property is set, so that nothing is inherited from the font of the widget or painter
    // it is used with: a measurement and the painting of the same text then always agree.
    result.setStyle(QFont::StyleNormal);
    result.setStretch(QFont::Unstretched);
    result.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    result.setWordSpacing(0);
    result.setCapitalization(QFont::MixedCase);
    result.setKerning(true);
    result.setUnderline(false);
    result.setOverline(false);
    result.setStrikeOut(false);
    result.setFixedPitch(false);
    result.setStyleStrategy(QFont::PreferDefault);
    result.setHintingPreference(QFont::PreferDefaultHinting);
    return result;
}

QFont AppTypography::font(Style style)
{
    const StyleSpec spec = specOf(style);
    QFont result = font(spec.pixelSize, spec.weight);
    // Must follow the call above, which resets the spacing to 0. The value is in pixels, and a
    // negative one such as -0.25 tightens the text.
    result.setLetterSpacing(QFont::AbsoluteSpacing, spec.letterSpacing);
    return result;
}

qreal AppTypography::lineHeight(Style style)
{
    return specOf(style).lineHeight;
}

} // namespace quorvel::ui
