/*
 * Holds the content in a layout without margins and paints a rounded, theme-coloured card behind
 * it.
 */
#include "ui/dialogs/DialogSurface.h"

#include "ui/theme/ThemeScope.h"

#include <QPainter>
#include <QVBoxLayout>

namespace quorvel::ui {

DialogSurface::DialogSurface(QWidget *content, QWidget *parent) : QWidget(parent), m_content(content)
{
    setObjectName(QStringLiteral("dialogSurface"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (content != nullptr) {
        layout->addWidget(content);
    }
}

void DialogSurface::paintEvent(QPaintEvent *)
{
    // The property is read at each paint, so a content may set it after the card is built; when it
    // was never set, it reads as false and the card is drawn.
    if (m_content != nullptr && m_content->property(bareContentProperty).toBool()) {
        return;
    }
    const AppTheme &theme = ThemeScope::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::color(theme.scheme.surface));
    painter.drawRoundedRect(QRectF(rect()), AppTheme::dialogRadius, AppTheme::dialogRadius);
}

} // namespace quorvel::ui
