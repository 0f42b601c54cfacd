#pragma once

#include <QString>

namespace quorvel::ui {

// What the terminal start-up screen says: either another copy holds the stores, or they could not be read.
struct LockFailureContent
{
    enum class Icon { closedPadlock, errorCircle };

    Icon icon = Icon::closedPadlock;
    QString title;
    QString message;
    QString details;

    [[nodiscard]] static LockFailureContent lockFailure();
    [[nodiscard]] static LockFailureContent startupError(const QString &logDirPath);
};

} // namespace quorvel::ui
