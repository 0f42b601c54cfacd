#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;

namespace quorvel::ui {

// A row of segments inside one rounded outline, of which one is chosen. A segment with a glyph
// shows it before its caption at all times; one without shows a check mark while it is chosen.
class SegmentedControl final : public QWidget
{
    Q_OBJECT

public:
    struct Segment
    {
        QString text;
        QString objectName;
        // 0: no glyph of its own.
        char16_t glyph = 0;
    };

    // How the segments take their width.
    enum class Width {
        // Each as wide as its glyph and caption; the control keeps the width they add up to.
        content,
        // They share the width the control is given, each caption on one line, cut when narrow.
        shared,
    };

    SegmentedControl(const QList<Segment> &segments, Width width, QWidget *parent = nullptr);
    // Captions only, sharing the width; the control is named `objectName` and its segments
    // `objectName` + "_0", "_1", ...
    SegmentedControl(const QStringList &captions, const QString &objectName, QWidget *parent = nullptr);

    [[nodiscard]] int selected() const;
    // Shows the choice without announcing it; -1 chooses no segment.
    void setSelected(int index);
    [[nodiscard]] QAbstractButton *segment(int index) const;
    [[nodiscard]] int count() const;

Q_SIGNALS:
    // The user clicked a segment (also the one already chosen).
    void segmentClicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QButtonGroup *m_group;
};

} // namespace quorvel::ui
