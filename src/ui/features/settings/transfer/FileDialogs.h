#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace quorvel::ui {

// One question for a file: the dialog's title, the extensions it accepts (without dots) and, for a
// save dialog, the proposed file name.
struct FileDialogRequest
{
    QString title;
    QStringList extensions;
    QString proposedName;
};

// The platform's save and open dialogs, as a seam that tests answer with paths of their own. Each
// yields the chosen path, or nothing when the dialog was closed without a choice. An open dialog
// accepts exactly one existing file.
struct FileDialogs
{
    using Ask = std::function<QCoro::Task<std::optional<QString>>(QPointer<QWidget> parent, FileDialogRequest request)>;

    Ask save;
    Ask open;

    // Window-modal dialogs that never block the event loop.
    [[nodiscard]] static FileDialogs system();
    // "JSON (*.json)"; several extensions share one entry: "Файлы (*.log *.txt)".
    [[nodiscard]] static QString nameFilter(const QStringList &extensions);
};

} // namespace quorvel::ui
