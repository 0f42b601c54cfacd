#pragma once

#include <QProxyStyle>

namespace quorvel::ui {

// The base style under the application's style sheet: Fusion, which follows the palette
// everywhere, with the program's own timing hints.
class AppStyle final : public QProxyStyle
{
    Q_OBJECT

public:
    AppStyle();

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};

} // namespace quorvel::ui
