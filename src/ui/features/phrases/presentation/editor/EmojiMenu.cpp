/*
 * Wraps the emoji grid in a scroll area and puts it into a menu as a single widget action.
 * Ownership runs from the menu through the action and the scroll area down to the grid.
 */
#include "ui/features/phrases/presentation/editor/EmojiMenu.h"

#include "core/features/phrases/editor/EmojiPalette.h"
#include "ui/features/phrases/presentation/editor/EmojiGrid.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace quorvel::ui {

namespace {

constexpr int innerMargin = 6;

} // namespace

EmojiMenu::EmojiMenu(QWidget *parent) : QMenu(parent), m_grid(new EmojiGrid(EmojiPalette::entries()))
{
    setObjectName(QStringLiteral("emojiMenu"));
    auto *area = new QScrollArea;
    area->setObjectName(QStringLiteral("emojiScrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setWidgetResizable(true);
    auto *padded = new QWidget;
    auto *padding = new QVBoxLayout(padded);
    padding->setContentsMargins(innerMargin, innerMargin, innerMargin, innerMargin);
    padding->addWidget(m_grid);
    area->setWidget(padded);
    area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    const int scrollBarWidth = area->verticalScrollBar()->sizeHint().width();
    // Room for the scroll bar is reserved from the start. Once the bar shows, 282 pixels remain
    // inside the margins, exactly 8 columns; without the reserve the grid would wrap to 7.
    area->setFixedSize(EmojiGrid::widthFor(columns) + 2 * innerMargin + scrollBarWidth, gridHeight);

    auto *entry = new QWidgetAction(this);
    entry->setDefaultWidget(area);
    addAction(entry);

    connect(m_grid, &EmojiGrid::emojiChosen, this, [this](const QString &emoji) {
        // Closing comes first, so the receiver can move the focus with the menu out of the way.
        // Even with WA_DeleteOnClose the deletion is deferred, so emitting afterwards still works.
        close();
        Q_EMIT emojiChosen(emoji);
    });
}

void EmojiMenu::popupAt(const QRect &anchor)
{
    const QSize size = sizeHint();
    // QRect::right() is the last pixel inside, hence the + 1. An anchor covering x 500 to 531 and
    // a menu 320 wide give 212, so both end at 531.
    popup(QPoint(anchor.right() + 1 - size.width(), anchor.bottom() + 1));
}

} // namespace quorvel::ui
