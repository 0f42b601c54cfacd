// The main window without the pointer: keys pressed on the window as start-up builds it, reaching the search
// field, the grid, the cards' actions and the stores.
#include "app/AppBootstrap.h"
#include "core/bootstrap/AppServices.h"
#include "core/features/images/domain/ImageRepository.h"
#include "core/features/phrases/domain/PhraseRepository.h"
#include "core/logging/AppLogger.h"
#include "core/settings/SettingsKeys.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreRegistry.h"
#include "core/ui_state/ActiveOverlayId.h"
#include "core/ui_state/DialogOpenFlag.h"
#include "core/ui_state/SearchTextBuffer.h"
#include "core/ui_state/SnackBarCenter.h"
#include "ui/features/home/FloatingActionButton.h"
#include "ui/features/home/HomeScreen.h"
#include "ui/features/images/presentation/card/ImageGridModel.h"
#include "ui/features/phrases/presentation/card/PhraseCardUsageOverlay.h"
#include "ui/features/phrases/presentation/card/PhraseGridModel.h"
#include "ui/shell/AppWindow.h"
#include "ui/titlebar/TitleBarActions.h"
#include "ui/titlebar/TitleBarSearchField.h"
#include "ui/widgets/TitleBarIconButton.h"
#include "ui/widgets/grid/CardGridView.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvel;
using namespace Qt::StringLiterals;

namespace {

// Makes a small valid PNG in memory, so that the tests can add an image without a file on disk.
// Its content does not matter here.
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

// The program's window over the data folder, shown and active, with what the screen asks for written down.
struct KeyWindow
{
    // The helpers below dereference what start sets up: services needs a started window, and grid
    // needs home. A test therefore has to check the result of start before it calls them.
    ui::AppWindow window;
    StoreRegistry registry;
    // Not owned: the screen is a child of the window and goes with it.
    ui::HomeScreen *home = nullptr;
    // Kept in order of arrival, repeats included. Comparing it with a list of one entry therefore
    // also proves that the key fired once and not twice.
    QStringList requests;

    // Settings are stored before the window is built, so that the first frame already has them.
    bool start(const QList<std::pair<QString, RecordValue>> &settings = {})
    {
        if (startApplication(window, registry) != StartOutcome::running) {
            return false;
        }
        // The settings store is reached through the services, so this can only come after a
        // successful start.
        for (const auto &[key, value] : settings) {
            services().settings()->put(RecordKey(key), value);
        }
        window.resize(1000, 700);
        window.show();
        // Waits for the window to be active and not merely exposed, because shortcuts and keyboard
        // focus depend on the active window.
        if (!QTest::qWaitForWindowActive(&window)) {
            return false;
        }
        home = window.findChild<ui::HomeScreen *>();
        if (home == nullptr) {
            return false;
        }
        // These connections only take notes. Other receivers of the same signals still run, so a
        // real dialog opens as well. The handlers capture this, so a KeyWindow must stay where it
        // was created.
        QObject::connect(home, &ui::HomeScreen::addPhraseRequested, [this] { requests.append(u"add phrase"_s); });
        QObject::connect(home, &ui::HomeScreen::addImageRequested, [this] { requests.append(u"add image"_s); });
        // The text of the card is part of the note, so a test sees which card the request was for
        // and not just which action.
        QObject::connect(home, &ui::HomeScreen::editPhraseRequested,
                         [this](const Phrase &phrase) { requests.append(u"edit "_s + phrase.text()); });
        QObject::connect(home, &ui::HomeScreen::deletePhraseRequested,
                         [this](const Phrase &phrase) { requests.append(u"delete "_s + phrase.text()); });
        QObject::connect(home, &ui::HomeScreen::editImageRequested,
                         [this](const ImageCard &image) { requests.append(u"edit "_s + image.title()); });
        QObject::connect(home, &ui::HomeScreen::deleteImageRequested,
                         [this](const ImageCard &image) { requests.append(u"delete "_s + image.title()); });
        QObject::connect(window.findChild<ui::TitleBarActions *>(), &ui::TitleBarActions::settingsRequested,
                         [this] { requests.append(u"settings"_s); });
        return true;
    }

