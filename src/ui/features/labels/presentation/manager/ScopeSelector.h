#pragma once

#include <QList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;

namespace quorvel::ui {

// A row of segments of which exactly one is chosen, each with a glyph and a label, inside one
// rounded outline: the choice between phrase tags and image tags of the tag manager.
class ScopeSelector final : public QWidget
{
    Q_OBJECT

public:
    struct Segment
    {
        char16_t glyph;
        QString text;
        QString objectName;
    };

    ScopeSelector(const QList<Segment> &segments, int selected, QWidget *parent = nullptr);

    [[nodiscard]] int selected() const;
    void setSelected(int index);
    [[nodiscard]] QAbstractButton *segment(int index) const;

Q_SIGNALS:
    // The user chose another segment.
    void selectedChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QButtonGroup *m_group;
};

} // namespace quorvel::ui
