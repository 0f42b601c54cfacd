// Renders the settings dialog at 900 and 1200 pixels, every tab, in both themes, to PNG files in
// the folder given as the first argument. Not a test: look at the pictures.
#include "../../ShellFixture.h"
#include "../../preview/PreviewProgram.h"
#include "core/features/phrases/domain/PhraseRepository.h"
#include "core/settings/SettingsKeys.h"
#include "core/storage/RecordStore.h"
#include "ui/features/settings/dialog/SettingsDialog.h"
#include "ui/features/settings/dialog/SettingsDialogView.h"
#include "ui/shell/QuorvelApp.h"

using namespace quorvel;
using namespace quorvel::ui;

int main(int argc, char **argv)
{
    // Parses the command line first: the program object must exist before a widget does, and it
    // gathers the exit code returned at the end.
    test::PreviewProgram program(argc, argv);
    for (const char *theme : {"light", "dark"}) {
        // One fixture and one window per theme. The settings go in before QuorvelApp is built over
        // the same services, so the window starts with them.
        test::ShellFixture fixture;
        RecordStore &settings = *fixture.services->settings();
        settings.put(settings::themeModeKey(), RecordValue::fromString(QString::fromLatin1(theme)));
        settings.put(settings::cardHeightKey(), RecordValue::fromDouble(204));
        QuorvelApp app(*fixture.services);
        app.show();
        for (const int width : {900, 1200}) {
            app.resize(width, 760);
            test::settle(500);
            // The task is held, not awaited: main is no coroutine, and the dialog has to stay open
            // while its four tabs are drawn.
            auto dialog = showSettingsDialog(SettingsDialogInputs(app.pageHost(), *fixture.services));
            test::settle(500);
            auto *view = app.findChild<SettingsDialogView *>();
            for (const SettingsTab tab :
                 {SettingsTab::cards, SettingsTab::theme, SettingsTab::list, SettingsTab::transfer}) {
                view->selectTab(tab);
                // Two widths, four tabs and two themes give 16 pictures; the middle part of the
                // name is the tab's enum value.
                program.save(
                    app, QStringLiteral("settings_%1_%2_%3").arg(width).arg(int(tab)).arg(QString::fromLatin1(theme)),
                    300);
            }
            // Without this, findChild on the next width could return the view of the earlier
            // dialog.
            test::closeDialogs(&app);
        }
    }
    return program.exitCode();
}
