// Pictures of the main screen on the library in FERL_DATA_DIR, as the program starts it:
//   home_preview <out.png> [overlay] [hover] [compact] [focus] [dark]
// "compact" stores the smallest card height first; "overlay" copies the first card so that its usage overlay shows; "hover" rests the pointer on the second card.
// "focus" chooses the second card from the keyboard, so that its ring shows; "dark" stores the dark theme first.
#include "app/AppBootstrap.h"
#include "core/bootstrap/StorageBootstrap.h"
#include "core/settings/SettingsKeys.h"
#include "core/storage/RecordStore.h"
#include "app/WindowBootstrap.h"
#include "core/storage/StoreRegistry.h"
#include "ui/features/home/HomeScreen.h"
#include "ui/features/phrases/presentation/card/PhraseGridModel.h"
#include "ui/shell/AppWindow.h"
#include "ui/theme/BundledFonts.h"
#include "ui/widgets/grid/CardGridView.h"

#include <QApplication>
#include <QHoverEvent>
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
    window.resize(1200, 760);
    const bool compact = QCoreApplication::arguments().contains(QStringLiteral("compact"));
    const bool dark = QCoreApplication::arguments().contains(QStringLiteral("dark"));
    {
        StoreRegistry setup;
        const OpenedStores stores = StorageBootstrap(setup).openStores();
        if (compact) {
            // The smallest cards, to look at the compact layout.
            stores.settings->put(RecordKey(settings::cardHeightKey()), RecordValue::fromDouble(150));
        }
        // Always stored, so that a run after a dark one is light again.
        stores.settings->put(RecordKey(settings::themeModeKey()),
                             RecordValue::fromString(dark ? QStringLiteral("dark") : QStringLiteral("light")));
        setup.closeAll();
    }
    StoreRegistry registry;
    if (!startApplication(window, registry)) {
        std::fprintf(stderr, "the library could not be opened\n");
        return 1;
    }
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: home_preview <out.png> [overlay] [hover] [compact] [focus] [dark]\n");
        return 2;
    }
    QTimer::singleShot(900, &window, [&window, args] {
        auto *home = window.findChild<ui::HomeScreen *>();
        if (home == nullptr) {
            std::fprintf(stderr, "no main screen\n");
            QCoreApplication::exit(1);
            return;
        }
        if (args.contains(QStringLiteral("overlay")) && home->phraseModel()->rowCount() > 0) {
            home->copyPhrase(home->phraseModel()->phraseAt(0));
        }
        if (args.contains(QStringLiteral("hover")) && home->phraseModel()->rowCount() > 1) {
            ui::CardGridView *grid = home->phraseGrid();
            const QPointF point = grid->visualRect(home->phraseModel()->index(1)).center();
            QHoverEvent enter(QEvent::HoverEnter, point, point, QPointF(-1, -1));
            QCoreApplication::sendEvent(grid->viewport(), &enter);
        }
        if (args.contains(QStringLiteral("focus")) && home->phraseModel()->rowCount() > 1) {
            window.activateWindow();
            home->phraseGrid()->setFocus();
            home->phraseGrid()->setKeyboardCurrent(1);
        }
        QTimer::singleShot(700, &window, [&window, args] {
            window.grab().save(args.at(1));
            QCoreApplication::exit(0);
        });
    });
    return QApplication::exec();
}
