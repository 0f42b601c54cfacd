/*
 * Provides the system file dialogs as coroutines. Both functions set up by system() lead to ask(),
 * which configures one dialog for saving or opening, shows it without a nested event loop, awaits
 * its finished signal and reduces the outcome to one path or nothing.
 */
#include "ui/features/settings/transfer/FileDialogs.h"

#include "ui/dialogs/FileDialogFolder.h"

#include <QCoro/QCoroSignal>
#include <QFileDialog>

#include <memory>

namespace quorvel::ui {

namespace {

// The parameters are taken by value because the coroutine is suspended while the dialog is open,
// when references to the caller's objects could already dangle.
QCoro::Task<std::optional<QString>> ask(QPointer<QWidget> parent, FileDialogRequest request, bool saving)
{
    // Parented to the window so that it stays above it; deleted as soon as it is answered.
    QPointer<QFileDialog> dialog = FileDialogFolder::create(parent, request.title);
    // The dialog must outlive its closing, since selectedFiles() is read after the wait;
    // deleteLater() below then removes it.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setNameFilter(FileDialogs::nameFilter(request.extensions));
    // Completes a name typed without an extension: with "json" first in the list, "phrases"
    // becomes "phrases.json".
    if (saving && !request.extensions.isEmpty()) {
        dialog->setDefaultSuffix(request.extensions.constFirst());
    }
    if (!request.proposedName.isEmpty()) {
        dialog->selectFile(request.proposedName);
    }
    dialog->open();
    const int outcome = co_await qCoro(dialog.data(), &QDialog::finished);
    // If the parent window was destroyed during the wait, the dialog went with it and the QPointer
    // is null.
    if (dialog == nullptr) {
        co_return std::nullopt;
    }
    const QStringList chosen = dialog->selectedFiles();
    dialog->deleteLater();
    if (outcome != QDialog::Accepted || chosen.isEmpty() || chosen.constFirst().isEmpty()) {
        co_return std::nullopt;
    }
    const QString path = chosen.constFirst();
    co_return path;
}

} // namespace

FileDialogs FileDialogs::system()
{
    FileDialogs dialogs;
    dialogs.save = [](QPointer<QWidget> parent, FileDialogRequest request) {
        return ask(std::move(parent), std::move(request), true);
    };
    dialogs.open = [](QPointer<QWidget> parent, FileDialogRequest request) {
        return ask(std::move(parent), std::move(request), false);
    };
    return dialogs;
}

QString FileDialogs::nameFilter(const QStringList &extensions)
{
    QStringList patterns;
    for (const QString &extension : extensions) {
        patterns.append(QStringLiteral("*.") + extension);
    }
    const QString label = extensions.size() == 1 ? extensions.constFirst().toUpper() : QStringLiteral("Файлы");
    return label + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

} // namespace quorvel::ui
