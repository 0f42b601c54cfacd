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
    // The size of a window that shows the whole screen and nothing more: a notice, not a program window.
    [[nodiscard]] QSize preferredWindowSize() const;

Q_SIGNALS:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    LockFailureContent m_content;
};

} // namespace quorvel::ui
