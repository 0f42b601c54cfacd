#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace quorvel {

namespace detail {

// The result of a job, or what it threw, so that any exception crosses the thread unchanged
// (QtConcurrent alone would wrap most of them).
template <typename Result> class WorkerOutcome
{
public:
    using Value = std::conditional_t<std::is_void_v<Result>, std::monostate, Result>;

    template <typename Fn> [[nodiscard]] static WorkerOutcome capture(Fn &work) noexcept
    {
        WorkerOutcome outcome;
        try {
            if constexpr (std::is_void_v<Result>) {
                work();
                outcome.m_state.template emplace<Value>();
            } else {
                outcome.m_state.template emplace<Value>(work());
            }
        } catch (...) {
            outcome.m_state = std::current_exception();
        }
        return outcome;
    }

    // The value, or the job's exception thrown again.
    Result take()
    {
        if (auto *error = std::get_if<std::exception_ptr>(&m_state))
            std::rethrow_exception(*error);
        if constexpr (!std::is_void_v<Result>)
            return std::move(std::get<Value>(m_state));
    }

private:
    std::variant<std::exception_ptr, Value> m_state;
};

} // namespace detail

// Runs parsing and archive work off the calling thread and hands the plain result back to the
// awaiting coroutine on that thread. When no worker can take the job (no pool was given, the
// calling thread has no event loop to come back to, or the pool refuses the job) the work runs on
// the calling thread instead. Whatever the work throws reaches the caller unchanged.
class BackgroundWorker
{
public:
    // A null pool runs every job on the calling thread. The pool must outlive the worker.
    explicit BackgroundWorker(QThreadPool *pool = QThreadPool::globalInstance()) noexcept : m_pool(pool) {}

    // Callers inside a coroutine must pass a named job (`auto job = [...] {...}; co_await
    // worker.run(std::move(job));`): GCC 12 destroys a lambda temporary inside a co_await expression
    // twice, which frees its captures twice.
    template <typename Fn> auto run(Fn work) const -> QCoro::Task<std::invoke_result_t<Fn &>>
    {
        using Result = std::invoke_result_t<Fn &>;
        using Outcome = detail::WorkerOutcome<Result>;

        if (canStartJobs()) {
            std::optional<QFuture<Outcome>> future;
            try {
                future = QtConcurrent::run(m_pool, [job = work]() mutable { return Outcome::capture(job); });
            } catch (...) {
                future.reset();
            }
            if (future)
                return awaitOutcome<Result>(*future);
        }
        Outcome outcome = Outcome::capture(work);
        return takeOutcome<Result>(outcome);
    }

    // Whether a job started now would run on the pool.
    [[nodiscard]] bool canStartJobs() const;

private:
    template <typename Result> static QCoro::Task<Result> awaitOutcome(QFuture<detail::WorkerOutcome<Result>> future)
    {
        detail::WorkerOutcome<Result> outcome = co_await future;
        co_return outcome.take();
    }

    template <typename Result> static QCoro::Task<Result> takeOutcome(detail::WorkerOutcome<Result> outcome)
    {
        co_return outcome.take();
    }

    QThreadPool *m_pool;
};

} // namespace quorvel
