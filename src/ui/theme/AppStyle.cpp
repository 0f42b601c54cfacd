#include "ui/theme/AppStyle.h"

#include "ui/theme/AppTheme.h"

#include <QStyleFactory>

namespace quorvel::ui {

AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    setObjectName(QStringLiteral("quorvelAppStyle"));
}

int AppStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                        QStyleHintReturn *returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay) {
        return AppTheme::toolTipDelayMs;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace quorvel::ui
