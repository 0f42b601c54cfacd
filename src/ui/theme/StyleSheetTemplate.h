#pragma once

#include "ui/theme/AppTheme.h"

#include <QString>

namespace quorvel::ui {

// A piece of the application style sheet written as plain CSS with %name% placeholders, filled
// from a theme: every colour role of the scheme (%primary%, %onSurface%, ...), the state layers
// over them (%primaryHover%, %surfaceHover%, ...) and the shapes (%buttonRadius%, ...).
class StyleSheetTemplate
{
public:
    explicit StyleSheetTemplate(const char *css);

    StyleSheetTemplate &set(const char *name, const QString &value);
    // Fills every placeholder the theme knows.
    [[nodiscard]] QString fill(const AppTheme &theme);

    [[nodiscard]] static QString hex(Argb argb);
    [[nodiscard]] static QString hex(Argb argb, qreal opacity);
    [[nodiscard]] static QString hex(const QColor &color);
    // `layer` laid over the opaque `base` at `opacity`, as one opaque colour.
    [[nodiscard]] static QString over(Argb base, Argb layer, qreal opacity);
    [[nodiscard]] static QString px(qreal value);

    // Opacities of the design system's state layers and disabled content.
    static constexpr qreal hoverLayer = 0.08;
    static constexpr qreal pressedLayer = 0.12;
    static constexpr qreal disabledContainer = 0.12;
    static constexpr qreal disabledContent = 0.38;

private:
    QString m_text;
};

} // namespace quorvel::ui
