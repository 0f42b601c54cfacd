#pragma once

#include <QMenu>

namespace quorvel::ui {

class EmojiGrid;

// The pop-up with the emoji palette: one entry, a scrolling grid of tiles. Choosing a tile closes
// the menu and reports the emoji; closing it any other way reports nothing.
class EmojiMenu final : public QMenu
{
    Q_OBJECT

public:
    static constexpr int gridHeight = 260;
    static constexpr int columns = 8;

    explicit EmojiMenu(QWidget *parent = nullptr);

    [[nodiscard]] EmojiGrid *grid() const { return m_grid; }

    // Opens below `anchor` (in global coordinates), its right edge on the anchor's.
    void popupAt(const QRect &anchor);

Q_SIGNALS:
    void emojiChosen(const QString &emoji);

private:
    EmojiGrid *m_grid;
};

} // namespace quorvel::ui
