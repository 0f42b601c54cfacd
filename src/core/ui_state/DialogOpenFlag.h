#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <optional>
#include <type_traits>
#include <utility>

namespace quorvel {

namespace detail {

template <typename Task> struct DialogTaskValue;
template <typename T> struct DialogTaskValue<QCoro::Task<T>>
{
    using type = T;
};

// What a locked action hands back: its result, or nothing when the lock was held. An action that itself may
// return nothing (a dialog closed without a result) keeps one level of "nothing"; an action without a result
// answers whether it ran.
template <typename T> struct DialogLockedResult
{
    using type = std::optional<T>;
};
template <typename T> struct DialogLockedResult<std::optional<T>>
{
    using type = std::optional<T>;
};
template <> struct DialogLockedResult<void>
{
    using type = bool;
};

} // namespace detail

// Whether an editing dialog is open. The title bar and the main screen share one flag, so that at most one dialog of
// either is open at a time; the search field and the mode switch follow it to stay still while a dialog is shown.
class DialogOpenFlag : public QObject
{
    Q_OBJECT

public:
    // Holds the flag set while it lives and clears it when it goes, however the holder ends: returning, throwing,
    // or a coroutine frame destroyed while it waits.
    class Hold
    {
    public:
        Hold(Hold &&other) noexcept : m_flag(std::exchange(other.m_flag, nullptr)) {}
        Hold &operator=(Hold &&) = delete;
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
        ~Hold();

    private:
        friend class DialogOpenFlag;
        explicit Hold(DialogOpenFlag *flag) : m_flag(flag) {}
        // Weak: the flag belongs to the window, which may go before a dialog's coroutine ends.
        QPointer<DialogOpenFlag> m_flag;
    };

    explicit DialogOpenFlag(QObject *parent = nullptr);

    bool isOpen() const { return m_open; }

    // Sets the flag and returns its hold, or nothing when the flag is already set.
    [[nodiscard]] std::optional<Hold> tryHold();

    // Runs action (a callable returning QCoro::Task<T>) with the flag set and returns its result; when the flag is
    // already set, returns nothing at once without running it. The flag is tested and set before anything waits,
    // so two clicks in a row open one dialog. A failing action clears the flag and passes its failure on.
    template <typename Action>
    auto runLocked(Action action) -> QCoro::Task<typename detail::DialogLockedResult<
        typename detail::DialogTaskValue<std::invoke_result_t<Action &>>::type>::type>
    {
        using Value = typename detail::DialogTaskValue<std::invoke_result_t<Action &>>::type;
        using Result = typename detail::DialogLockedResult<Value>::type;
        std::optional<Hold> hold = tryHold();
        if (!hold) {
            co_return Result{};
        }
        if constexpr (std::is_void_v<Value>) {
            co_await action();
            co_return true;
        } else {
            co_return Result(co_await action());
        }
    }

Q_SIGNALS:
    void openChanged(bool open);

private:
    // Only holds set and clear the flag, so a hold can never clear a flag that another hold has set.
    void setOpen(bool open);

    bool m_open = false;
};

} // namespace quorvel
