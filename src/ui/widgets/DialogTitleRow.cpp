/*
 * Lays out a stretching title label and a close button in one row, and passes the button's click
 * on as closeRequested; closing the dialog is left to whoever connects to that signal.
 */
#include "ui/widgets/DialogTitleRow.h"

#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/widgets/TitleBarIconButton.h"

#include <QHBoxLayout>
#include <QLabel>

namespace quorvel::ui {

DialogTitleRow::DialogTitleRow(const QString &title, const QString &closeObjectName, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("dialogTitle"));
    label->setFont(AppTypography::font(AppTypography::Style::titleLarge));
    // Stretch 1 against the button's 0 gives the label all spare width, which keeps the button at
    // the right edge.
    layout->addWidget(label, 1);
    auto *close = new TitleBarIconButton(MaterialIcons::close, QStringLiteral("Закрыть"), this);
    close->setObjectName(closeObjectName);
    layout->addWidget(close, 0, Qt::AlignTop);
    m_close = close;
    connect(close, &QAbstractButton::clicked, this, &DialogTitleRow::closeRequested);
}

} // namespace quorvel::ui
