#pragma once

#include "ui/startup/LockFailureContent.h"

#include <QWidget>

namespace quorvel::ui {

// The terminal screen shown instead of the main window when the stores cannot be opened.
// Its only action ends the program.
class LockFailureScreen final : public QWidget
{
    Q_OBJECT

public:
    explicit LockFailureScreen(const LockFailureContent &content, QWidget *parent = nullptr);

    [[nodiscard]] const LockFailureContent &content() const { return m_content; }

Q_SIGNALS:
    void closeRequested();

private:
    LockFailureContent m_content;
};

} // namespace quorvel::ui
