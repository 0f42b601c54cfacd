#pragma once

#include "ui/dialogs/ConfirmDialog.h"

#include <functional>

class QWidget;

namespace quorvel::ui {

class BlurDialog;

// Keeps a click on the backdrop or Escape from throwing away what the user entered in an editor: with unsaved
// changes the editor asks "Отменить изменения?" first, "Продолжить редактирование" being the default answer;
// without changes it closes at once, as any dialog does. Its own "Отмена" and close button stay explicit choices.
class DiscardChangesGuard
{
public:
    DiscardChangesGuard() = delete;

    // `hasUnsavedChanges` is asked at each attempt to close; the question opens over `host`. Without a dialog (an
    // editor shown on its own) there is nothing to guard.
    static void install(BlurDialog *dialog, QWidget *host, std::function<bool()> hasUnsavedChanges);

    [[nodiscard]] static ConfirmRequest question();
};

} // namespace quorvel::ui
