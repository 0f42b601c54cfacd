/*
 * Tests the quick-find palette through key events, and the QuickFind object that opens it from a
 * global shortcut. Before each test init() builds a new shell, fills its library with three
 * phrases and puts a known text on the clipboard; cleanup() destroys the shell. Palette tests type
 * into the field, then compare the shown phrases, the clipboard and the use counts read back from
 * the repository. Shortcut tests swap in ScriptedShortcut, so changes to the settings can be
 * followed as a list of requested keys without registering anything with the desktop.
 */
#include "../../ShellFixture.h"
#include "core/features/phrases/domain/PhraseRepository.h"
#include "core/features/quickfind/GlobalShortcutState.h"
#include "core/settings/SettingsKeys.h"
#include "core/storage/RecordStore.h"
#include "ui/features/quickfind/QuickFind.h"
#include "ui/features/quickfind/QuickFindPalette.h"
#include "ui/platform/GlobalShortcut.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

using namespace quorvel;
using namespace quorvel::ui;

namespace {

// Takes any key it is given, except one: that one it reports as held by another program.
class ScriptedShortcut final : public GlobalShortcut
{
public:
    // Every key asked for, in order, including the empty key that means switching off. The tests
    // use its length to tell whether a new request was made.
    QList<QKeySequence> keys;
    QKeySequence takenKey;

    void setKey(const QKeySequence &key) override
    {
        keys.append(key);
        // The empty key is tested first. An unset takenKey is empty too, and comparing first would
        // report switching off as taken.
        if (key.isEmpty()) {
            setStatus(GlobalShortcutStatus::off);
        } else {
            setStatus(key == takenKey ? GlobalShortcutStatus::taken : GlobalShortcutStatus::active);
        }
    }
    // Stands in for the desktop reporting the key press, by emitting the base class's signal
    // directly.
    void press() { Q_EMIT activated(); }
};

// Types as a keyboard with a Russian layout would: one key press with its text per character.
void type(QWidget *widget, const QString &text)
{
    for (const QChar character : text) {
        // The key code is unknown and only the text carries the character, so the field must work
        // from the text. An empty string sends no events, which the row with nothing typed relies
        // on.
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

// Keeps the order of the phrases, so comparing the result checks the ranking as well as the
// matches.
QStringList textsOf(const QList<Phrase> &phrases)
{
    QStringList texts;
    for (const Phrase &phrase : phrases) {
        texts.append(phrase.text());
    }
    return texts;
}

} // namespace

// The palette as the user drives it with the keyboard, and the part that opens it from the global shortcut as the
// settings ask.
class TestQuickFind : public QObject
{
    Q_OBJECT

private:
    // Replaced for each test. Palettes and QuickFind objects are given its services, so they are
    // made as locals of the test function and are gone before cleanup() frees the shell.
    std::unique_ptr<test::ShellFixture> m_shell;

    PhraseRepository &phrases() const { return *m_shell->services->phrases(); }

    // Searches the repository anew and returns a copy, so it has to be called again after a change
    // to see the new counts. qFatal ends the program, which is why no value is returned after it.
    Phrase stored(const QString &text) const
    {
        for (const Phrase &phrase : phrases().getAll()) {
            if (phrase.text() == text) {
                return phrase;
            }
        }
        qFatal("no such phrase");
    }

    // Three phrases; «Спасибо за заказ» is used most and so comes first.
    void fillLibrary() const
    {
        phrases().addPhrase(QStringLiteral("Добрый день!\nЧем могу помочь?"), {});
        phrases().addPhrase(QStringLiteral("Спасибо за заказ"), {});
        phrases().addPhrase(QStringLiteral("Заказ отправлен сегодня"), {});
        // One use is enough to put this phrase first, as the other two have none. Later tests
        // expect this count of 1 wherever the phrase was not copied.
        phrases().incrementUsage(stored(QStringLiteral("Спасибо за заказ")), 200);
    }

private Q_SLOTS:
    // QtTest runs this before each test function and again for each data row, so counts and
    // settings from one row do not reach the next.
    void init()
    {
        m_shell = std::make_unique<test::ShellFixture>();
        fillLibrary();
        // The clipboard belongs to the whole application and outlives the shell. Resetting it to a
        // known text lets a test show that nothing was copied.
        QGuiApplication::clipboard()->setText(QStringLiteral("было на буфере"));
    }
    void cleanup() { m_shell.reset(); }

    void typingNarrowsTheList_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nothing typed: the most used first")
            << QString()
            << QStringList{QStringLiteral("Спасибо за заказ"), QStringLiteral("Добрый день!\nЧем могу помочь?"),
                           QStringLiteral("Заказ отправлен сегодня")};
        QTest::newRow("one word") << QStringLiteral("заказ")
                                  << QStringList{QStringLiteral("Спасибо за заказ"),
                                                 QStringLiteral("Заказ отправлен сегодня")};
        // One letter differs from the word in the phrase, so the search has to accept a near
        // match; the last row shows that an unrelated word still finds nothing.
        QTest::newRow("a typo") << QStringLiteral("памочь")
                                << QStringList{QStringLiteral("Добрый день!\nЧем могу помочь?")};
        QTest::newRow("nothing matches") << QStringLiteral("жираф") << QStringList{};
    }
    void typingNarrowsTheList()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        QuickFindPalette palette(*m_shell->services);
        palette.open();
        QVERIFY(palette.isVisible());
        // Some platforms never activate the test window, and then no widget has the focus. That
        // case is accepted, but focus on a different widget is not.
        QVERIFY(palette.field()->hasFocus() || QApplication::focusWidget() == nullptr);
        type(palette.field(), typed);
        QCOMPARE(textsOf(palette.shownPhrases()), expected);
        QCOMPARE(palette.results()->count(), expected.size());
        // The list is hidden when nothing matches. When something does, the first row is already
        // chosen, so Enter works without an arrow key.
        QCOMPARE(palette.results()->isVisible(), !expected.isEmpty());
        if (!expected.isEmpty()) {
            QCOMPARE(palette.results()->currentRow(), 0);
            // One line per phrase: the line break of the text is not shown.
            QVERIFY(!palette.results()->item(0)->text().contains(u'\n'));
        }
    }

