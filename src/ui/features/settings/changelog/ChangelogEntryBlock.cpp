/*
 * Paints one change log version as a single widget without child labels. The constructor flattens
 * the entry into a list of lines, each with a role that decides its font, colour and the gap above
 * it. The method place turns these lines into rectangles for a given width, and both the height
 * calculation and the painting go through it, so the reserved height matches what is drawn. The
 * entrance effect asks for repaints while it changes and is applied to the painter before the
 * text.
 */
#include "ui/features/settings/changelog/ChangelogEntryBlock.h"

#include "ui/effects/StaggeredFadeSlide.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/ThemeScope.h"

#include <QFontMetrics>
#include <QPainter>

namespace quorvel::ui {

namespace {

constexpr int verticalPadding = 12;
constexpr int dateGap = 2;
constexpr int sectionGap = 10;
constexpr int itemGap = 3;
constexpr int textFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
const QString bullet = QStringLiteral("• ");

} // namespace

ChangelogEntryBlock::ChangelogEntryBlock(ChangelogEntry entry, QString formattedDate, int index, QWidget *parent)
    : QWidget(parent), m_entry(std::move(entry)), m_date(std::move(formattedDate)),
      m_entrance(new StaggeredFadeSlide(this))
{
    setObjectName(QStringLiteral("changelogEntry"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_lines.append({Role::version, m_entry.version});
    m_lines.append({Role::date, m_date});
    for (const ChangelogSection &section : m_entry.sections) {
        // A section without a title adds only its items, so no blank line appears in its place.
        if (!section.title.isEmpty()) {
            m_lines.append({Role::sectionTitle, section.title});
        }
        for (const QString &item : section.items) {
            m_lines.append({Role::item, bullet + item});
        }
    }
    // Connected before configure, so that a change signalled from there already leads to a
    // repaint.
    connect(m_entrance, &StaggeredFadeSlide::changed, this, qOverload<>(&QWidget::update));
    m_entrance->configure(index, QVariant(m_entry.version));
}

QStringList ChangelogEntryBlock::shownLines() const
{
    QStringList lines;
    for (const Line &line : m_lines) {
        lines.append(line.text);
    }
    return lines;
}

QFont ChangelogEntryBlock::font(Role role)
{
    switch (role) {
    case Role::version: {
        QFont font = AppTypography::font(AppTypography::Style::titleMedium);
        font.setBold(true);
        return font;
    }
    case Role::date:
        return AppTypography::font(AppTypography::Style::bodySmall);
    case Role::sectionTitle: {
        QFont font = AppTypography::font(AppTypography::Style::bodyMedium);
        font.setBold(true);
        return font;
    }
    case Role::item:
        return AppTypography::font(AppTypography::Style::bodyMedium);
    }
    return {};
}

// Stacks the lines from the top padding down. With text heights of 20, 16, 18 and 18 for version,
// date, title and item, they start at 12, 34, 60 and 81, and the block is 99 + 12 = 111 high.
QList<ChangelogEntryBlock::PlacedLine> ChangelogEntryBlock::place(int width) const
{
    QList<PlacedLine> placed;
    int y = verticalPadding;
    Role previous = Role::version;
    for (const Line &line : m_lines) {
        // The first line has only the padding above it. An item directly after the date gets the
        // larger section gap, because no title stands between them.
        if (!placed.isEmpty()) {
            if (line.role == Role::date) {
                y += dateGap;
            } else if (line.role == Role::sectionTitle || previous == Role::date) {
                y += sectionGap;
            } else {
                y += itemGap;
            }
        }
        const QFontMetrics metrics(font(line.role));
        // Wrapped item lines start under the item's text, not under its bullet.
        const int indent = line.role == Role::item ? metrics.horizontalAdvance(bullet) : 0;
        // The width is kept at 1 or more in case the widget is narrower than the bullet, and the
        // great height leaves room for all wrapped lines. An item is measured without its bullet,
        // just as it is painted.
        const QRect bounds = metrics.boundingRect(QRect(0, 0, qMax(1, width - indent), 100000), textFlags,
                                                  line.role == Role::item ? line.text.mid(bullet.size()) : line.text);
        // The rectangle covers the full width, bullet included; the painting code applies the
        // indent itself.
        placed.append({line, QRect(0, y, width, bounds.height())});
        y += bounds.height();
        previous = line.role;
    }
    return placed;
}

int ChangelogEntryBlock::heightForWidth(int width) const
{
    const QList<PlacedLine> placed = place(width);
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the 1 added here.
    return placed.isEmpty() ? 2 * verticalPadding : placed.last().rect.bottom() + 1 + verticalPadding;
}

QSize ChangelogEntryBlock::sizeHint() const
{
    // Before the layout has given the block a real width, at least 200 is assumed, so the height
    // isn't worked out for a very narrow column.
    const int width = qMax(200, this->width());
    return {width, heightForWidth(width)};
}

QSize ChangelogEntryBlock::minimumSizeHint() const
{
    return {100, heightForWidth(100)};
}

void ChangelogEntryBlock::paintEvent(QPaintEvent * /*event*/)
{
    const ColorScheme &scheme = ThemeScope::of(this).scheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Has to precede the drawing, since painter settings affect only what is drawn after them.
    m_entrance->apply(painter, height());
    for (const PlacedLine &placed : place(width())) {
        QColor color = AppTheme::color(scheme.onSurface);
        if (placed.line.role == Role::date) {
            color = AppTheme::color(scheme.onSurfaceVariant);
        } else if (placed.line.role == Role::sectionTitle) {
            color = AppTheme::color(scheme.primary);
        }
        painter.setPen(color);
        painter.setFont(font(placed.line.role));
        // Bullet and text are drawn separately, so that wrapped lines keep the indent that place
        // measured with the same font.
        if (placed.line.role == Role::item) {
            const QFontMetrics metrics(painter.font());
            const int indent = metrics.horizontalAdvance(bullet);
            painter.drawText(placed.rect, Qt::AlignLeft | Qt::AlignTop, bullet);
            painter.drawText(placed.rect.adjusted(indent, 0, 0, 0), textFlags, placed.line.text.mid(bullet.size()));
        } else {
            painter.drawText(placed.rect, textFlags, placed.line.text);
        }
    }
}

} // namespace quorvel::ui
