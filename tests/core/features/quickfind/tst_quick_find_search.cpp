#include "core/features/quickfind/QuickFindOrder.h"
#include "core/features/quickfind/QuickFindSearch.h"

#include <QTest>

using namespace quorvel;

namespace {

// A phrase with `uses` counted uses, the last of them at `lastUse` (no history when 0).
Phrase phrase(const char *id, const char *text, qint64 uses = 0, qint64 lastUse = 0)
{
    QList<qint64> history;
    if (lastUse > 0) {
        history = {lastUse - 1000, lastUse};
    }
    const QDateTime created = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
    return Phrase(QString::fromUtf8(id), QString::fromUtf8(text), uses, uses, history, {}, created, created);
}

SharedList<Phrase> library(QList<Phrase> phrases)
{
    return std::make_shared<const QList<Phrase>>(std::move(phrases));
}

// "c a b" as a list of ids.
QStringList ids(const char *spaceSeparated)
{
    return QString::fromUtf8(spaceSeparated).split(u' ', Qt::SkipEmptyParts);
}

QStringList idsOf(const QList<Phrase> &phrases)
{
    QStringList ids;
    for (const Phrase &p : phrases) {
        ids.append(p.id());
    }
    return ids;
}

} // namespace

// The palette lists what the main screen's search would keep for the same text, the most used first, then the one
// used last, and never more than a handful.
class TestQuickFindSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matchesByTheSearchRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        // Library: a «Привет, мир» (2 uses), b «Ёжик в тумане», c «Спасибо за покупку» (5 uses), d «прИвет всем».
        QTest::newRow("empty lists the most used first") << QString() << ids("c a b d");
        QTest::newRow("separators only count as empty") << QStringLiteral("!!!") << ids("c a b d");
        QTest::newRow("case and ё fold") << QStringLiteral("ЕЖИК") << ids("b");
        QTest::newRow("a typo within the allowed distance") << QStringLiteral("превет") << ids("a d");
        QTest::newRow("words in any order") << QStringLiteral("мир привет") << ids("a");
        QTest::newRow("every word must match") << QStringLiteral("привет тумане") << ids("");
        QTest::newRow("two letters match by containment only") << QStringLiteral("пв") << ids("");
    }
    void matchesByTheSearchRule()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        QuickFindSearch search;
        const auto phrases = library({phrase("a", "Привет, мир", 2, 5000), phrase("b", "Ёжик в тумане"),
                                      phrase("c", "Спасибо за покупку", 5, 1000), phrase("d", "прИвет всем")});
        QCOMPARE(idsOf(search.find(phrases, typed)), expected);
    }

    void orderPutsUsesFirstThenTheLastUse_data()
    {
        QTest::addColumn<QList<Phrase>>("phrases");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("more uses first") << QList<Phrase>{phrase("a", "x", 1, 9000), phrase("b", "x", 3, 1000)}
                                         << ids("b a");
        QTest::newRow("equal uses: the one used last first")
            << QList<Phrase>{phrase("a", "x", 2, 1000), phrase("b", "x", 2, 9000)} << ids("b a");
        QTest::newRow("never used keep the library's order")
            << QList<Phrase>{phrase("a", "x"), phrase("b", "x"), phrase("c", "x")} << ids("a b c");
        QTest::newRow("a used phrase before unused ones")
            << QList<Phrase>{phrase("a", "x"), phrase("b", "x"), phrase("c", "x", 1, 10)} << ids("c a b");
    }
    void orderPutsUsesFirstThenTheLastUse()
    {
        QFETCH(QList<Phrase>, phrases);
        QFETCH(QStringList, expected);
        QCOMPARE(idsOf(topQuickFindResults(phrases, 10)), expected);
    }

    void listsAtMostAHandful()
    {
        QList<Phrase> many;
        for (int i = 0; i < 40; ++i) {
            // Uses rise with the position, so the last ones are the best.
            many.append(Phrase(QString::number(i), QStringLiteral("фраза номер ") + QString::number(i), i, i,
                               {1000 + i}, {}, QDateTime::fromMSecsSinceEpoch(1000),
                               QDateTime::fromMSecsSinceEpoch(1000)));
        }
        QuickFindSearch search;
        const QList<Phrase> found = search.find(library(many), QStringLiteral("фраза"));
        QCOMPARE(found.size(), QuickFindSearch::maxResults);
        QCOMPARE(found.first().id(), QStringLiteral("39"));
        QCOMPARE(found.last().id(), QString::number(40 - QuickFindSearch::maxResults));
        QVERIFY(topQuickFindResults(many, 0).isEmpty());
    }

    // A new list from the library (an edit, a counted use) is searched as it is now, not as it was memoised.
    void followsANewListOfTheLibrary()
    {
        QuickFindSearch search;
        QCOMPARE(idsOf(search.find(library({phrase("a", "кот"), phrase("b", "собака")}), QStringLiteral("кот"))),
                 ids("a"));
        const auto edited = library({phrase("a", "попугай"), phrase("b", "собака и кот", 1, 10)});
        QCOMPARE(idsOf(search.find(edited, QStringLiteral("кот"))), ids("b"));
        QCOMPARE(idsOf(search.find(edited, QString())), ids("b a"));
        QVERIFY(search.find(nullptr, QStringLiteral("кот")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestQuickFindSearch)
#include "tst_quick_find_search.moc"