    // With three rows the choice goes 0, stays at 0 on Up, reaches 2 after two Downs, stays there
    // on a third, and returns to 1 on Up. It stops at both ends and does not wrap round. The keys
    // are sent to the field, which passes them on to the list.
    void arrowsMoveTheChoiceWithinTheList()
    {
        QuickFindPalette palette(*m_shell->services);
        palette.open();
        QCOMPARE(palette.results()->currentRow(), 0);
        QTest::keyClick(palette.field(), Qt::Key_Up);
        QCOMPARE(palette.results()->currentRow(), 0);
        QTest::keyClick(palette.field(), Qt::Key_Down);
        QTest::keyClick(palette.field(), Qt::Key_Down);
        QCOMPARE(palette.results()->currentRow(), 2);
        QTest::keyClick(palette.field(), Qt::Key_Down);
        QCOMPARE(palette.results()->currentRow(), 2);
        QTest::keyClick(palette.field(), Qt::Key_Up);
        QCOMPARE(palette.results()->currentRow(), 1);
        // The arrows move the choice; the text in the field stays as typed.
        QVERIFY(palette.field()->text().isEmpty());
    }

    // The empty optional stands for a setting that was never stored and must behave like true.
    // Turning counting off affects the use count only, not the copying.
    void enterCopiesCountsAsSetAndHides_data()
    {
        QTest::addColumn<std::optional<bool>>("countsSetting");
        QTest::addColumn<qint64>("expectedUses");
        QTest::newRow("counting by default") << std::optional<bool>() << qint64(1);
        QTest::newRow("counting on") << std::optional<bool>(true) << qint64(1);
        QTest::newRow("counting off") << std::optional<bool>(false) << qint64(0);
    }
    void enterCopiesCountsAsSetAndHides()
    {
        QFETCH(std::optional<bool>, countsSetting);
        QFETCH(qint64, expectedUses);
        // Without a value nothing is written, so the palette meets a store that lacks the key and
        // must fall back to its default.
        if (countsSetting) {
            m_shell->services->settings()->put(settings::quickFindCountsUsageKey(),
                                               RecordValue::fromBool(*countsSetting));
        }
        QuickFindPalette palette(*m_shell->services);
        QSignalSpy copied(&palette, &QuickFindPalette::phraseCopied);
        palette.open();
        type(palette.field(), QStringLiteral("заказ"));
        // The typed word matches two phrases with the more used one on row 0, so one Down selects
        // the other. This shows that Enter takes the chosen row and not simply the first.
        QTest::keyClick(palette.field(), Qt::Key_Down);
        QTest::keyClick(palette.field(), Qt::Key_Return);

        const QString chosen = QStringLiteral("Заказ отправлен сегодня");
        QCOMPARE(QGuiApplication::clipboard()->text(), chosen);
        // The chosen phrase starts with no uses, so the count equals what this one copy added. The
        // history must grow by the same number.
        QCOMPARE(stored(chosen).usageCount(), expectedUses);
        QCOMPARE(stored(chosen).usageHistory().size(), expectedUses);
        // The other match is untouched.
        QCOMPARE(stored(QStringLiteral("Спасибо за заказ")).usageCount(), qint64(1));
        QVERIFY(!palette.isVisible());
        QCOMPARE(copied.count(), 1);
        // The second argument of the signal says whether the copy was counted, so it is false when
        // counting is off although the text was copied.
        QCOMPARE(copied.first().at(1).toBool(), expectedUses == 1);
    }

