#pragma once

#include "../../ShellFixture.h"
#include "core/storage/RecordStore.h"
#include "core/theme/AppColorSchemes.h"
#include "ui/dialogs/BlurDialog.h"
#include "ui/features/settings/dialog/SettingsDialog.h"
#include "ui/features/settings/dialog/SettingsDialogView.h"
#include "ui/theme/ThemeController.h"

#include <QAbstractButton>
#include <QTest>
#include <QWidget>

#include <memory>
#include <optional>

namespace quorvel::test {

// What the seams of the transfer section were asked, and what they answer.
struct TransferScript
{
    QList<ui::FileDialogRequest> saveRequests;
    QList<ui::FileDialogRequest> openRequests;
    QList<ui::ImportPreviewRequest> phrasePreviews;
    QList<ImageImportPreview> imagePreviews;
    QStringList messages;
    // Answers of the file dialogs and previews; none: the user closed them.
    std::optional<QString> savePath;
    std::optional<QString> openPath;
    std::optional<ImportAction> action;
    // Runs while the open dialog is up, before it answers.
    std::function<void()> whileOpenDialog;
    // Runs while a preview is up, before it answers.
    std::function<void()> whilePreview;
};

inline QCoro::Task<std::optional<QString>> answerPath(std::optional<QString> path)
{
    co_return path;
}

inline QCoro::Task<std::optional<ImportAction>> answerAction(std::optional<ImportAction> action)
{
    co_return action;
}

// Seams that record every question and answer from the script; the rest as the program has them.
inline ui::TransferContext scriptedTransfer(const std::shared_ptr<TransferScript> &script, SnackBarCenter &notices)
{
    ui::TransferContext context = ui::TransferContext::standard(notices);
    context.files.save = [script](QPointer<QWidget>, ui::FileDialogRequest request) {
        script->saveRequests.append(request);
        return answerPath(script->savePath);
    };
    context.files.open = [script](QPointer<QWidget>, ui::FileDialogRequest request) {
        script->openRequests.append(request);
        if (script->whileOpenDialog) {
            script->whileOpenDialog();
        }
        return answerPath(script->openPath);
    };
    context.prompts.phrases = [script](QPointer<QWidget>, ui::ImportPreviewRequest request) {
        script->phrasePreviews.append(request);
        if (script->whilePreview) {
            script->whilePreview();
        }
        return answerAction(script->action);
    };
    context.prompts.images = [script](QPointer<QWidget>, ImageImportPreview preview) {
        script->imagePreviews.append(preview);
        if (script->whilePreview) {
            script->whilePreview();
        }
        return answerAction(script->action);
    };
    context.notify = [script](const QString &message) { script->messages.append(message); };
    return context;
}

// A themed window over a fresh library, and the settings dialog opened over it with scripted seams.
class SettingsDialogFixture
{
public:
    explicit SettingsDialogFixture(QSize windowSize = QSize(1200, 900), ThemeMode mode = ThemeMode::light)
        : theme(&window)
    {
        theme.apply(mode, AppColorSchemes::defaultAccent);
        window.resize(windowSize);
        window.show();
        m_exposed = QTest::qWaitForWindowExposed(&window);
    }

    [[nodiscard]] std::shared_ptr<RecordStore> settings() const { return shell.services->settings(); }

    // The dialog's content once it is on screen; null when the window never showed.
    ui::SettingsDialogView *open()
    {
        if (!m_exposed) {
            return nullptr;
        }
        closed = false;
        run();
        ui::SettingsDialogView *view = nullptr;
        [&] { QTRY_VERIFY((view = current()) != nullptr && view->isVisible()); }();
        return view;
    }

    [[nodiscard]] ui::SettingsDialogView *current() const
    {
        for (ui::BlurDialog *dialog : window.findChildren<ui::BlurDialog *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!dialog->isClosing()) {
                if (auto *view = qobject_cast<ui::SettingsDialogView *>(dialog->content())) {
                    return view;
                }
            }
        }
        return nullptr;
    }

    // Closes the dialog with its close button and waits until the opener has resumed.
    bool close()
    {
        ui::SettingsDialogView *view = current();
        if (view == nullptr) {
            return false;
        }
        auto *button = view->findChild<QAbstractButton *>(QStringLiteral("settingsClose"));
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        bool done = false;
        [&] {
            QTRY_VERIFY(closed);
            done = true;
        }();
        return done;
    }

    ShellFixture shell;
    QWidget window;
    ui::ThemeController theme;
    std::shared_ptr<TransferScript> script = std::make_shared<TransferScript>();
    // The program's own preview dialogs instead of the script's answers.
    bool realPreviews = false;
    bool closed = false;

private:
    QCoro::Task<void> run()
    {
        ui::SettingsDialogInputs inputs(&window, *shell.services);
        const ui::ImportPreviewPrompts programPrompts = inputs.transfer.prompts;
        inputs.transfer = scriptedTransfer(script, shell.services->notifications());
        if (realPreviews) {
            inputs.transfer.prompts = programPrompts;
        }
        QCoro::Task<void> dialog = ui::showSettingsDialog(std::move(inputs));
        co_await std::move(dialog);
        closed = true;
    }

    bool m_exposed = false;
};

inline void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

} // namespace quorvel::test
