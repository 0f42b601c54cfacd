#pragma once

#include <QWidget>

class QVBoxLayout;

namespace quorvel::ui {

// A framed group of rows: a rounded outline on a faint tint of the surface, rows one below the other.
class SettingsSection final : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsSection(QWidget *parent = nullptr);

    void addRow(QWidget *row);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_rows;
};

} // namespace quorvel::ui
