#pragma once

#include <QWidget>

class QLabel;

namespace quorvel::ui {

class ElidedLabel;
class SettingsSwitch;

// A caption with a one-line grey note under it, and a switch at the right.
class ToggleWithNoteRow final : public QWidget
{
    Q_OBJECT

public:
    ToggleWithNoteRow(const QString &caption, const QString &note, const QString &objectName,
                      QWidget *parent = nullptr);

    [[nodiscard]] SettingsSwitch *toggle() const { return m_switch; }
    [[nodiscard]] ElidedLabel *note() const { return m_note; }

private:
    ElidedLabel *m_note;
    SettingsSwitch *m_switch;
};

} // namespace quorvel::ui
