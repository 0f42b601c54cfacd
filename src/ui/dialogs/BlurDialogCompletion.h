#pragma once

#include <any>
#include <coroutine>
#include <functional>
#include <memory>

namespace quorvel::ui {

// The result of one dialog, shared by the dialog and the code waiting for it. It completes once,
// with the value the dialog closed with (empty when it was dismissed). The waiting coroutine or
// callback runs later from the event loop, never inside the dialog's own code, so that it may
// open another dialog or tear down the window safely.
class BlurDialogCompletion : public std::enable_shared_from_this<BlurDialogCompletion>
{
public:
    // What `co_await` suspends on. It holds the completion, so copies of it are harmless.
    class Awaiter
    {
    public:
        explicit Awaiter(std::shared_ptr<BlurDialogCompletion> completion) : m_completion(std::move(completion)) {}
        [[nodiscard]] bool await_ready() const noexcept { return m_completion->m_complete; }
        void await_suspend(std::coroutine_handle<> waiter) const { m_completion->m_waiter = waiter; }
        [[nodiscard]] std::any await_resume() const { return m_completion->m_result; }

    private:
        std::shared_ptr<BlurDialogCompletion> m_completion;
    };

    BlurDialogCompletion() = default;
    BlurDialogCompletion(const BlurDialogCompletion &) = delete;
    BlurDialogCompletion &operator=(const BlurDialogCompletion &) = delete;

    void complete(std::any result);

    [[nodiscard]] bool isComplete() const { return m_complete; }
    [[nodiscard]] const std::any &result() const { return m_result; }

    // Called once, from the event loop, after completion (also when set afterwards).
    void setCallback(std::function<void(const std::any &)> callback);

    // `co_await BlurDialogCompletion::wait(completion)` yields the result.
    [[nodiscard]] static Awaiter wait(std::shared_ptr<BlurDialogCompletion> completion)
    {
        return Awaiter(std::move(completion));
    }

private:
    void scheduleDelivery();
    void deliver();

    bool m_complete = false;
    bool m_deliveryScheduled = false;
    std::any m_result;
    std::coroutine_handle<> m_waiter;
    std::function<void(const std::any &)> m_callback;
};

} // namespace quorvel::ui
