#pragma once

#include <QString>

#include <functional>

namespace quorvel {

class SnackBarCenter;

// A write the user asked for with a click. Its failure ends that click and nothing above it hears of it: the error
// is logged on channel ui after `failure`, and the user reads `notice`. Answers whether the write went through.
bool writeOrReport(SnackBarCenter &notices, const QString &failure, const QString &notice,
                   const std::function<void()> &write);

} // namespace quorvel