    void escapeHidesWithoutCopying()
    {
        QuickFindPalette palette(*m_shell->services);
        QSignalSpy copied(&palette, &QuickFindPalette::phraseCopied);
        palette.open();
        // The typed word has a match, so there is a phrase that could be copied; leaving the
        // clipboard and the count alone is due to Escape and not to an empty list.
        type(palette.field(), QStringLiteral("спасибо"));
        QTest::keyClick(palette.field(), Qt::Key_Escape);
        QVERIFY(!palette.isVisible());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("было на буфере"));
        QCOMPARE(stored(QStringLiteral("Спасибо за заказ")).usageCount(), qint64(1));
        QCOMPARE(copied.count(), 0);
    }

    void enterOnAnEmptyListDoesNothing()
    {
        QuickFindPalette palette(*m_shell->services);
        palette.open();
        type(palette.field(), QStringLiteral("жираф"));
        QTest::keyClick(palette.field(), Qt::Key_Return);
        // With no row to take, Enter neither copies nor closes, and the user can go on correcting
        // the text.
        QVERIFY(palette.isVisible());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("было на буфере"));
    }

    // Each opening starts afresh, and the list follows a library that changed while the palette was hidden.
    void reopeningStartsWithAnEmptyFieldAndTheCurrentLibrary()
    {
        // The same palette object is opened twice, as only a reused one could carry over old text
        // or an old list.
        QuickFindPalette palette(*m_shell->services);
        palette.open();
        type(palette.field(), QStringLiteral("спасибо"));
        QTest::keyClick(palette.field(), Qt::Key_Escape);
        phrases().addPhrase(QStringLiteral("Новая фраза"), {});
        phrases().incrementUsage(stored(QStringLiteral("Новая фраза")), 200);
        // Two uses put the new phrase ahead of the one with a single use. Finding four phrases
        // then shows that the earlier filter is gone and the addition was noticed.
        phrases().incrementUsage(stored(QStringLiteral("Новая фраза")), 200);
        palette.open();
        QVERIFY(palette.field()->text().isEmpty());
        QCOMPARE(palette.shownPhrases().size(), 4);
        QCOMPARE(palette.shownPhrases().first().text(), QStringLiteral("Новая фраза"));
    }

    void shortcutFollowsTheSettings()
    {
        auto owned = std::make_unique<ScriptedShortcut>();
        // The raw pointer is taken before ownership moves into QuickFind, and is valid only as
        // long as that object lives.
        ScriptedShortcut *shortcut = owned.get();
        shortcut->takenKey = QKeySequence(QStringLiteral("Ctrl+Alt+K"));
        const std::shared_ptr<RecordStore> store = m_shell->services->settings();
        const GlobalShortcutState &state = m_shell->services->quickFindShortcut();
        QuickFind quickFind(*m_shell->services, std::move(owned), nullptr);

        // The constructor asks for the default key at once, so there is nothing to wait for. Later
        // changes come through the settings store and are given time to arrive.
        QCOMPARE(shortcut->keys, QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Alt+Space"))});
        QCOMPARE(state.status(), GlobalShortcutStatus::active);

        store->put(settings::quickFindShortcutKey(), RecordValue::fromString(QStringLiteral("Ctrl+Alt+K")));
        QTRY_COMPARE(shortcut->keys.size(), 2);
        // A key held elsewhere is still asked for; the refusal shows only in the status that the
        // services share.
        QCOMPARE(state.status(), GlobalShortcutStatus::taken);

        store->put(settings::quickFindShortcutEnabledKey(), RecordValue::fromBool(false));
        QTRY_COMPARE(shortcut->keys.size(), 3);
        // Disabling goes through the same call as a change of key, with an empty sequence.
        QVERIFY(shortcut->keys.last().isEmpty());
        QCOMPARE(state.status(), GlobalShortcutStatus::off);

        // A stored text that names no key is no way to turn the shortcut off.
        store->put(settings::quickFindShortcutKey(), RecordValue::fromString(QStringLiteral("Ctrl+Нечто+")));
        // The key is changed while the shortcut is off and only then enabled, so the bad text is
        // met on switching back on.
        store->put(settings::quickFindShortcutEnabledKey(), RecordValue::fromBool(true));
        // ScriptedShortcut never sets this status, so it has to come from the code that reads the
        // setting. The wait is on the status, as the test does not fix how many requests this step
        // makes.
        QTRY_COMPARE(state.status(), GlobalShortcutStatus::unsupportedKey);

        // An unrelated setting asks the desktop for nothing.
        const qsizetype asked = shortcut->keys.size();
        store->put(settings::columnsKey(), RecordValue::fromInt(2));
        // A request that should not happen cannot be waited for, so the loop runs briefly to let a
        // late one show up before the count is compared.
        QTest::qWait(20);
        QCOMPARE(shortcut->keys.size(), asked);
    }

    void pressingTheShortcutOpensThePalette()
    {
        auto owned = std::make_unique<ScriptedShortcut>();
        ScriptedShortcut *shortcut = owned.get();
        QuickFind quickFind(*m_shell->services, std::move(owned), nullptr);
        QVERIFY(!quickFind.palette().isVisible());
        shortcut->press();
        // Checked without waiting: the palette opens within the signal call itself.
        QVERIFY(quickFind.palette().isVisible());
        QCOMPARE(quickFind.palette().shownPhrases().size(), 3);
    }
};

// Creates the application that the widgets and the clipboard need, then runs the slots of the
// class above.
QTEST_MAIN(TestQuickFind)
#include "tst_quick_find.moc"
