/*
 * The stored action runs in the destructor, which Qt reaches while the parent widget is deleting
 * its children.
 */
#include "ui/effects/DisposeOnUnmount.h"

#include <QWidget>

namespace quorvel::ui {

DisposeOnUnmount::DisposeOnUnmount(QWidget *child, std::function<void()> cleanup)
    : QObject(child), m_cleanup(std::move(cleanup))
{
}

DisposeOnUnmount::~DisposeOnUnmount()
{
    if (auto cleanup = std::exchange(m_cleanup, {})) {
        cleanup();
    }
}

} // namespace quorvel::ui
