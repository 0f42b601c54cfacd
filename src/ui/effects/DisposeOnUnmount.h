#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace quorvel::ui {

// Runs a clean-up action once, when the widget it is attached to is destroyed: for resources
// that a dialog's content owns outside the widget tree.
class DisposeOnUnmount final : public QObject
{
    Q_OBJECT

public:
    DisposeOnUnmount(QWidget *child, std::function<void()> cleanup);
    ~DisposeOnUnmount() override;

private:
    std::function<void()> m_cleanup;
};

} // namespace quorvel::ui
