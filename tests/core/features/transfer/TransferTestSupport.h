#pragma once

#include "core/common/Errors.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

namespace quorvel::test {

// `levels` arrays, one inside the other: "[[[]]]" for 3.
inline QByteArray nestedArrays(qsizetype levels)
{
    return QByteArray(levels, '[') + QByteArray(levels, ']');
}

// `levels` objects, one inside the other: {"a":{"a":{}}} for 3.
inline QByteArray nestedObjects(qsizetype levels)
{
    QByteArray json;
    json.reserve(levels * 6);
    for (qsizetype i = 1; i < levels; ++i)
        json.append("{\"a\":");
    json.append("{}");
    json.append(QByteArray(levels - 1, '}'));
    return json;
}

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
