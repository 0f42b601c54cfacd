/*
 * Checks the logic behind the phrase editor: the emoji palette, text insertion, length and saving
 * rules, dialog sizes, fixed texts and the editor's state object. The rules are functions of their
 * input and are covered by tables, with text positions and lengths counted in UTF-16 units.
 * PhraseEditorState is built from the offered tags, the chosen tag ids, optional data of a stored
 * phrase and a clock. The tests then change it and check its lists, its result and its signals. It
 * works on copies, which is why a reset or a new tag can be tested without any store.
 */
#include "core/features/phrases/editor/EditedText.h"
#include "core/features/phrases/editor/EmojiPalette.h"
#include "core/features/phrases/editor/PhraseEditorLayout.h"
#include "core/features/phrases/editor/PhraseEditorState.h"
#include "core/features/phrases/editor/PhraseEditorStrings.h"
#include "core/features/phrases/editor/PhraseTextRules.h"
#include "support/FixedClock.h"

#include <QSet>
#include <QSignalSpy>
#include <QSize>
#include <QTest>

using namespace quorvel;

namespace {

// Written as an escape because the joiner is invisible in source text. It links several emoji into
// one displayed sign.
const QString zwj = QStringLiteral("\u200D");

Tag tag(const QString &id, const QString &name)
{
    const QDateTime created(QDate(2024, 1, 5), QTime(9, 0));
    return Tag(id, name, 0xFF3B82F6, created, created);
}

QStringList namesOf(const QList<Tag> &tags)
{
    QStringList names;
    for (const Tag &each : tags) {
        names.append(each.name());
    }
    return names;
}

// Fixes the counts at 4 uses and 9 in total, and leaves only the history and the change time open,
// since those are the parts a stored phrase may lack.
PhraseEditorMeta meta(std::optional<QList<qint64>> history, std::optional<QDateTime> updatedAt)
{
    return PhraseEditorMeta{4, 9, std::move(history), QDateTime(QDate(2024, 2, 1), QTime(8, 30)), updatedAt};
}

} // namespace

class TestPhraseEditorRules : public QObject
{
    Q_OBJECT

    std::shared_ptr<test::FixedClock> m_clock;

private Q_SLOTS:
    // A new clock for each test and data row, so an advance in one test cannot shift the times
    // seen by another.
    void init() { m_clock = std::make_shared<test::FixedClock>(); }

    void paletteKeepsEveryJoinedSequenceWhole()
    {
        const QStringList &entries = EmojiPalette::entries();
        // Counts UTF-16 units, not emoji, so it is far larger than the number of tiles.
        QCOMPARE(EmojiPalette::text().size(), 502);
        QCOMPARE(entries.size(), 233);
        // Joining the tiles must give back the source text, so the split neither loses, adds nor
        // reorders anything.
        QCOMPARE(entries.join(QString()), EmojiPalette::text());
        // Repeated tiles stay: 233 tiles, 227 different emoji.
        QCOMPARE(QSet<QString>(entries.cbegin(), entries.cend()).size(), 227);
        // One of the repeated emoji, found at two positions. Removing duplicates would shift the
        // tiles after it.
        QCOMPARE(entries.at(6), entries.at(212));
        QCOMPARE(entries.at(6), QStringLiteral("❤️"));

        // The hand and its skin tone are separate code points that must stay in one tile.
        QCOMPARE(entries.at(1), QStringLiteral("🙏🏻"));
        const QString runnerRight =
            QStringLiteral("🏃") + zwj + QStringLiteral("♂️") + zwj + QStringLiteral("➡️");
        QVERIFY(entries.contains(runnerRight));
        // The runner, the sign and the arrow are 3 code points, the two joiners make 5, and a
        // variation selector after the sign and after the arrow makes 7. This guards the literal
        // itself against losing an invisible character.
        QCOMPARE(runnerRight.toUcs4().size(), 7);
        const QStringList joined{QStringLiteral("🤦") + zwj + QStringLiteral("♀️"),
                                 QStringLiteral("❤️") + zwj + QStringLiteral("🩹"),
                                 QStringLiteral("😵") + zwj + QStringLiteral("💫"),
                                 QStringLiteral("🍋") + zwj + QStringLiteral("🟩"),
                                 QStringLiteral("❤️") + zwj + QStringLiteral("🔥"),
                                 QStringLiteral("🏃") + zwj + QStringLiteral("♀️") + zwj + QStringLiteral("➡️"),
                                 QStringLiteral("🏃") + zwj + QStringLiteral("➡️")};
        for (const QString &sequence : joined) {
            QVERIFY2(entries.contains(sequence), qPrintable(sequence));
        }
        // No tile is a lone joiner or a lone modifier left over from a broken sequence.
        for (const QString &entry : entries) {
            QVERIFY(!entry.startsWith(zwj) && !entry.endsWith(zwj));
            // U+FE0F only modifies the character before it, so a tile starting with it would mean
            // that the split came too early.
            QVERIFY(!entry.startsWith(QChar(0xFE0F)));
        }
    }

