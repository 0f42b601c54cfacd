/*
 * Shows parsed release notes as rows in a scrolling, tinted box, or a short label when parsing
 * yields no rows. setNotes() rebuilds the rows and switches between the two, and the size hints
 * and painting follow that choice by asking which one is hidden. The rows are not stored in a
 * list: lines() finds them among the host's children.
 */
#include "ui/features/settings/update/UpdateNotes.h"

#include "core/services/update/ReleaseNotes.h"
#include "ui/features/settings/update/UpdateNoteLine.h"
#include "ui/theme/ThemeScope.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

constexpr int boxPadding = 12;
constexpr int boxRadius = 8;
// Room for a few lines before the box starts to scroll, when the dialog can give it.
constexpr int preferredBoxHeight = 260;
constexpr int minimumBoxHeight = 72;

} // namespace

UpdateNotes::UpdateNotes(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("updateNotes"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_empty = new QLabel(QStringLiteral("Описание изменений не приложено."), this);
    m_empty->setObjectName(QStringLiteral("updateNotesEmpty"));
    m_empty->setProperty("role", QStringLiteral("secondaryText"));
    layout->addWidget(m_empty, 0, Qt::AlignTop);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("updateNotesScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Lets the host take the viewport's width, so long lines wrap instead of running past the
    // edge, where no horizontal bar would reach them.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    // The scroll area stays transparent so that the tint drawn in paintEvent() behind it shows
    // through.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_linesHost = new QWidget;
    m_linesHost->setObjectName(QStringLiteral("updateNotesLines"));
    m_linesHost->setAutoFillBackground(false);
    m_linesLayout = new QVBoxLayout(m_linesHost);
    m_linesLayout->setContentsMargins(boxPadding, boxPadding - 4, boxPadding, boxPadding);
    m_linesLayout->setSpacing(2);
    m_linesLayout->addStretch();
    // The host was created without a parent; the scroll area takes ownership of it here.
    m_scroll->setWidget(m_linesHost);
    layout->addWidget(m_scroll, 1);

    setNotes({});
}

void UpdateNotes::setNotes(const QString &notes)
{
    // Equal text is skipped only when rows exist. With none, as in the constructor's call, the
    // rest must run to choose between the box and the empty label.
    if (notes == m_notes && !lines().isEmpty()) {
        return;
    }
    m_notes = notes;
    for (UpdateNoteLine *line : lines()) {
        // Deleted at once rather than later: this also takes the row out of the layout, so new
        // rows can be inserted from index 0 and lines() finds no old ones.
        delete line;
    }
    const QList<ReleaseNoteLine> parsed = parseReleaseNotes(notes);
    int index = 0;
    for (const ReleaseNoteLine &line : parsed) {
        // Inserting by index keeps the rows ahead of the trailing stretch, which holds them at the
        // top when they are few.
        m_linesLayout->insertWidget(index++, new UpdateNoteLine(line, m_linesHost));
    }
    m_empty->setVisible(parsed.isEmpty());
    m_scroll->setVisible(!parsed.isEmpty());
    updateGeometry();
    update();
}

QList<UpdateNoteLine *> UpdateNotes::lines() const
{
    return m_linesHost->findChildren<UpdateNoteLine *>(QString(), Qt::FindDirectChildrenOnly);
}

QLabel *UpdateNotes::emptyLabel() const
{
    // isHidden() reflects the explicit choice made in setNotes(); isVisible() would also be false
    // while the dialog itself is not shown yet.
    return m_empty->isHidden() ? nullptr : m_empty;
}

QSize UpdateNotes::sizeHint() const
{
    if (!m_empty->isHidden()) {
        return m_empty->sizeHint();
    }
    // Wrapped text needs a width to have a height, and before the first layout pass the current
    // one may be meaningless, hence the floor of 200.
    const int width = std::max(this->width(), 200);
    const int content = m_linesHost->layout()->hasHeightForWidth()
                            ? m_linesHost->layout()->totalHeightForWidth(width)
                            : m_linesHost->sizeHint().height();
    // Content of 180 asks for 180; content of 900 asks for 260 and scrolls.
    return {width, std::min(content, preferredBoxHeight)};
}

QSize UpdateNotes::minimumSizeHint() const
{
    if (!m_empty->isHidden()) {
        return m_empty->minimumSizeHint();
    }
    return {100, minimumBoxHeight};
}

void UpdateNotes::paintEvent(QPaintEvent *)
{
    // The empty label stands on the plain background, without the tinted box.
    if (m_scroll->isHidden()) {
        return;
    }
    const AppTheme &theme = ThemeScope::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::color(theme.scheme.primary, theme.isDark() ? 0.10 : 0.06));
    painter.drawRoundedRect(QRectF(rect()), boxRadius, boxRadius);
}

} // namespace quorvel::ui
