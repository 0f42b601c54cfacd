#pragma once

#include <QString>

namespace quorvel::ui {

struct AppTheme;

// Text fields: an outlined, unfilled frame with the input corner radius that turns primary and
// thicker with the focus.
class AppInputThemes
{
public:
    AppInputThemes() = delete;

    [[nodiscard]] static QString styleSheet(const AppTheme &theme);
};

} // namespace quorvel::ui