    AppServices &services() const { return *window.services(); }
    // Found by its object name. If the editor is renamed, this returns null and the tests that use
    // it break.
    QLineEdit *search() const { return window.findChild<QLineEdit *>(u"titleBarSearchEditor"_s); }
    ui::CardGridView *grid() const
    {
        // Read from the frame the screen shows now, so the tests get the grid of the current mode
        // without naming it.
        return home->frame().viewMode == HomeViewMode::images ? home->imageGrid() : home->phraseGrid();
    }

    // Keys go to the window, as the system delivers them: to whatever has the focus, shortcuts first.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The key is sent to the window and not to a chosen widget, so the test also shows where
        // the key really ends up.
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }
    void type(const QString &text)
    {
        // Sends one click per QChar. The key code is the upper-case character and the text is the
        // character itself: "н" gives key U+041D with the text "н", and "1" stays "1" in both. The
        // text is what the editor inserts, so Cyrillic works without a matching Qt::Key name.
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, window.windowHandle(), Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
        }
    }

    QString chosenText() const
    {
        // The row is negative while no card is chosen, and the result is then empty. Otherwise it
        // is the display text of the card with the focus ring.
        const int row = grid()->focusRingRow();
        return row < 0 ? QString() : grid()->model()->index(row, 0).data(Qt::DisplayRole).toString();
    }

    QStringList notices() const
    {
        // Takes the notices present at the moment of the call, so a notice that comes later needs
        // a polling check around this function.
        QStringList messages;
        for (const SnackUiAutoItem &item : services().notifications().state().value().autoItems) {
            messages.append(item.message);
        }
        return messages;
    }
};

} // namespace

