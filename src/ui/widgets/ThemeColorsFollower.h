#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace quorvel::ui {

// Runs `apply` each time the widget is shown and each time the theme changes while it lives. Dialog
// contents are built before they join their window, so the colours of the window's theme that they
// hand to others (palettes, icons, fades) are taken here, late.
class ThemeColorsFollower final : public QObject
{
    Q_OBJECT

public:
    ThemeColorsFollower(QWidget *widget, std::function<void()> apply);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_apply;
};

} // namespace quorvel::ui
