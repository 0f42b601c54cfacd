#pragma once

#include "ui/dialogs/BlurDialog.h"
#include "ui/dialogs/BlurDialogCloser.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace quorvel::ui {

// Makes a dialog's content; the content closes the dialog through the closer it is given.
template <typename T>
using BlurDialogBuilder = std::function<QWidget *(const BlurDialogCloser<T> &closer)>;

namespace detail {

template <typename T>
std::optional<T> typedResult(const std::any &result)
{
    if (const T *value = std::any_cast<T>(&result)) {
        return *value;
    }
    return std::nullopt;
}

template <typename T>
BlurDialog *openTyped(QWidget *host, const BlurDialogBuilder<T> &builder, const QString &barrierLabel)
{
    return BlurDialog::open(
        host, [&builder](BlurDialog *dialog) { return builder(BlurDialogCloser<T>(dialog)); }, barrierLabel);
}

} // namespace detail

// The one way the program opens a dialog: over `host` (the root window's content area), behind
// a blurred and darkened backdrop. Yields the value the dialog closed with, or nothing when it
// was dismissed (backdrop click, Escape). The awaiting code resumes from the event loop after
// the dialog has gone; no event loop is nested meanwhile. A dialog destroyed together with its
// window, without closing, never resumes the awaiting code.
template <typename T>
QCoro::Task<std::optional<T>> showBlurDialog(QWidget *host, BlurDialogBuilder<T> builder, QString barrierLabel = {})
{
    const std::shared_ptr<BlurDialogCompletion> completion =
        detail::openTyped<T>(host, builder, barrierLabel)->completion();
    const std::any result = co_await BlurDialogCompletion::wait(completion);
    co_return detail::typedResult<T>(result);
}

// The same with a callback instead of a coroutine; returns the dialog, already opening.
template <typename T>
BlurDialog *openBlurDialog(QWidget *host, const BlurDialogBuilder<T> &builder,
                           std::function<void(std::optional<T>)> onClosed, const QString &barrierLabel = {})
{
    BlurDialog *dialog = detail::openTyped<T>(host, builder, barrierLabel);
    dialog->completion()->setCallback(
        [onClosed = std::move(onClosed)](const std::any &result) { onClosed(detail::typedResult<T>(result)); });
    return dialog;
}

} // namespace quorvel::ui
