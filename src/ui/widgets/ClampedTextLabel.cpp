/*
 * Draws text wrapped to the widget's width and cut after a given number of lines, with an ellipsis
 * when something is left over. clampLines does the wrapping for both measuring and painting, so
 * the height reported for a width matches the lines drawn at it. The drawn lines are kept in
 * m_lines and rebuilt by relayout when the text, font or size changes. Text and font changes also
 * tell the parent layout that the height may differ.
 */
#include "ui/widgets/ClampedTextLabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace quorvel::ui {

namespace {

constexpr QChar ellipsis(0x2026);

// How far back a cut inside a word may move to the space before it; a longer word is cut where
// the room ends.
constexpr qsizetype nearWordBoundary = 16;

// Shortens `line` so that it fits `width` together with a trailing ellipsis, at the end of a word
// when one ends near the cut.
QString withEllipsis(const QString &line, const QFontMetricsF &metrics, qreal width)
{
    QString shown = line;
    // The ellipsis is measured along with the text because it takes room too. If it does not fit
    // even alone, the text runs empty and only the ellipsis is returned.
    while (!shown.isEmpty() && metrics.horizontalAdvance(shown + ellipsis) > width) {
        shown.chop(1);
    }
    const bool insideWord =
        shown.size() < line.size() && !shown.isEmpty() && !shown.back().isSpace() && !line.at(shown.size()).isSpace();
    if (insideWord) {
        const qsizetype space = shown.lastIndexOf(u' ');
        // For a cut at "hello wor" the space is at 5 and 9 - 5 = 4 is within 16, so "hello"
        // remains. A space at 0 is refused, as it would leave no text.
        if (space > 0 && shown.size() - space <= nearWordBoundary) {
            shown.truncate(space);
        }
    }
    while (!shown.isEmpty() && shown.back().isSpace()) {
        shown.chop(1);
    }
    return shown + ellipsis;
}

} // namespace

ClampedTextLabel::ClampedTextLabel(const QString &text, int maxLines, QWidget *parent)
    : QWidget(parent), m_text(text), m_maxLines(std::max(1, maxLines))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a layout would not ask heightForWidth.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    relayout();
}

void ClampedTextLabel::setText(const QString &text)
{
    if (text == m_text) {
        return;
    }
    m_text = text;
    relayout();
    updateGeometry();
}

void ClampedTextLabel::setTextColor(const QColor &color)
{
    m_color = color;
    update();
}

QStringList ClampedTextLabel::clampLines(const QString &text, const QFont &font, qreal width, int maxLines)
{
    QString flat = text;
    // The pairs go first, or each would become two breaks. QTextLayout breaks at the line
    // separator rather than at a newline, hence the last replacement.
    flat.replace(QLatin1String("\r\n"), QStringLiteral("\n"));
    flat.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    flat.replace(QLatin1Char('\n'), QChar::LineSeparator);

    QTextLayout layout(flat, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    bool cut = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(1, width));
        // One line beyond the limit is created just to learn whether text remains, so text of
        // exactly maxLines lines gets no ellipsis.
        if (lines.size() == maxLines) {
            cut = true;
            break;
        }
        lines.append(flat.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator));
    }
    layout.endLayout();
    if (cut && !lines.isEmpty()) {
        lines.back() = withEllipsis(lines.back(), QFontMetricsF(font), std::max<qreal>(1, width));
    }
    return lines;
}

int ClampedTextLabel::lineHeight() const
{
    // Rounded up to whole pixels: a spacing of 17.2 gives 18. heightForWidth and paintEvent must
    // share this step, or the last line could be clipped.
    return int(std::ceil(QFontMetricsF(font()).lineSpacing()));
}

int ClampedTextLabel::heightForWidth(int width) const
{
    // Wraps afresh and leaves m_lines alone, since a layout may try widths the widget never gets.
    const QStringList lines = clampLines(m_text, font(), width, m_maxLines);
    return int(std::max<qsizetype>(1, lines.size())) * lineHeight();
}

QSize ClampedTextLabel::sizeHint() const
{
    const int width = std::max(this->width(), 80);
    return {width, heightForWidth(width)};
}

QSize ClampedTextLabel::minimumSizeHint() const
{
    return {0, lineHeight()};
}

void ClampedTextLabel::relayout()
{
    m_lines = clampLines(m_text, font(), std::max(1, width()), m_maxLines);
    update();
}

void ClampedTextLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void ClampedTextLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        relayout();
        updateGeometry();
    }
}

void ClampedTextLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(m_color.isValid() ? m_color : palette().color(QPalette::WindowText));
    const QFontMetricsF metrics(font());
    const int step = lineHeight();
    for (int i = 0; i < m_lines.size(); ++i) {
        // drawText expects the baseline, so the ascent is added to the top of the line.
        painter.drawText(QPointF(0, i * step + metrics.ascent()), m_lines.at(i));
    }
}

} // namespace quorvel::ui
