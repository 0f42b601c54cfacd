// What a user starts in the main window, followed from the click to the stores, through the window exactly as
// start-up builds it. A request that is not wired to its action fails here.
#include "app/AppBootstrap.h"
#include "core/bootstrap/AppServices.h"
#include "core/bootstrap/StorageBootstrap.h"
#include "core/features/images/domain/ImageRepository.h"
#include "core/features/phrases/domain/PhraseRepository.h"
#include "core/logging/AppLogger.h"
#include "core/settings/SettingsKeys.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreRegistry.h"
#include "core/ui_state/SearchTextBuffer.h"
#include "core/ui_state/SnackBarCenter.h"
#include "ui/features/home/HomeScreen.h"
#include "ui/features/images/presentation/card/ImageGridModel.h"
#include "ui/features/phrases/presentation/card/PhraseCardDelegate.h"
#include "ui/features/phrases/presentation/card/PhraseCardUsageOverlay.h"
#include "ui/features/phrases/presentation/card/PhraseGridModel.h"
#include "ui/shell/AppWindow.h"
#include "ui/widgets/grid/CardGridView.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvel;

namespace {

// Takes a snapshot of the notices present now. The tests look for one message in the list, so
// other notices do not disturb them.
QStringList autoNotices(const AppServices &services)
{
    QStringList messages;
    for (const SnackUiAutoItem &item : services.notifications().state().value().autoItems) {
        messages.append(item.message);
    }
    return messages;
}

// Encodes a 6 by 4 picture in memory. The same picture gives the same bytes on a second call,
// which the image test relies on when it compares the clipboard with a new result of this
// function.
QByteArray pngBytes()
{
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// The tests share one temporary root for the whole run, while each builds its own window and
// registry. The database folder is removed in between, so no test sees phrases stored by another.
class TestMainWindowFlows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;

    // The running program's window over the data folder, shown, with the filters cleared after each use or image
    // copy; null when start-up failed.
    static ui::HomeScreen *start(ui::AppWindow &window, StoreRegistry &registry)
    {
        // The services are used only after start-up has reported running. Window and registry
        // belong to the caller, and the returned screen is a child of the window, so it must not
        // be used after the window is gone.
        if (startApplication(window, registry) != StartOutcome::running) {
            return nullptr;
        }
        window.services()->settings()->put(RecordKey(settings::clearFiltersOnUsageKey()), RecordValue::fromBool(true));
        window.resize(1000, 700);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            return nullptr;
        }
        auto *home = window.findChild<ui::HomeScreen *>();
        return home;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // Set before the logger and the first window start, so that both already find the variable
        // in the environment.
        qputenv("FERL_DATA_DIR", m_root.filePath(QStringLiteral("data")).toUtf8());
        AppLogger::init();
    }

    // Runs when the locals of the previous test are gone, its window and registry among them.
    // Before the first test the folder may not exist yet, which removeRecursively accepts.
    void init() { QDir(m_root.filePath(QStringLiteral("data/db"))).removeRecursively(); }