// Each test makes its own KeyWindow on the stack, and init empties the stored data in between, so
// the tests do not depend on their order. The temporary root and the logger are shared by the
// whole run.
class TestMainWindowKeys : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // Has to come before the first window start, which reads and writes its data below this
        // folder.
        qputenv("FERL_DATA_DIR", m_root.filePath(u"data"_s).toUtf8());
        AppLogger::init();
    }

    void init()
    {
        QDir(m_root.filePath(u"data/db"_s)).removeRecursively();
        // The pictures lie beside the database folder, so removing the database alone would leave
        // the files of an earlier test behind.
        QDir(m_root.filePath(u"data/images"_s)).removeRecursively();
    }

    void ctrlFSelectsTheSearchToTypeAnew()
    {
        KeyWindow keys;
        QVERIFY(keys.start());
        // The text is set in the buffer and not typed, so the check of the selection below also
        // shows that the field follows the buffer.
        keys.services().searchText().setText(u"старое"_s);
        QVERIFY(!keys.search()->hasFocus());

        keys.press(Qt::Key_F, Qt::ControlModifier);
        QVERIFY(keys.search()->hasFocus());
        QCOMPARE(keys.search()->selectedText(), u"старое"_s);
        // With the whole text selected, the typed letter replaces it: the result is "н" and not
        // "староен".
        keys.type(u"н"_s);
        QCOMPARE(keys.services().searchText().text(), u"н"_s);
    }

    void typingWhereNoFieldIsGoesIntoTheSearch_data()
    {
        QTest::addColumn<QString>("focus");
        // This value has no branch in the test, which leaves the focus where start-up put it.
        QTest::newRow("the page, as at start") << u"page"_s;
        QTest::newRow("the grid") << u"grid"_s;
        QTest::newRow("nothing, after Enter in the search") << u"nothing"_s;
    }

    void typingWhereNoFieldIsGoesIntoTheSearch()
    {
        QFETCH(QString, focus);
        KeyWindow keys;
        QVERIFY(keys.start());
        keys.services().phrases()->addPhrase(u"договор"_s, {});
        QTRY_COMPARE(keys.home->phraseModel()->rowCount(), 1);
        // A text is already there so that the typed letter has something to follow. Unlike Ctrl+F,
        // typing must not select the old text: "до" and "г" give "дог", while a selection would
        // leave just "г".
        keys.services().searchText().setText(u"до"_s);
        if (focus == u"grid") {
            keys.grid()->setFocus();
        } else if (focus == u"nothing") {
            // Enter in the search field gives up the focus without passing it on, so no widget at
            // all has it. The check below makes sure the test really starts from that state.
            keys.press(Qt::Key_F, Qt::ControlModifier);
            keys.press(Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), nullptr);
        }
        QVERIFY(!keys.search()->hasFocus());

        // The letter that moves the focus must itself arrive in the field and not get lost on the
        // way.
        keys.type(u"г"_s);
        QVERIFY(keys.search()->hasFocus());
        QCOMPARE(keys.services().searchText().text(), u"дог"_s);
        // The second character goes to a field that already has the focus. It has to land behind
        // the first, which shows that the cursor was left at the end.
        keys.type(u"1"_s);
        QCOMPARE(keys.services().searchText().text(), u"дог1"_s);
    }

    void escapeClearsTheSearchThenLeavesTheField()
    {
        KeyWindow keys;
        QVERIFY(keys.start());
        keys.services().phrases()->addPhrase(u"договор"_s, {});
        QTRY_COMPARE(keys.home->phraseModel()->rowCount(), 1);
        keys.press(Qt::Key_F, Qt::ControlModifier);
        keys.type(u"дог"_s);
        QCOMPARE(keys.services().searchText().text(), u"дог"_s);

        // The first Escape finds text, empties both the buffer and the field and stays. The second
        // finds the field empty and hands the focus to the grid.
        keys.press(Qt::Key_Escape);
        QCOMPARE(keys.services().searchText().text(), QString());
        QCOMPARE(keys.search()->text(), QString());
        QVERIFY(keys.search()->hasFocus());

        keys.press(Qt::Key_Escape);
        QVERIFY(!keys.search()->hasFocus());
        QVERIFY(keys.grid()->hasFocus());
        // Leaving chooses no card yet; the first arrow does.
        QCOMPARE(keys.grid()->focusRingRow(), -1);
        keys.press(Qt::Key_Right);
        QCOMPARE(keys.chosenText(), u"договор"_s);
    }

    void downFromTheSearchChoosesTheFirstCardFound()
    {
        KeyWindow keys;
        QVERIFY(keys.start());
        for (const QString &text : {u"альфа"_s, u"бета"_s, u"гамма"_s}) {
            keys.services().phrases()->addPhrase(text, {});
        }
        QTRY_COMPARE(keys.home->phraseModel()->rowCount(), 3);
        // No Ctrl+F is needed, since letters typed outside a field go into the search. Of the
        // three phrases only "бета" contains "бе".
        keys.type(u"бе"_s);
        // The list has to be filtered before Down is pressed. Until then row 0 may belong to
        // another phrase.
        QTRY_COMPARE(keys.home->phraseModel()->rowCount(), 1);

        keys.press(Qt::Key_Down);
        QVERIFY(keys.grid()->hasFocus());
        // Row 0 is counted in the filtered list, so the row alone does not tell which card it is.
        // The text below does.
        QCOMPARE(keys.grid()->focusRingRow(), 0);
        QCOMPARE(keys.chosenText(), u"бета"_s);
    }

    void keysMoveTheChosenCardByTheGridsColumns_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("start");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("expected");
        // 40 cards; with 3 columns the last line holds card 39 alone.
        QTest::newRow("right") << 3 << 0 << Qt::Key_Right << 1;
        // Rows count from 0, so with 3 columns card 2 ends the first line and card 3 begins the
        // second. Left and right step through the cards in order and ignore the line ends.
        QTest::newRow("right wraps to the next line") << 3 << 2 << Qt::Key_Right << 3;
        QTest::newRow("left wraps to the line before") << 3 << 3 << Qt::Key_Left << 2;
        QTest::newRow("left on the first card stays") << 3 << 0 << Qt::Key_Left << 0;
        QTest::newRow("right on the last card stays") << 3 << 39 << Qt::Key_Right << 39;
        QTest::newRow("down one line") << 3 << 1 << Qt::Key_Down << 4;
        QTest::newRow("up one line") << 3 << 4 << Qt::Key_Up << 1;
        // An arrow with no line above it leaves the card alone. It does not jump to card 0, as
        // Page Up does in a later row.
        QTest::newRow("up on the first line stays") << 3 << 1 << Qt::Key_Up << 1;
        QTest::newRow("down above a shorter last line: the last card") << 3 << 37 << Qt::Key_Down << 39;
        QTest::newRow("down on the last line stays") << 3 << 39 << Qt::Key_Down << 39;
        QTest::newRow("one column: down is the next card") << 1 << 5 << Qt::Key_Down << 6;
        // A line is as wide as the column count: 5 - 2 = 3.
        QTest::newRow("two columns: up") << 2 << 5 << Qt::Key_Up << 3;
        QTest::newRow("home") << 3 << 20 << Qt::Key_Home << 0;
        QTest::newRow("end: the last card built") << 3 << 4 << Qt::Key_End << 39;
        // The grid shows three lines of cards at a time.
        QTest::newRow("page down: three lines") << 3 << 1 << Qt::Key_PageDown << 10;
        // A page is three lines, so with 3 columns it moves by 9 cards: 16 - 9 = 7, and 1 + 9 = 10
        // in the row above. The test checks that the viewport is at least 594 and less than 796
        // pixels high, which these rows depend on.
        QTest::newRow("page up: three lines") << 3 << 16 << Qt::Key_PageUp << 7;
        // 4 - 9 is below 0, so the first card is taken and the column is given up.
        QTest::newRow("page up near the top: the first card") << 3 << 4 << Qt::Key_PageUp << 0;
        // 34 + 9 = 43 is past the end, so the move stops at card 39.
        QTest::newRow("page down near the end: the last card") << 3 << 34 << Qt::Key_PageDown << 39;
        // Three lines of two cards are 6 cards, so the step follows the column count and is not
        // fixed at 9.
        QTest::newRow("two columns: page down") << 2 << 0 << Qt::Key_PageDown << 6;
    }

    void keysMoveTheChosenCardByTheGridsColumns()
    {
        QFETCH(int, columns);
        QFETCH(int, start);
        QFETCH(Qt::Key, key);
        QFETCH(int, expected);
        KeyWindow keys;
        QVERIFY(keys.start({{settings::columnsKey(), RecordValue::fromInt(columns)}}));
        // Forty cards are more than fit into the viewport, so the page keys and End have to
        // scroll. The tests compare rows only, so the order of the phrases does not matter.
        for (int i = 0; i < 40; ++i) {
            keys.services().phrases()->addPhrase(u"фраза "_s + QString::number(i), {});
        }
        ui::CardGridView *grid = keys.grid();
        QTRY_COMPARE(grid->model()->rowCount(), 40);
        // The expected rows are worked out from the column count, so the grid must have taken over
        // the setting before a key is pressed.
        QTRY_COMPARE(grid->columns().count, columns);
        // Three lines of 190-pixel cards 12 apart fit, four do not.
        QVERIFY(grid->viewport()->height() >= 3 * 190 + 2 * 12 && grid->viewport()->height() < 4 * 190 + 3 * 12);
        grid->setFocus();
        // Puts the choice on the starting card directly, so that the key under test is the first
        // one pressed.
        grid->setCurrentIndex(grid->model()->index(start, 0));

        keys.press(key);
        QCOMPARE(grid->currentIndex().row(), expected);
        // The view's current index and the focus ring have to name the same card, because the card
        // actions work on the card the user sees marked.
        QCOMPARE(grid->focusRingRow(), expected);
        // The whole card must be in view after the move. From card 4, End reaches card 39 far
        // below, which passes only if the grid has scrolled.
        QVERIFY(grid->viewport()->rect().contains(grid->visualRect(grid->currentIndex())));
    }

    void enterCopiesThePhraseAndTheOverlayTakesTheAnswer_data()
    {
        QTest::addColumn<Qt::Key>("answer");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("uses");
        // The last column is the number of uses expected once the question has been answered.
        QTest::newRow("Enter counts") << Qt::Key_Return << Qt::KeyboardModifiers() << 1;
        // Qt reports the keypad's Enter as a key of its own with the keypad modifier, so handling
        // Key_Return alone would miss it.
        QTest::newRow("keypad Enter counts") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1;
        QTest::newRow("Escape does not") << Qt::Key_Escape << Qt::KeyboardModifiers() << 0;
    }

    void enterCopiesThePhraseAndTheOverlayTakesTheAnswer()
    {
        QFETCH(Qt::Key, answer);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, uses);
        KeyWindow keys;
        QVERIFY(keys.start());
        // A text left on the clipboard by an earlier test must not make the comparison below
        // succeed.
        QGuiApplication::clipboard()->clear();
        // The line break matters: the clipboard has to keep it, while the notice shows the same
        // phrase on one line with a space instead.
        const QString text = u"Добрый день!\nСпасибо за обращение."_s;
        keys.services().phrases()->addPhrase(text, {});
        QTRY_COMPARE(keys.home->phraseModel()->rowCount(), 1);
        // Ctrl+F followed by Down chooses the first card using the keyboard alone. Several tests
        // below start the same way.
        keys.press(Qt::Key_F, Qt::ControlModifier);
        keys.press(Qt::Key_Down);

        keys.press(Qt::Key_Return);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        QVERIFY(keys.notices().contains(u"Скопировано: «Добрый день! Спасибо за обращение.»"_s));
        ui::PhraseCardUsageOverlay *overlay = keys.home->usageOverlay();
        QTRY_VERIFY(overlay->isVisible());
        // Copying does not count as a use by itself. The counter stays at 0 until the question is
        // answered.
        QCOMPARE(keys.services().phrases()->getAll().constFirst().usageCount(), 0);

        keys.press(answer, modifiers);
        // The active overlay is given up as soon as the key is handled, while the widget may take
        // a moment to disappear. That is why the next check polls and this one does not.
        QVERIFY(!keys.services().activeOverlay().id().has_value());
        QTRY_VERIFY(!overlay->isVisible());
        QTRY_COMPARE(keys.services().phrases()->getAll().constFirst().usageCount(), uses);
        QCOMPARE(keys.services().phrases()->getAll().constFirst().totalUsageCount(), uses);
        // The card stays chosen for the next key.
        QCOMPARE(keys.chosenText(), text);
    }

    // With the question open on one card, Enter on another chosen card copies that one and asks there instead.
    void enterOnAnotherCardMovesTheQuestion()
    {
        KeyWindow keys;
        QVERIFY(keys.start());
        keys.services().phrases()->addPhrase(u"первая"_s, {});
        keys.services().phrases()->addPhrase(u"вторая"_s, {});
        QTRY_COMPARE(keys.home->phraseModel()->rowCount(), 2);
        keys.press(Qt::Key_F, Qt::ControlModifier);
        keys.press(Qt::Key_Down);
        // The texts are read from the chosen cards instead of being assumed, so the test does not
        // depend on the order in which the grid shows the two phrases.
        const QString first = keys.chosenText();
        keys.press(Qt::Key_Return);
        QTRY_VERIFY(keys.home->usageOverlay()->isVisible());

        keys.press(Qt::Key_Right);
        const QString second = keys.chosenText();
        QVERIFY(second != first);
        // The question is still open on the first card, but the second is chosen now. Enter
        // therefore copies again and does not count as the answer.
        keys.press(Qt::Key_Return);
        QCOMPARE(QGuiApplication::clipboard()->text(), second);
        const QString secondId = keys.home->phraseModel()->phraseAt(keys.grid()->focusRingRow()).id();
        // The active id changes at once, while the overlay widget follows later and has to be
        // polled.
        QVERIFY(keys.services().activeOverlay().isActive(secondId));
        QTRY_COMPARE(keys.home->usageOverlay()->phraseId(), secondId);

        // The question and the choice are now on the same card, so this Enter is the answer and
        // counts.
        keys.press(Qt::Key_Return);
        QTRY_VERIFY(!keys.home->usageOverlay()->isVisible());
        for (const Phrase &phrase : keys.services().phrases()->getAll()) {
            // The first phrase must stay at 0: moving the question away from a card is not a use
            // of it.
            QCOMPARE(phrase.usageCount(), phrase.text() == second ? 1 : 0);
        }
    }

    void enterCopiesTheImage()
    {
        KeyWindow keys;
        // The mode is stored before the window is shown, so Ctrl+F and Down lead to the image grid
        // from the start.
        QVERIFY(keys.start({{settings::homeViewModeKey(), RecordValue::fromString(u"images"_s)}}));
        const ImageCard card = keys.services().images()->addImage(ImageAttachment::fromBytes(pngBytes(), u"a.png"_s),
                                                                  u"Схема"_s, std::nullopt, {});
        QTRY_COMPARE(keys.home->imageModel()->rowCount(), 1);
        keys.press(Qt::Key_F, Qt::ControlModifier);
        keys.press(Qt::Key_Down);

        keys.press(Qt::Key_Return);
        // Wait for the notice first, as the picture need not be on the clipboard when the key
        // press returns.
        QTRY_VERIFY(keys.notices().contains(u"Изображение скопировано."_s));
        const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied != nullptr);
        // The link has to point to the stored file of the card, not to the name "a.png" it was
        // added under.
        QCOMPARE(copied->urls(), QList<QUrl>{QUrl::fromLocalFile(card.imagePath())});
    }

    void keysAskForTheActions_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("request");
        const Qt::KeyboardModifiers none;
        const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
        // The request names the action and the card: "edit Текст" can only come from the phrase,
        // "edit Схема" only from the image.
        QTest::newRow("F2 edits the phrase") << u"phrases"_s << Qt::Key_F2 << none << u"edit Текст"_s;
        QTest::newRow("Ctrl+E edits the phrase") << u"phrases"_s << Qt::Key_E << ctrl << u"edit Текст"_s;
        QTest::newRow("Delete asks to delete the phrase")
            << u"phrases"_s << Qt::Key_Delete << none << u"delete Текст"_s;
        QTest::newRow("Ctrl+N adds a phrase") << u"phrases"_s << Qt::Key_N << ctrl << u"add phrase"_s;
        QTest::newRow("F2 edits the image") << u"images"_s << Qt::Key_F2 << none << u"edit Схема"_s;
        QTest::newRow("Delete asks to delete the image") << u"images"_s << Qt::Key_Delete << none << u"delete Схема"_s;
        QTest::newRow("Ctrl+N adds an image") << u"images"_s << Qt::Key_N << ctrl << u"add image"_s;
        QTest::newRow("Ctrl+, opens the settings") << u"phrases"_s << Qt::Key_Comma << ctrl << u"settings"_s;
    }

    // Each key reaches the same action as its button: the dialog opens under the lock, and Escape closes it.
    void keysAskForTheActions()
    {
        QFETCH(QString, mode);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, request);
        KeyWindow keys;
        QVERIFY(keys.start({{settings::homeViewModeKey(), RecordValue::fromString(mode)}}));
        // A phrase and an image are stored in every row, whichever mode is shown. A key that acted
        // on the wrong kind would then record the other title instead of finding nothing.
        keys.services().phrases()->addPhrase(u"Текст"_s, {});
        keys.services().images()->addImage(ImageAttachment::fromBytes(pngBytes(), u"a.png"_s), u"Схема"_s, std::nullopt,
                                           {});
        // In either mode the grid holds one card, so the same wait serves both.
        QTRY_COMPARE(keys.grid()->model()->rowCount(), 1);
        keys.press(Qt::Key_F, Qt::ControlModifier);
        keys.press(Qt::Key_Down);
        QVERIFY(keys.grid()->focusRingRow() == 0);

        keys.press(key, modifiers);
        // The request is there as soon as the key press returns. The lock is polled below because
        // the dialog may open later.
        QCOMPARE(keys.requests, QStringList{request});
        QTRY_VERIFY(keys.services().dialogLock().isOpen());
        keys.press(Qt::Key_Escape);
        QTRY_VERIFY(!keys.services().dialogLock().isOpen());
        // Escape must leave the stores as they were: nothing deleted after Delete, nothing added
        // after Ctrl+N.
        QCOMPARE(keys.services().phrases()->getAll().size(), 1);
        QCOMPARE(keys.services().images()->getAll().size(), 1);
    }

    // While a dialog holds the lock the keys do nothing at all; once it is let go they work again.
    void noKeyFiresWhileADialogIsOpen()
    {
        KeyWindow keys;
        QVERIFY(keys.start());
        keys.services().phrases()->addPhrase(u"Текст"_s, {});
        QTRY_COMPARE(keys.home->phraseModel()->rowCount(), 1);
        keys.press(Qt::Key_F, Qt::ControlModifier);
        keys.press(Qt::Key_Down);
        QCOMPARE(keys.grid()->focusRingRow(), 0);
        // Emptied so that the check below can tell whether Enter copied anything.
        QGuiApplication::clipboard()->clear();

        // The test takes the lock itself and shows no dialog. No other window takes the focus
        // away, so only the lock can be what keeps the keys from working.
        std::optional<DialogOpenFlag::Hold> dialog = keys.services().dialogLock().tryHold();
        QVERIFY(dialog.has_value());
        keys.press(Qt::Key_F2);
        keys.press(Qt::Key_Delete);
        keys.press(Qt::Key_N, Qt::ControlModifier);
        keys.press(Qt::Key_Comma, Qt::ControlModifier);
        keys.press(Qt::Key_Return);
        // Ctrl+F and a plain letter are tried too: neither may move the focus to the search or
        // change its text.
        keys.press(Qt::Key_F, Qt::ControlModifier);
        keys.type(u"т"_s);
        QCOMPARE(keys.requests, QStringList());
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        QVERIFY(!keys.services().activeOverlay().id().has_value());
        QCOMPARE(keys.services().searchText().text(), QString());
        QVERIFY(!keys.search()->hasFocus());

        // Destroying the hold releases the lock; nothing else has to be told that the dialog is
        // over.
        dialog.reset();
        keys.grid()->setFocus();
        // The same key that did nothing before now works. The list still has one entry, so the
        // earlier keys were dropped and not saved up for later.
        keys.press(Qt::Key_F2);
        QCOMPARE(keys.requests, QStringList{u"edit Текст"_s});
    }

    void toolTipsNameTheKeys()
    {
        KeyWindow keys;
        QVERIFY(keys.start());
        // No view mode is stored here, so the button speaks of phrases, as the start page does.
        // The texts are compared whole, so a changed shortcut has to be changed here as well.
        QCOMPARE(keys.home->addButton()->toolTip(), u"Добавить фразу (Ctrl+N)"_s);
        const auto *actions = keys.window.findChild<ui::TitleBarActions *>();
        QCOMPARE(actions->settingsButton()->toolTip(), u"Настройки (Ctrl+,)"_s);
        const auto *field = keys.window.findChild<ui::TitleBarSearchField *>();
        QCOMPARE(field->toolTip(), u"Поиск (Ctrl+F)"_s);
        // The hint inside the field names what is searched but not the key, which is left to the
        // tool tip.
        QCOMPARE(field->hintText(), u"Поиск по фразам"_s);
    }
};

QTEST_MAIN(TestMainWindowKeys)
#include "tst_main_window_keys.moc"
