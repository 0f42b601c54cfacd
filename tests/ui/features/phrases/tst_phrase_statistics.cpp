/*
 * Drives the phrase editor's statistics with simulated clicks and checks what the user would see
 * afterwards. Each test builds a request with known counters and use times through stored(), opens
 * it in its own PhraseEditorFixture, and then reads labels, chart data, dialogs and editor state.
 * Expected values rest on nowMs() agreeing with the fixture's clock, because both the recent-use
 * counters and the chart buckets are relative to the present. Dialogs and resets finish through
 * the event loop, so those steps wait for a condition before the results are compared.
 */
#include "PhraseEditorFixture.h"
#include "core/common/Errors.h"
#include "core/features/phrases/editor/PhraseEditorState.h"
#include "ui/features/phrases/presentation/editor/PhraseMetaSection.h"
#include "ui/features/phrases/presentation/statistics/PhraseEditorStatsSection.h"
#include "ui/features/phrases/presentation/statistics/PhraseUsageChart.h"
#include "ui/features/phrases/presentation/statistics/UsageCounters.h"
#include "ui/features/phrases/presentation/statistics/UsageHistoryDelegate.h"
#include "ui/features/phrases/presentation/statistics/UsageHistoryDialog.h"
#include "ui/features/phrases/presentation/statistics/UsageRangeSelector.h"
#include "ui/theme/BundledFonts.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>

using namespace quorvel;
using namespace quorvel::ui;
using test::PhraseEditorFixture;

// Lets Qt's metatype system carry the enum, which addColumn and QFETCH rely on for the range
// column. The macro specialises a Qt template, so it has to stay outside the namespaces.
Q_DECLARE_METATYPE(quorvel::PhraseUsageRange)

namespace {

// The 64-bit type matters: a year, 365 * 24 * hourMs, is 31,536,000,000 and would overflow a
// 32-bit int.
constexpr qint64 hourMs = 3'600'000;

// The fixture's present moment: 18 March 2025, 14:35.
qint64 nowMs()
{
    // Built in local time, like the other dates here, so the texts compared below do not depend on
    // the machine's time zone.
    return QDateTime(QDate(2025, 3, 18), QTime(14, 35)).toMSecsSinceEpoch();
}

// The first two counters come straight from the 3 and 7 given here, whatever the length of the
// history; the other two are worked out from the history. Without a resets pointer the request
// keeps its default reset callback.
PhraseEditorRequest stored(QList<qint64> history, int *resets = nullptr)
{
    PhraseEditorRequest request;
    request.title = QStringLiteral("Редактировать фразу");
    request.initialText = QStringLiteral("Добрый день");
    request.meta = PhraseEditorMeta{3, 7, std::move(history), QDateTime(QDate(2024, 2, 1), QTime(8, 30)),
                                    QDateTime(QDate(2025, 1, 2), QTime(10, 0))};
    if (resets != nullptr) {
        // The lambda keeps the caller's pointer, so the counted variable has to outlive any reset
        // the editor may start. Returning true reports that the reset succeeded.
        request.onResetTotalUsage = [resets]() -> QCoro::Task<bool> {
            ++*resets;
            co_return true;
        };
    }
    return request;
}

// The texts keep the order of valueLabels(), and the tests compare by position: the two stored
// numbers first, then uses in the last 7 and the last 30 days.
QStringList counterTexts(const UsageCounters *counters)
{
    QStringList texts;
    for (const QLabel *value : counters->valueLabels()) {
        texts.append(value->text());
    }
    return texts;
}

void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

} // namespace

