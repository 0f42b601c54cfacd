#pragma once

#include <QStringList>
#include <QWidget>

namespace quorvel::ui {

// Wrapped text that never takes more than a given number of lines: the last line shown ends in an
// ellipsis when anything is left over, hard line breaks included. QLabel can only elide one line.
class ClampedTextLabel final : public QWidget
{
    Q_OBJECT

public:
    ClampedTextLabel(const QString &text, int maxLines, QWidget *parent = nullptr);

    [[nodiscard]] const QString &text() const { return m_text; }
    void setText(const QString &text);
    void setTextColor(const QColor &color);

    // The lines as they are drawn at the current width.
    [[nodiscard]] const QStringList &displayedLines() const { return m_lines; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    // Breaks `text` into at most `maxLines` lines of `width` pixels in `font`.
    [[nodiscard]] static QStringList clampLines(const QString &text, const QFont &font, qreal width, int maxLines);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void relayout();
    [[nodiscard]] int lineHeight() const;

    QString m_text;
    int m_maxLines;
    QStringList m_lines;
    QColor m_color;
};

} // namespace quorvel::ui
