#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;

namespace quorvel::ui {

// A row of text segments inside one rounded outline, of which exactly one is chosen. Its segments
// share the width it is given, each caption on one line.
class SettingsSegmentedControl final : public QWidget
{
    Q_OBJECT

public:
    SettingsSegmentedControl(const QStringList &labels, const QString &objectName, QWidget *parent = nullptr);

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
