#pragma once

#include <QStringList>
#include <QWidget>

namespace quorvel::ui {

// The emoji of the palette as a wrapping grid of square tiles; a click on a tile chooses its
// emoji. One widget paints all tiles, so that the menu opens at once.
class EmojiGrid final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int tileSize = 30;
    static constexpr int spacing = 6;
    static constexpr int emojiPixelSize = 20;

    explicit EmojiGrid(QStringList entries, QWidget *parent = nullptr);

    [[nodiscard]] const QStringList &entries() const { return m_entries; }
    [[nodiscard]] int columnCount() const;
    [[nodiscard]] QRect tileRect(int index) const;
    // The tile under `point`, or -1.
    [[nodiscard]] int tileAt(const QPoint &point) const;
    // The width of a grid with `columns` tiles to a row.
    [[nodiscard]] static int widthFor(int columns) { return columns * tileSize + (columns - 1) * spacing; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

    [[nodiscard]] static QFont emojiFont();

Q_SIGNALS:
    void emojiChosen(const QString &emoji);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    [[nodiscard]] static int columnsFor(int width);
    void setHovered(int index);

    QStringList m_entries;
    int m_hovered = -1;
    int m_pressed = -1;
};

} // namespace quorvel::ui