    void copyAndCountReachTheStoredCounterAndHistory()
    {
        {
            // The inner block ends the life of this window and registry before the stores are
            // opened again, so the last checks read what was written and not objects still in
            // memory.
            ui::AppWindow window;
            StoreRegistry registry;
            ui::HomeScreen *home = start(window, registry);
            QVERIFY(home != nullptr);
            AppServices &services = *window.services();
            services.phrases()->addPhrase(QStringLiteral("Добрый день! Спасибо за обращение."), {});
            QTRY_COMPARE(home->phraseModel()->rowCount(), 1);
            QTRY_VERIFY(home->listState().hasEntered());
            // A search that still finds the phrase; counting a use clears it.
            QSignalSpy rebuilt(home, &ui::HomeScreen::rebuilt);
            services.searchText().setText(QStringLiteral("добрый"));
            // The row count is 1 both before and after the search, so it cannot show that the
            // search was applied. The rebuilt signal can.
            QTRY_VERIFY(!rebuilt.isEmpty());
            QCOMPARE(home->phraseModel()->rowCount(), 1);

            ui::CardGridView *grid = home->phraseGrid();
            const QModelIndex index = home->phraseModel()->index(0);
            const QRect tile = grid->visualRect(index);
            const ui::PhraseGridModel::Frame &frame = home->phraseModel()->frame();
            // The card's geometry is worked out from the tile and the model's own padding and text
            // scale, so the click follows the layout instead of fixed pixel offsets. The tile and
            // the click are both in viewport coordinates.
            const ui::PhraseCardLayout layout =
                ui::PhraseCardLayout::of(QRectF(tile), frame.padding, frame.textScale, 0);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, layout.copy.center().toPoint());
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Добрый день! Спасибо за обращение."));
            QVERIFY(autoNotices(services).contains(QStringLiteral("Скопировано: «Добрый день! Спасибо за обращение.»")));

            ui::PhraseCardUsageOverlay *overlay = home->usageOverlay();
            QTRY_VERIFY(overlay->isVisible());
            // This click goes to the overlay itself, and so the button's rectangle is taken in the
            // overlay's coordinates.
            QTest::mouseClick(overlay, Qt::LeftButton, {},
                              overlay->buttonRect(ui::PhraseCardUsageOverlay::Button::count).center().toPoint());
            QTRY_COMPARE(services.phrases()->getAll().constFirst().usageCount(), 1);
            QCOMPARE(services.searchText().text(), QString());
            QTRY_VERIFY(!overlay->isVisible());
        }
        // What the click wrote is in the files.
        StoreRegistry reopened;
        // A second set of services over the same folder, with a new registry and no window, has to
        // find the phrase with its counters and one history entry.
        const AppServices services(StorageBootstrap(reopened).openStores(), reopened,
                                   &AppServices::noUpdates);
        const QList<Phrase> phrases = services.phrases()->getAll();
        QCOMPARE(phrases.size(), 1);
        QCOMPARE(phrases.constFirst().usageCount(), 1);
        QCOMPARE(phrases.constFirst().totalUsageCount(), 1);
        QCOMPARE(phrases.constFirst().usageHistory().size(), 1);
        reopened.closeAll();
    }

    void imageCardClickPutsTheFileOnTheClipboard()
    {
        ui::AppWindow window;
        StoreRegistry registry;
        ui::HomeScreen *home = start(window, registry);
        QVERIFY(home != nullptr);
        AppServices &services = *window.services();
        const ImageCard card = services.images()->addImage(ImageAttachment::fromBytes(pngBytes(), QStringLiteral("a.png")),
                                                           QStringLiteral("Схема"), std::nullopt, {});
        // The mode changes while the window is already shown, so the screen has to switch to the
        // images by itself.
        services.settings()->put(RecordKey(settings::homeViewModeKey()), RecordValue::fromString(QStringLiteral("images")));
        // The lower-case search must still find the title with its capital letter, and it leaves a
        // text for the copy to clear.
        services.searchText().setText(QStringLiteral("схема"));
        QTRY_COMPARE(home->imageModel()->rowCount(), 1);

        ui::CardGridView *grid = home->imageGrid();
        const QRect tile = grid->visualRect(home->imageModel()->index(0));
        // Half the width across and a third of the width down: in a tile 300 wide the click lands
        // at (150, 100) from its top left corner. Using the width for both keeps the point
        // independent of the tile's height.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, tile.topLeft() + QPoint(tile.width() / 2, tile.width() / 3));
        // The clipboard is read only after the notice has appeared, since the copy need not be
        // finished when the click returns.
        QTRY_VERIFY(autoNotices(services).contains(QStringLiteral("Изображение скопировано.")));
        const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied != nullptr);
        QCOMPARE(copied->urls(), QList<QUrl>{QUrl::fromLocalFile(card.imagePath())});
        // The clipboard offers the picture both as a file and as PNG data. The data is compared
        // byte for byte, so an encoding that changed the bytes would fail here.
        QCOMPARE(copied->data(QStringLiteral("image/png")), pngBytes());
        // A copy that reached the clipboard clears the search, as a counted use does.
        QTRY_COMPARE(services.searchText().text(), QString());
    }
};

QTEST_MAIN(TestMainWindowFlows)
#include "tst_main_window_flows.moc"
