#pragma once

#include "core/common/Errors.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace quorvel::test {

template <typename T> QCoro::Task<QString> messageOfFailure(QCoro::Task<T> task)
{
    try {
        co_await task;
    } catch (const std::exception &error) {
        co_return describeException(error);
    }
    co_return QString();
}

// Runs a service task to its end; a failure comes back as the exception's message, success as the
// empty text. (The error is caught inside a coroutine: QCoro::waitFor never returns from a task
// that throws.)
template <typename T> QString failureOf(QCoro::Task<T> task)
{
    return QCoro::waitFor(messageOfFailure(std::move(task)));
}

} // namespace quorvel::test
