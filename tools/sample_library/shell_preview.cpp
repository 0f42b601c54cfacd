// Starts the application the way the program does, on the library in FERL_DATA_DIR, and clicks
// the button of the given object name once the window is up, so that a dialog can be looked at.
//   quorvel_shell_preview [button object name]
#include "app/AppBootstrap.h"
#include "app/WindowBootstrap.h"
#include "core/storage/StoreRegistry.h"
#include "ui/shell/AppWindow.h"
#include "ui/theme/BundledFonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <cstdio>

using namespace quorvel;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    ui::loadBundledFonts();
    ui::AppWindow window;
    bootstrapDesktopWindow(window);
    StoreRegistry registry;
    if (startApplication(window, registry) != StartOutcome::running) {
        std::fprintf(stderr, "the library could not be opened\n");
    }
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1) {
        const QString name = args.at(1);
        constexpr int settleMs = 800;
        QTimer::singleShot(settleMs, &window, [&window, name] {
            if (auto *button = window.findChild<QAbstractButton *>(name)) {
                button->click();
            } else {
                std::fprintf(stderr, "no button named %s\n", qPrintable(name));
            }
        });
    }
    return QApplication::exec();
}
