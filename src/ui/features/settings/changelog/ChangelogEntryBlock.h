#pragma once

#include "core/features/changelog/ChangelogEntry.h"

#include <QWidget>

namespace quorvel::ui {

class StaggeredFadeSlide;

// One version of the change log: the version in bold, the date under it, then the sections with
// their items as bullet lines. Painted as one piece so that the whole block fades and slides in.
class ChangelogEntryBlock final : public QWidget
{
    Q_OBJECT

public:
    // `index` is the block's place in the list; it staggers the entrance.
    ChangelogEntryBlock(ChangelogEntry entry, QString formattedDate, int index, QWidget *parent = nullptr);

    [[nodiscard]] const ChangelogEntry &entry() const { return m_entry; }
    [[nodiscard]] const QString &formattedDate() const { return m_date; }
    [[nodiscard]] StaggeredFadeSlide *entrance() const { return m_entrance; }
    // The lines as shown, top to bottom: version, date, then section titles and "• " items.
    [[nodiscard]] QStringList shownLines() const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum class Role { version, date, sectionTitle, item };
    struct Line
    {
        Role role;
        QString text;
    };
    struct PlacedLine
    {
        Line line;
        QRect rect;
    };

    [[nodiscard]] QList<PlacedLine> place(int width) const;
    [[nodiscard]] static QFont font(Role role);

    ChangelogEntry m_entry;
    QString m_date;
    QList<Line> m_lines;
    StaggeredFadeSlide *m_entrance;
};

} // namespace quorvel::ui
