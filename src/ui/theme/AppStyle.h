#pragma once

#include <QProxyStyle>

namespace quorvel::ui {

// The base style under the application's style sheet: Fusion, which follows the palette
// everywhere, with the program's own timing hints and check marks drawn from the palette (the
// style sheet cannot colour a check mark).
class AppStyle final : public QProxyStyle
{
    Q_OBJECT

public:
    AppStyle();

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

private:
    static void drawCheckBox(const QStyleOption *option, QPainter *painter);
    static void drawRadioButton(const QStyleOption *option, QPainter *painter);
};

} // namespace quorvel::ui
