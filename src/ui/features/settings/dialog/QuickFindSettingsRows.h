#pragma once

#include "core/features/quickfind/GlobalShortcutState.h"

#include <QWidget>

class QKeySequenceEdit;
class QLabel;

namespace quorvel {
struct QuickFindSettings;
}

namespace quorvel::ui {

class ToggleWithNoteRow;

// The quick-find rows of the list section: the global shortcut on or off, its key with a line that says what
// became of it (held, taken by another program, impossible on this desktop and the command to bind instead), and
// whether a copy from the palette counts as a use.
class QuickFindSettingsRows final : public QWidget
{
    Q_OBJECT

public:
    explicit QuickFindSettingsRows(QWidget *parent = nullptr);

    void setValues(const QuickFindSettings &values, GlobalShortcutStatus status);

    // The line under the key for a status.
    [[nodiscard]] static QString statusText(GlobalShortcutStatus status);

    [[nodiscard]] ToggleWithNoteRow *shortcutRow() const { return m_enabled; }
    [[nodiscard]] QKeySequenceEdit *keyEdit() const { return m_key; }
    [[nodiscard]] QLabel *statusLine() const { return m_status; }
    [[nodiscard]] ToggleWithNoteRow *countsUsageRow() const { return m_countsUsage; }

Q_SIGNALS:
    void shortcutEnabledChosen(bool on);
    // The key in the toolkit's portable text.
    void shortcutChosen(const QString &key);
    void countsUsageChosen(bool on);

private:
    ToggleWithNoteRow *m_enabled;
    QKeySequenceEdit *m_key;
    QLabel *m_status;
    ToggleWithNoteRow *m_countsUsage;
};

} // namespace quorvel::ui
