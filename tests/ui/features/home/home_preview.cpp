// Pictures of the main screen on the library in FERL_DATA_DIR, as the program starts it:
//   home_preview <out.png> [overlay] [hover] [compact] [focus] [dark] [tags=N] [size=WxH] [query=TEXT]
// "compact" stores the smallest card height first; "overlay" copies the first card so that its usage overlay shows; "hover" rests the pointer on the second card.
// "focus" chooses the second card from the keyboard, so that its ring shows; "dark" stores the dark theme first.
// "tags=N" gives the library N tags (when it has fewer) and every phrase one of them; "size" sets the window's size;
// "query" puts a text into the search field.
#include "app/AppBootstrap.h"
#include "core/bootstrap/AppServices.h"
#include "core/bootstrap/StorageBootstrap.h"
#include "core/features/phrases/domain/PhraseRepository.h"
#include "core/theme/TagColors.h"
#include "core/ui_state/SearchTextBuffer.h"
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
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <cstdio>

using namespace quorvel;

namespace {

// The value of an argument "name=value", empty when there is none.
QString option(const QStringList &args, const QString &name)
{
    for (const QString &arg : args) {
        if (arg.startsWith(name + u'=')) {
            return arg.mid(name.size() + 1);
        }
    }
    return {};
}

// Tag names of different lengths, as a real library has them.
QString tagName(int index)
{
    static const QStringList stems = {
        QStringLiteral("работа"),   QStringLiteral("доставка"),  QStringLiteral("клиенты"), QStringLiteral("возврат"),
        QStringLiteral("счета"),    QStringLiteral("приветствие"), QStringLiteral("отчёты"),  QStringLiteral("VIP"),
        QStringLiteral("скидки"),   QStringLiteral("жалобы"),    QStringLiteral("шаблоны писем"), QStringLiteral("HR"),
    };
    return stems.at(index % stems.size()) + (index < stems.size() ? QString() : u' ' + QString::number(index));
}

void addTags(int count)
{
    StoreRegistry setup;
    const OpenedStores stores = StorageBootstrap(setup).openStores();
    {
        const AppServices services(stores, setup, &AppServices::noUpdates);
        PhraseRepository &phrases = *services.phrases();
        QList<Tag> tags = phrases.getTags();
        for (int i = int(tags.size()); i < count; ++i) {
            tags.append(phrases.addTag(tagName(i), tagColorPalette.at(std::size_t(i) % tagColorPalette.size())));
        }
        QList<Phrase> tagged = phrases.getAll();
        for (qsizetype i = 0; i < tagged.size(); ++i) {
            PhraseChanges changes;
            changes.tagIds = QStringList{tags.at(i % tags.size()).id()};
            tagged[i] = tagged.at(i).copyWith(changes);
        }
        phrases.replaceAll(tagged, tags);
    }
    setup.closeAll();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    ui::loadBundledFonts();
    ui::AppWindow window;
    bootstrapDesktopWindow(window);
    const QStringList args = QCoreApplication::arguments();
    const QStringList size = option(args, QStringLiteral("size")).split(u'x');
    window.resize(size.size() == 2 ? QSize(size.at(0).toInt(), size.at(1).toInt()) : QSize(1200, 760));
    if (const int tags = option(args, QStringLiteral("tags")).toInt(); tags > 0) {
        addTags(tags);
    }
    const bool compact = args.contains(QStringLiteral("compact"));
    const bool dark = args.contains(QStringLiteral("dark"));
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
    if (startApplication(window, registry) != StartOutcome::running) {
        std::fprintf(stderr, "the library could not be opened\n");
        return 1;
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: home_preview <out.png> [overlay] [hover] [compact] [focus] [dark] [tags=N] [size=WxH] "
                             "[query=TEXT]\n");
        return 2;
    }
    QTimer::singleShot(900, &window, [&window, args] {
        auto *home = window.findChild<ui::HomeScreen *>();
        if (home == nullptr) {
            std::fprintf(stderr, "no main screen\n");
            QCoreApplication::exit(1);
            return;
        }
        if (const QString query = option(args, QStringLiteral("query")); !query.isEmpty()) {
            if (auto *field = window.findChild<QLineEdit *>()) {
                field->insert(query);
            }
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