class TestPhraseStatistics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this once before the first test, so text is laid out with the same fonts
    // throughout the run.
    void initTestCase() { loadBundledFonts(); }

    void blockShowsTheCopiesOfTheStoredPhrase()
    {
        PhraseEditorFixture fixture;
        // Two uses today, one five days ago, one twenty days ago, one a year ago.
        const QList<qint64> history{nowMs() - 365 * 24 * hourMs, nowMs() - 20 * 24 * hourMs, nowMs() - 5 * 24 * hourMs,
                                    nowMs() - 2 * hourMs, nowMs() - hourMs};
        PhraseEditorContent *editor = fixture.open(stored(history));
        // QVERIFY leaves the test function on failure, so the lines below never dereference a null
        // editor.
        QVERIFY(editor != nullptr);
        PhraseEditorStatsSection *stats = editor->statsSection();
        // The third counter takes the uses of one hour, two hours and five days ago, giving 3. The
        // fourth adds the one from twenty days ago, giving 4. The use a year ago counts in
        // neither.
        QCOMPARE(counterTexts(stats->counters()),
                 QStringList({QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("4")}));
        QCOMPARE(stats->rangeSelector()->range(), PhraseUsageRange::allTime);
        QCOMPARE(stats->chart()->height(), PhraseEditorStatsSection::chartHeight);
        QCOMPARE(stats->chart()->series().counts.size(), 12);
        QVERIFY(!stats->chart()->isEmpty());
        // The last of the twelve buckets holds today's two uses and the one on 13 March. The use
        // twenty days ago falls on 26 February and belongs to an earlier bucket.
        QCOMPARE(stats->chart()->series().counts.last(), 3);
    }

    // QtTest pairs this with the function of the same name without _data and runs that function
    // once per row. The bucket counts are one per day for month and week, and one per hour for
    // day.
    void choosingARangeRedrawsTheChart_data()
    {
        QTest::addColumn<PhraseUsageRange>("range");
        QTest::addColumn<int>("buckets");
        QTest::addColumn<bool>("empty");
        QTest::newRow("month") << PhraseUsageRange::month << 30 << false;
        QTest::newRow("week") << PhraseUsageRange::week << 7 << true;
        QTest::newRow("day") << PhraseUsageRange::day << 24 << true;
    }
    void choosingARangeRedrawsTheChart()
    {
        QFETCH(PhraseUsageRange, range);
        QFETCH(int, buckets);
        QFETCH(bool, empty);
        PhraseEditorFixture fixture;
        // One use ten days ago: in the month's window, before the week's and the day's.
        PhraseEditorContent *editor = fixture.open(stored({nowMs() - 10 * 24 * hourMs}));
        QVERIFY(editor != nullptr);
        PhraseEditorStatsSection *stats = editor->statsSection();
        // The editor opens on the all-time range, which includes the use. An empty chart later on
        // can therefore only result from the click.
        QVERIFY(!stats->chart()->isEmpty());
        click(stats->rangeSelector()->button(range));
        // One click has to reach three places: the editor state, the selector's own selection and
        // the chart's series.
        QCOMPARE(editor->state().range(), range);
        QCOMPARE(stats->rangeSelector()->range(), range);
        QCOMPARE(stats->chart()->series().counts.size(), buckets);
        QCOMPARE(stats->chart()->isEmpty(), empty);
        // Only the month row gets here. The animation check comes before anything that runs the
        // event loop, since a running loop could let the animation end first.
        if (!empty) {
            // The new curve rises over the animation and settles on the counts.
            QVERIFY(stats->chart()->isAnimating());
            QTRY_VERIFY(!stats->chart()->isAnimating());
            const QList<int> &counts = stats->chart()->series().counts;
            QCOMPARE(stats->chart()->shownValues(), QList<double>(counts.cbegin(), counts.cend()));
        }
    }

    void chartDrawsGridLinesAtThirds()
    {
        // A single use today: the maximum is 1 and the grid lies at 0, 1/3, 2/3 and 1.
        PhraseEditorFixture fixture;
        PhraseEditorContent *editor = fixture.open(stored({nowMs() - hourMs}));
        QVERIFY(editor != nullptr);
        PhraseUsageChart *chart = editor->statsSection()->chart();
        // The chart has no usable size until the window is shown and laid out. The minimum width
        // also keeps the sampled column inside the plot.
        QTRY_VERIFY(chart->isVisible() && chart->width() > 100);
        const QImage image = chart->grab().toImage();
        const QRectF plot = chart->plotRect();
        const qreal dpr = image.devicePixelRatio();
        // Plot coordinates are logical while the grabbed image is in device pixels, hence the
        // factor. Near the left edge the all-time buckets are zero, so the curve stays out of the
        // gaps sampled below.
        const int x = int((plot.left() + 10) * dpr);
        // Between two grid lines there is only the background.
        const QColor background = image.pixelColor(x, int((plot.bottom() - plot.height() / 6) * dpr));
        QCOMPARE(image.pixelColor(x, int((plot.bottom() - plot.height() / 2) * dpr)), background);
        for (int third = 0; third <= 3; ++third) {
            // Adding 0.5 aims at the middle of a one-pixel line. With a bottom of 200 and a height
            // of 120, third 1 gives 160.5, which is image row 160 at a ratio of 1 and row 321 at a
            // ratio of 2.
            const qreal y = qRound(plot.bottom() - plot.height() * third / 3.0) + 0.5;
            QVERIFY2(image.pixelColor(x, int(y * dpr)) != background, qPrintable(QString::number(third)));
        }
    }

    void emptyHistoryShowsNoData()
    {
        PhraseEditorFixture fixture;
        PhraseEditorContent *editor = fixture.open(stored({}));
        QVERIFY(editor != nullptr);
        PhraseEditorStatsSection *stats = editor->statsSection();
        for (const PhraseUsageRange range : phraseUsageRanges()) {
            click(stats->rangeSelector()->button(range));
            QVERIFY(stats->chart()->isEmpty());
        }
        // The first two counters are skipped because they still show the stored 3 and 7; an empty
        // history only brings the derived ones to zero.
        QCOMPARE(counterTexts(stats->counters()).mid(2), QStringList({QStringLiteral("0"), QStringLiteral("0")}));

        click(editor->metaSection()->historyButton());
        auto *history = fixture.waitFor<UsageHistoryDialog>();
        // With nothing to show, the dialog has no list at all and puts a label in its place.
        QVERIFY(history->list() == nullptr);
        QCOMPARE(history->findChild<QLabel *>(QStringLiteral("usageHistoryEmpty"))->text(),
                 QStringLiteral("История пуста."));
    }

    void historyIsNumberedNewestFirst()
    {
        // The window height is fixed because the height of the history list is derived from it.
        PhraseEditorFixture fixture(QSize(1200, 700));
        const qint64 oldest = QDateTime(QDate(2025, 3, 1), QTime(9, 15)).toMSecsSinceEpoch();
        const qint64 middle = QDateTime(QDate(2025, 3, 10), QTime(18, 40)).toMSecsSinceEpoch();
        const qint64 newest = QDateTime(QDate(2025, 3, 18), QTime(12, 5)).toMSecsSinceEpoch();
        // The times are passed out of order on purpose, so the order checked below has to come
        // from sorting and not from the input.
        PhraseEditorContent *editor = fixture.open(stored({oldest, newest, middle}));
        QVERIFY(editor != nullptr);
        click(editor->metaSection()->historyButton());
        auto *dialog = fixture.waitFor<UsageHistoryDialog>();
        QListView *list = dialog->list();
        QVERIFY(list != nullptr);
        QCOMPARE(list->width(), UsageHistoryDialog::contentWidth);
        QCOMPARE(list->height(), 480); // 700 - 220
        const QAbstractItemModel *model = list->model();
        QCOMPARE(model->rowCount(), 3);
        const QStringList titles{QStringLiteral("18.03.2025 12:05"), QStringLiteral("10.03.2025 18:40"),
                                 QStringLiteral("01.03.2025 09:15")};
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(model->index(row, 0).data().toString(), titles.at(row));
            // Numbers count up from the oldest use while rows run from the newest, so row 0 is
            // number 3 and row 2 is number 1.
            QCOMPARE(model->index(row, 0).data(UsageHistoryDelegate::subtitleRole).toString(),
                     QStringLiteral("Запись #") + QString::number(3 - row));
        }
        // The click is retried until the fixture reports success, and the next line waits until
        // the dialog object is gone, not merely hidden.
        QTRY_VERIFY(fixture.click(QStringLiteral("usageHistoryClose")));
        QTRY_VERIFY(fixture.window.findChild<UsageHistoryDialog *>() == nullptr);
        // The history dialog changes nothing; the editor is still open.
        QVERIFY(!fixture.closed);
        QCOMPARE(editor->state().history().size(), 3);
    }

    // The height is the window's less 220, kept between 240 and 520. A window of 400 would give
    // 180 and is raised to 240; one of 1000 would give 780 and is cut to 520.
    void historyHeightRule_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("height");
        QTest::newRow("low window") << 400 << 240;
        QTest::newRow("middle") << 700 << 480;
        QTest::newRow("tall window") << 1000 << 520;
    }
    void historyHeightRule()
    {
        QFETCH(int, window);
        QFETCH(int, height);
        QCOMPARE(UsageHistoryDialog::contentHeight(window), height);
    }

    // Each answer is the object name of a button in the confirmation. Only the confirming one may
    // run the reset; cancelling and closing must have the same effect as each other.
    void resetAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("resets");
        QTest::newRow("Сбросить") << QStringLiteral("resetStatisticsConfirm") << true;
        QTest::newRow("Отмена") << QStringLiteral("resetStatisticsCancel") << false;
        QTest::newRow("close button") << QStringLiteral("resetStatisticsClose") << false;
    }
    void resetAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(bool, resets);
        PhraseEditorFixture fixture;
        int calls = 0;
        PhraseEditorContent *editor = fixture.open(stored({nowMs() - hourMs, nowMs() - 2 * hourMs}, &calls));
        QVERIFY(editor != nullptr);
        PhraseEditorStatsSection *stats = editor->statsSection();
        PhraseMetaSection *meta = editor->metaSection();
        const QStringList before = counterTexts(stats->counters());
        QCOMPARE(before,
                 QStringList({QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("2")}));
        QCOMPARE(meta->updatedValue()->text(), QStringLiteral("02.01.2025 10:00"));
        // The clock advances in microseconds, so this is 60 seconds and moves 14:35 to 14:36, the
        // time a successful reset must show.
        fixture.clock->advance(60'000'000); // the reset happens a minute later

        // A disabled button would swallow the click, and the wait for the confirmation would then
        // fail with a less telling message.
        QVERIFY(meta->resetButton()->isEnabled());
        click(meta->resetButton());
        fixture.waitFor<QWidget>(QStringLiteral("resetStatisticsConfirmation"));
        QTRY_VERIFY(fixture.click(answer));
        QTRY_VERIFY(fixture.window.findChild<QWidget *>(QStringLiteral("resetStatisticsConfirmation")) == nullptr);
        // Gives the event loop time to finish a reset that is still under way, and, in the rows
        // without one, to expose an unwanted late call.
        QTest::qWait(20);

        QCOMPARE(calls, resets ? 1 : 0);
        // A successful reset clears the two stored counters as well as the history, and sets the
        // updated time from the clock. Otherwise everything must read as it did before.
        if (resets) {
            QCOMPARE(counterTexts(stats->counters()),
                     QStringList({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
            QVERIFY(stats->chart()->isEmpty());
            QVERIFY(editor->state().history().isEmpty());
            QCOMPARE(meta->updatedValue()->text(), QStringLiteral("18.03.2025 14:36"));
        } else {
            QCOMPARE(counterTexts(stats->counters()), before);
            QVERIFY(!stats->chart()->isEmpty());
            QCOMPARE(meta->updatedValue()->text(), QStringLiteral("02.01.2025 10:00"));
        }
        QVERIFY(!fixture.closed);
    }

    // A reset can fail in two ways, by returning false or by throwing, and both must leave the
    // editor's numbers alone.
    void failedResetKeepsTheCopies_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::newRow("the store refused, said by the caller") << false;
        QTest::newRow("the reset threw") << true;
    }
    void failedResetKeepsTheCopies()
    {
        QFETCH(bool, throws);
        PhraseEditorFixture fixture;
        PhraseEditorRequest request = stored({nowMs() - hourMs});
        // Replaces the callback of the request before the editor receives it. An exception thrown
        // inside the coroutine is kept in its task and surfaces where that task is awaited, not at
        // the call itself.
        request.onResetTotalUsage = [throws]() -> QCoro::Task<bool> {
            if (throws) {
                throw StateError(QStringLiteral("Store is closed."));
            }
            co_return false;
        };
        PhraseEditorContent *editor = fixture.open(std::move(request));
        QVERIFY(editor != nullptr);
        click(editor->metaSection()->resetButton());
        fixture.waitFor<QWidget>(QStringLiteral("resetStatisticsConfirmation"));
        QTRY_VERIFY(fixture.click(QStringLiteral("resetStatisticsConfirm")));
        QTRY_VERIFY(fixture.window.findChild<QWidget *>(QStringLiteral("resetStatisticsConfirmation")) == nullptr);
        QTest::qWait(20);
        // The confirmation closes even after a failure, so the untouched count of 3 and single
        // history entry are what show that nothing was reset.
        QCOMPARE(editor->state().usageCount(), 3);
        QCOMPARE(editor->state().history().size(), 1);
    }
};

// Supplies main() with an application object. The moc output is included after it because a class
// with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestPhraseStatistics)
#include "tst_phrase_statistics.moc"
