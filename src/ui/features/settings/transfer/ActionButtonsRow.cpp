/*
 * Lays out two buttons of equal stretch and tints their optional icons with the colour scheme that
 * applies to the row. The icon codes are kept as members because applyIcons() needs them each time
 * it draws the icons anew.
 */
#include "ui/features/settings/transfer/ActionButtonsRow.h"

#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"
#include "ui/widgets/ThemeColorsFollower.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace quorvel::ui {

ActionButtonsRow::ActionButtonsRow(const Action &primary, const Action &secondary, QWidget *parent)
    : QWidget(parent), m_primary(new QPushButton(primary.text, this)), m_secondary(new QPushButton(secondary.text, this)),
      m_primaryIcon(primary.icon), m_secondaryIcon(secondary.icon)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_primary->setObjectName(primary.objectName);
    m_secondary->setObjectName(secondary.objectName);
    m_secondary->setProperty("variant", QStringLiteral("outlined"));
    for (QPushButton *button : {m_primary, m_secondary}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(button, 1);
    }
    // applyIcons() is reached only through this callback; the constructor sets no icon itself.
    new ThemeColorsFollower(this, [this] { applyIcons(); });
}

void ActionButtonsRow::applyIcons()
{
    // Looked up on each call, since a stored scheme would keep the old colours after a theme
    // change.
    const ColorScheme &scheme = ThemeScope::of(this).scheme;
    // A button whose action names no icon is left as it is.
    if (m_primaryIcon) {
        m_primary->setIcon(MaterialIcons::icon(*m_primaryIcon, AppTheme::color(scheme.onPrimaryContainer)));
    }
    if (m_secondaryIcon) {
        m_secondary->setIcon(MaterialIcons::icon(*m_secondaryIcon, AppTheme::color(scheme.primary)));
    }
}

} // namespace quorvel::ui