    void insertEmoji_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("emoji");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        const QString heart = QStringLiteral("❤️");                              // 2 units
        const QString smile = QStringLiteral("😊");                                   // 2 units, outside the basic plane
        const QString runner = QStringLiteral("🏃") + zwj + QStringLiteral("➡️"); // 5 units
        // A position of -1 means there is no caret, so the emoji goes to the end and the caret
        // follows it: 3 + 2 = 5.
        QTest::newRow("no caret appends") << QStringLiteral("abc") << -1 << -1 << smile << QStringLiteral("abc😊") << 5;
        QTest::newRow("no caret, empty text") << QStringLiteral("") << -1 << -1 << heart << heart << 2;
        QTest::newRow("caret in the middle") << QStringLiteral("abc") << 1 << 1 << smile << QStringLiteral("a😊bc") << 3;
        // The caret has to move by the whole joined sequence of 5 units, not by one character, or
        // it would land inside the emoji.
        QTest::newRow("caret at start") << QStringLiteral("abc") << 0 << 0 << runner
                                        << QString(runner + QStringLiteral("abc")) << 5;
        // Units 1 to 4, "bcd", are replaced, and the caret stands after the emoji at 1 + 2 = 3.
        QTest::newRow("selection replaced")
            << QStringLiteral("abcdef") << 1 << 4 << smile << QStringLiteral("a😊ef") << 3;
        // A selection dragged from right to left has its start after its end and must give the
        // same result as the row above.
        QTest::newRow("backward selection")
            << QStringLiteral("abcdef") << 4 << 1 << smile << QStringLiteral("a😊ef") << 3;
        QTest::newRow("all selected") << QStringLiteral("abc") << 0 << 3 << heart << heart << 2;
        // Both 9 and 12 lie past the 3 units of text and are pulled back to 3, so this becomes an
        // append.
        QTest::newRow("past the end clamps")
            << QStringLiteral("abc") << 9 << 12 << smile << QStringLiteral("abc😊") << 5;
        // A start without an end counts as a plain caret at the start, so nothing is removed.
        QTest::newRow("no selection end") << QStringLiteral("abc") << 2 << -1 << smile << QStringLiteral("ab😊c") << 4;
    }
    void insertEmoji()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, emoji);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        // The namespace is needed because this test method has the same name and would hide the
        // function.
        const EditedText result = quorvel::insertEmoji(EditedText{text, start, end}, emoji);
        QCOMPARE(result.text, expected);
        // Start and end are equal afterwards: the selection is always collapsed behind the
        // inserted emoji in these rows.
        QCOMPARE(result.selectionStart, caret);
        QCOMPARE(result.selectionEnd, caret);
    }

    void lengthAndSaving_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("length");
        QTest::addColumn<bool>("savable");
        QTest::addColumn<QString>("saved");
        QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("0 (без пробелов и переносов — 0)") << false
                               << QStringLiteral("");
        // Three spaces, two line breaks and a tab make 6 units. None of them counts in the second
        // figure, and a text of blanks cannot be saved.
        QTest::newRow("blank") << QStringLiteral("  \n \t\n") << QStringLiteral("6 (без пробелов и переносов — 0)")
                               << false << QStringLiteral("");
        QTest::newRow("letters, space, line break")
            << QStringLiteral("ab c\n") << QStringLiteral("5 (без пробелов и переносов — 3)") << true
            << QStringLiteral("ab c");
        // The length is that of the text as typed, 6, while the saved text loses its outer blanks.
        QTest::newRow("word between spaces")
            << QStringLiteral("  ок  ") << QStringLiteral("6 (без пробелов и переносов — 2)") << true
            << QStringLiteral("ок");
        QTest::newRow("emoji counts two units")
            << QStringLiteral("😊 x") << QStringLiteral("4 (без пробелов и переносов — 3)") << true
            << QStringLiteral("😊 x");
        // The no-break space and the wide space also count as white space in the second figure,
        // but inside the text they are saved unchanged.
        QTest::newRow("no-break and wide spaces")
            << QStringLiteral("a\u00A0b\u3000c") << QStringLiteral("5 (без пробелов и переносов — 3)") << true
            << QStringLiteral("a\u00A0b\u3000c");
    }
    void lengthAndSaving()
    {
        QFETCH(QString, text);
        QFETCH(QString, length);
        QFETCH(bool, savable);
        QFETCH(QString, saved);
        QCOMPARE(PhraseTextRules::lengthText(text), length);
        QCOMPARE(PhraseTextRules::canSave(text), savable);
        // No tags are offered, yet both ids are chosen. They must come back in the given order,
        // not sorted.
        PhraseEditorState state({}, {QStringLiteral("t2"), QStringLiteral("t1")}, std::nullopt, m_clock);
        const std::optional<PhraseEditorResult> result = state.result(text);
        // canSave and result have to agree: a text that cannot be saved gives no result at all.
        QCOMPARE(result.has_value(), savable);
        if (result) {
            QCOMPARE(result->text, saved);
            QCOMPARE(result->tagIds, QStringList({QStringLiteral("t2"), QStringLiteral("t1")}));
        }
    }

    // The widths fit the window width minus 100, held between 360 and 880: 700 gives 600, 300
    // would give 200 and is raised to 360, and 2560 would give 2460 and is cut to 880. The body
    // height stays between 380 and 960.
    void sizeRules_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("stacked");
        QTest::addColumn<int>("bodyHeight");
        QTest::newRow("smallest window") << QSize(700, 480) << 600 << true << 380;
        QTest::newRow("narrower than the minimum") << QSize(300, 300) << 360 << true << 380;
        // This row and the next sit on either side of the switch: a dialog 719 wide is stacked,
        // one 720 wide is not.
        QTest::newRow("last stacked width") << QSize(819, 700) << 719 << true << 540;
        QTest::newRow("first side-by-side width") << QSize(820, 700) << 720 << false << 540;
        QTest::newRow("largest") << QSize(2560, 1440) << 880 << false << 960;
    }
    void sizeRules()
    {
        QFETCH(QSize, window);
        QFETCH(int, width);
        QFETCH(bool, stacked);
        QFETCH(int, bodyHeight);
        QCOMPARE(PhraseEditorLayout::dialogWidth(window.width()), width);
        // Takes the width of the dialog, not that of the window. Passing the window's 819 here
        // would give the wrong layout.
        QCOMPARE(PhraseEditorLayout::isStacked(width), stacked);
        QCOMPARE(PhraseEditorLayout::editBodyHeight(window.height()), bodyHeight);
    }

    void fixedTexts()
    {
        QCOMPARE(PhraseEditorStrings::historyRecord(12), QStringLiteral("Запись #12"));
        // The 59 seconds are dropped, not rounded up to the next minute.
        QCOMPARE(PhraseEditorStrings::dateTime(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 59))),
                 QStringLiteral("07.03.2024 09:05"));
    }

    void selectionKeepsTheOrderOfEntry()
    {
        const QList<Tag> tags{tag(QStringLiteral("a"), QStringLiteral("A")),
                              tag(QStringLiteral("b"), QStringLiteral("B")),
                              tag(QStringLiteral("c"), QStringLiteral("C"))};
        // "gone" has no chip (its tag is not offered) and is handed back as it came.
        PhraseEditorState state(tags, {QStringLiteral("c"), QStringLiteral("gone"), QStringLiteral("c")}, std::nullopt,
                                m_clock);
        // The spy is attached after construction, so it counts only the calls below.
        QSignalSpy changed(&state, &PhraseEditorState::selectionChanged);
        state.setTagSelected(QStringLiteral("a"), true);
        state.setTagSelected(QStringLiteral("b"), true);
        // The id "c" was handed in twice, and a single deselection must leave no copy of it
        // behind.
        state.setTagSelected(QStringLiteral("c"), false);
        // Selecting it again puts it at the end, not back in its old place, so the list becomes
        // gone, a, b, c.
        state.setTagSelected(QStringLiteral("c"), true);
        state.setTagSelected(QStringLiteral("a"), true); // already selected: no change
        QCOMPARE(changed.count(), 4);
        QCOMPARE(state.selectedTagIds(),
                 QStringList({QStringLiteral("gone"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        QCOMPARE(state.result(QStringLiteral("x"))->tagIds, state.selectedTagIds());
    }

    // Names are ordered by character code and not by the rules of a language, so "Z" comes before
    // "a", and Latin letters come before Cyrillic ones.
    void createdTagJoinsInNameOrderSelected_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("created");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("between") << QStringList{QStringLiteral("A"), QStringLiteral("c")} << QStringLiteral("b")
                                 << QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")};
        QTest::newRow("capitals first") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QStringLiteral("Z")
                                        << QStringList{QStringLiteral("Z"), QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("into an empty list")
            << QStringList{} << QStringLiteral("Работа") << QStringList{QStringLiteral("Работа")};
        QTest::newRow("latin before cyrillic") << QStringList{QStringLiteral("дом")} << QStringLiteral("work")
                                               << QStringList{QStringLiteral("work"), QStringLiteral("дом")};
    }
    void createdTagJoinsInNameOrderSelected()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, created);
        QFETCH(QStringList, after);
        QList<Tag> tags;
        for (const QString &name : before) {
            tags.append(tag(QStringLiteral("id-") + name, name));
        }
        // No offered tag has the id "id-x", so the selection starts with an id that has no chip
        // and must keep it in front.
        PhraseEditorState state(tags, {QStringLiteral("id-x")}, std::nullopt, m_clock);
        QSignalSpy tagsChanged(&state, &PhraseEditorState::tagsChanged);
        state.addCreatedTag(tag(QStringLiteral("new"), created));
        QCOMPARE(tagsChanged.count(), 1);
        QCOMPARE(namesOf(state.tags()), after);
        // The two lists follow different orders: the new tag is placed by name among the tags, but
        // its id goes to the end of the selection.
        QCOMPARE(state.selectedTagIds(), QStringList({QStringLiteral("id-x"), QStringLiteral("new")}));
    }

    // Adding a tag whose id is already offered must not create a second entry. The new name takes
    // over, and the tag becomes selected just like a new one.
    void createdTagWithAKnownIdReplacesIt()
    {
        PhraseEditorState state({tag(QStringLiteral("t"), QStringLiteral("old"))}, {}, std::nullopt, m_clock);
        state.addCreatedTag(tag(QStringLiteral("t"), QStringLiteral("new")));
        QCOMPARE(namesOf(state.tags()), QStringList({QStringLiteral("new")}));
        QCOMPARE(state.selectedTagIds(), QStringList({QStringLiteral("t")}));
    }

    void copiesOfTheStoredPhrase_data()
    {
        QTest::addColumn<bool>("withMeta");
        QTest::addColumn<bool>("withHistory");
        QTest::addColumn<bool>("withUpdatedAt");
        QTest::newRow("new phrase") << false << false << false;
        QTest::newRow("stored, no history") << true << false << true;
        QTest::newRow("stored, never updated") << true << true << false;
        QTest::newRow("stored, complete") << true << true << true;
    }
    void copiesOfTheStoredPhrase()
    {
        QFETCH(bool, withMeta);
        QFETCH(bool, withHistory);
        QFETCH(bool, withUpdatedAt);
        const QDateTime updated(QDate(2024, 2, 3), QTime(7, 15));
        const QList<qint64> history{1000, 2000};
        std::optional<PhraseEditorMeta> given;
        if (withMeta) {
            // The lists are wrapped explicitly because both branches of the conditional need a
            // common type, and std::nullopt alone has none with a bare list.
            given = meta(withHistory ? std::optional(history) : std::nullopt,
                         withUpdatedAt ? std::optional(updated) : std::nullopt);
        }
        // Read before the state is built. The clock stands still, so this equals the time that the
        // state sees when it is opened.
        const QDateTime opened = m_clock->nowLocal();
        PhraseEditorState state({}, {}, given, m_clock);
        QCOMPARE(state.isEditMode(), withMeta);
        QCOMPARE(state.usageCount(), withMeta ? 4 : 0);
        QCOMPARE(state.totalUsageCount(), withMeta ? 9 : 0);
        // A missing history is shown as an empty list, the same as for a new phrase.
        QCOMPARE(state.history(), withHistory ? history : QList<qint64>());
        // Without a stored change time the state falls back to the moment the editor was opened,
        // for a new phrase and for a stored one alike.
        QCOMPARE(state.shownUpdatedAt(), withUpdatedAt ? updated : opened);
        QCOMPARE(state.range(), PhraseUsageRange::allTime);
    }

    void resetZeroesTheCopiesAndStampsNow()
    {
        // The single use lies one second back, so it falls inside the 7-day window and the zero
        // after the reset means something.
        PhraseEditorState state({}, {}, meta(QList<qint64>{m_clock->nowMilliseconds() - 1000}, std::nullopt), m_clock);
        QCOMPARE(state.countInDays(7), 1);
        // Separates the time of opening from the time of the reset, as otherwise the last check
        // could not tell the two stamps apart.
        m_clock->advance(90'000'000);
        QSignalSpy changed(&state, &PhraseEditorState::statisticsChanged);
        state.applyReset();
        // The counts, the history and the date change together under one signal, so listeners need
        // to refresh only once.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(state.usageCount(), 0);
        QCOMPARE(state.totalUsageCount(), 0);
        QVERIFY(state.history().isEmpty());
        QCOMPARE(state.countInDays(7), 0);
        QCOMPARE(state.countInDays(30), 0);
        // The series must follow the cleared history too, not keep points worked out before the
        // reset.
        QVERIFY(!state.usageSeries().hasUses());
        QCOMPARE(state.shownUpdatedAt(), m_clock->nowLocal());
    }
};

QTEST_GUILESS_MAIN(TestPhraseEditorRules)
#include "tst_phrase_editor_rules.moc"
