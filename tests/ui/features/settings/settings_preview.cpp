// Renders the settings dialog at 900 and 1200 pixels, every tab, in both themes, to PNG files in
// the folder given as the first argument. Not a test: look at the pictures.
#include "../../ShellFixture.h"
#include "core/features/phrases/domain/PhraseRepository.h"
#include "core/settings/SettingsKeys.h"
#include "core/storage/RecordStore.h"
#include "ui/dialogs/BlurDialog.h"
#include "ui/features/settings/dialog/SettingsDialog.h"
#include "ui/features/settings/dialog/SettingsDialogView.h"
#include "ui/shell/QuorvelApp.h"
#include "ui/theme/BundledFonts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

using namespace quorvel;
using namespace quorvel::ui;

namespace {

void settle(int ms = 500)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    loadBundledFonts();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    for (const char *theme : {"light", "dark"}) {
        test::ShellFixture fixture;
        RecordStore &settings = *fixture.services->settings();
        settings.put(settings::themeModeKey(), RecordValue::fromString(QString::fromLatin1(theme)));
        settings.put(settings::cardHeightKey(), RecordValue::fromDouble(204));
        QuorvelApp app(*fixture.services);
        app.show();
        for (const int width : {900, 1200}) {
            app.resize(width, 760);
            settle();
            auto dialog = showSettingsDialog(SettingsDialogInputs(app.pageHost(), *fixture.services));
            settle();
            auto *view = app.findChild<SettingsDialogView *>();
            for (const SettingsTab tab : {SettingsTab::cards, SettingsTab::theme, SettingsTab::list, SettingsTab::transfer}) {
                view->selectTab(tab);
                settle(300);
                app.grab().save(QDir(folder).filePath(QStringLiteral("settings_%1_%2_%3.png")
                                                          .arg(width)
                                                          .arg(int(tab))
                                                          .arg(QString::fromLatin1(theme))));
            }
            for (BlurDialog *open : app.findChildren<BlurDialog *>()) {
                open->dismiss();
            }
            settle();
        }
    }
    return 0;
}
