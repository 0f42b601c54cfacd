#pragma once

#include <QFont>
#include <QString>

namespace quorvel::ui {

// Roboto over the standard text styles of the design system; sizes are logical pixels.
class AppTypography
{
public:
    AppTypography() = delete;

    enum class Style {
        displayLarge,
        displayMedium,
        displaySmall,
        headlineLarge,
        headlineMedium,
        headlineSmall,
        titleLarge,
        titleMedium,
        titleSmall,
        bodyLarge,
        bodyMedium,
        bodySmall,
        labelLarge,
        labelMedium,
        labelSmall,
    };

    static const QString &family();

    [[nodiscard]] static QFont font(Style style);
    [[nodiscard]] static QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);
    // Line height as a multiple of the font size.
    [[nodiscard]] static qreal lineHeight(Style style);
    // The application-wide font: body medium.
    [[nodiscard]] static QFont defaultFont() { return font(Style::bodyMedium); }
};

} // namespace quorvel::ui
