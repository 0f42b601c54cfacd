#pragma once

#include <QWidget>

class QLabel;

namespace quorvel::ui {

// A caption of fixed width at the left and the row's control beside it, taking the rest.
class SettingsOptionRow final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int captionWidth = 160;

    SettingsOptionRow(const QString &caption, QWidget *control, QWidget *parent = nullptr);

    [[nodiscard]] QLabel *caption() const { return m_caption; }
    [[nodiscard]] QWidget *control() const { return m_control; }

private:
    QLabel *m_caption;
    QWidget *m_control;
};

} // namespace quorvel::ui
