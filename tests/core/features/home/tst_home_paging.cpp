/*
 * Checks how many cards the home list builds and when its scroll-to-top button shows. The paging
 * tests drive one HomePaging through resolveVisibleCount, which sets the count for a list key and
 * length, and growNearEnd, which extends it as the user scrolls. The count, key and length stay in
 * that object between calls, so the order of calls within a test matters. The button tests do the
 * same with ScrollTopState, where a return value of true means that something changed.
 */
#include "core/features/home/HomePaging.h"
#include "core/features/home/ScrollTopState.h"

#include <QTest>

using namespace quorvel;

namespace {

QSet<QString> ids(std::initializer_list<const char *> values)
{
    QSet<QString> set;
    for (const char *value : values) {
        set.insert(QString::fromUtf8(value));
    }
    return set;
}

} // namespace

// QTest runs the private slots as tests and feeds a slot from the one with the same name plus
// "_data". The column names there must match the QFETCH names, and the values must have exactly
// the column's type, hence the qsizetype casts.
class TestHomePaging : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listKeys_data()
    {
        QTest::addColumn<QSet<QString>>("selection");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("phraseKey");
        QTest::addColumn<QString>("imageKey");
        QTest::newRow("nothing") << QSet<QString>() << QString() << QStringLiteral("phrases:::")
                                 << QStringLiteral("images:::");
        // A QSet has no fixed order, so the key must sort the ids. By code unit "B" (0x42) comes
        // before "_" (0x5F), which comes before "a" (0x61).
        QTest::newRow("ids sorted by code unit, marker included")
            << ids({"b", "__untagged__", "B", "a"}) << QString::fromUtf8("кот")
            << QString::fromUtf8("phrases:B|__untagged__|a|b::кот")
            << QString::fromUtf8("images:B|__untagged__|a|b::кот");
    }
    void listKeys()
    {
        QFETCH(QSet<QString>, selection);
        QFETCH(QString, query);
        QFETCH(QString, phraseKey);
        QFETCH(QString, imageKey);
        QCOMPARE(HomePaging::phraseListKey(selection, query), phraseKey);
        QCOMPARE(HomePaging::imageListKey(selection, query), imageKey);
    }

    void scrollingBuildsOnePageAtATime()
    {
        HomePaging paging;
        const QString key = HomePaging::phraseListKey({}, {});
        const HomePaging::Resolution first = paging.resolveVisibleCount(key, 300);
        QCOMPARE(first.visibleCount, 120);
        QVERIFY(first.keyChanged);

        // The limit is inclusive: 801 from the end is still too far, 800 adds a page.
        QVERIFY(!paging.growNearEnd(801));
        QCOMPARE(paging.visibleCount(), 120);
        QVERIFY(paging.growNearEnd(800));
        QCOMPARE(paging.visibleCount(), 240);
        // The rebuild that follows keeps the grown count.
        const HomePaging::Resolution again = paging.resolveVisibleCount(key, 300);
        QCOMPARE(again.visibleCount, 240);
        QVERIFY(!again.keyChanged);
        // The second page would reach 360, but growth stops at the list length of 300. After that
        // growNearEnd returns false, as there is nothing left to add.
        QVERIFY(paging.growNearEnd(0));
        QCOMPARE(paging.visibleCount(), 300);
        QVERIFY(!paging.growNearEnd(0));
        QCOMPARE(paging.visibleCount(), 300);
    }

    void listChanges_data()
    {
        QTest::addColumn<qsizetype>("before");
        QTest::addColumn<int>("pagesGrown");
        QTest::addColumn<qsizetype>("after");
        QTest::addColumn<qsizetype>("visible");
        QTest::newRow("all 50 visible, one added shows at once")
            << qsizetype(50) << 0 << qsizetype(51) << qsizetype(51);
        QTest::newRow("120 of 300 visible, one added waits") << qsizetype(300) << 0 << qsizetype(301) << qsizetype(120);
        // A list whose cards are all visible stays fully visible when it grows, even past a page
        // boundary: 120 of 120 becomes 121, not 120.
        QTest::newRow("exactly one full page, one added") << qsizetype(120) << 0 << qsizetype(121) << qsizetype(121);
        QTest::newRow("grown to the end, many added") << qsizetype(300) << 2 << qsizetype(500) << qsizetype(500);
        QTest::newRow("shrinking caps the count") << qsizetype(300) << 1 << qsizetype(100) << qsizetype(100);
        QTest::newRow("emptied") << qsizetype(300) << 0 << qsizetype(0) << qsizetype(0);
        // An empty list must not count as "all visible", or these 200 cards would all be built at
        // once instead of the first 120.
        QTest::newRow("first cards of an empty list") << qsizetype(0) << 0 << qsizetype(200) << qsizetype(120);
    }
    void listChanges()
    {
        QFETCH(qsizetype, before);
        QFETCH(int, pagesGrown);
        QFETCH(qsizetype, after);
        QFETCH(qsizetype, visible);
        HomePaging paging;
        const QString key = QStringLiteral("phrases:::");
        paging.resolveVisibleCount(key, before);
        // Each step must really grow the list, so a row may ask only for pages that exist: with
        // 300 cards, two steps go 120, 240, 300 and a third would fail here.
        for (int i = 0; i < pagesGrown; ++i) {
            QVERIFY(paging.growNearEnd(0));
        }
        const HomePaging::Resolution resolution = paging.resolveVisibleCount(key, after);
        QCOMPARE(resolution.visibleCount, visible);
        QVERIFY(!resolution.keyChanged);
        QCOMPARE(paging.lastListLength(), after);
    }

    void newKeyStartsOver()
    {
        HomePaging paging;
        paging.resolveVisibleCount(QStringLiteral("phrases:::"), 300);
        paging.growNearEnd(0);
        QCOMPARE(paging.visibleCount(), 240);

        // With the old key 240 of 280 cards would stay visible; the new key alone brings the count
        // back to 120.
        const HomePaging::Resolution typed = paging.resolveVisibleCount(QStringLiteral("phrases:::к"), 280);
        QVERIFY(typed.keyChanged);
        QCOMPARE(typed.visibleCount, 120);
        QCOMPARE(paging.listKey(), QStringLiteral("phrases:::к"));

        // Back to the first key: another change of list, another first page.
        const HomePaging::Resolution back = paging.resolveVisibleCount(QStringLiteral("phrases:::"), 300);
        QVERIFY(back.keyChanged);
        QCOMPARE(back.visibleCount, 120);
    }

    void scrollToTopThresholds_data()
    {
        QTest::addColumn<bool>("imageGrid");
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("shown");
        QTest::newRow("phrases at the threshold") << false << 420.0 << false;
        QTest::newRow("phrases past it") << false << 420.5 << true;
        QTest::newRow("images at the threshold") << true << 160.0 << false;
        QTest::newRow("images past it") << true << 161.0 << true;
        // 200 lies between the two limits (160 and 420), so this row fails if the phrase list is
        // given the image threshold.
        QTest::newRow("phrases at the image threshold") << false << 200.0 << false;
    }
    void scrollToTopThresholds()
    {
        QFETCH(bool, imageGrid);
        QFETCH(double, offset);
        QFETCH(bool, shown);
        ScrollTopState state;
        // The state starts hidden, so on the first call "changed" and "shown" are the same value.
        QCOMPARE(state.updateVisibility(offset, ScrollTopState::thresholdFor(imageGrid)), shown);
        QCOMPARE(state.showScrollToTop(), shown);
        // Only a change asks for a new frame.
        QVERIFY(!state.updateVisibility(offset, ScrollTopState::thresholdFor(imageGrid)));
    }

    void resetRunsOnceAndForgetsTheGrid()
    {
        ScrollTopState state;
        state.rememberScrolledGrid(HomeViewMode::phrases);
        state.updateVisibility(1000, ScrollTopState::phraseGridThreshold);

        QVERIFY(state.scheduleReset());
        // A second request while one is pending returns false, so only one reset gets queued.
        // runReset clears the pending mark, which lets line after line of later scrolling schedule
        // again.
        QVERIFY(!state.scheduleReset());
        QVERIFY(state.resetScheduled());
        QVERIFY(state.runReset());
        QVERIFY(!state.resetScheduled());
        QVERIFY(!state.showScrollToTop());
        QCOMPARE(state.scrolledGrid(), std::nullopt);

        // Nothing shown and nothing remembered: the reset changes nothing and asks for no frame.
        QVERIFY(state.scheduleReset());
        QVERIFY(!state.runReset());
    }
};

QTEST_GUILESS_MAIN(TestHomePaging)
#include "tst_home_paging.moc"
