/*
 * Checks the calculations behind a phrase card, namely the usage colour, the copy message, the
 * text layout and the action buttons, and then the shared record of which overlay is open. The
 * card rules are pure functions of their arguments, so they are tested with tables whose rows sit
 * on and next to the thresholds. The overlay test instead runs one object through a sequence of
 * calls, where both the current id and the number of signals matter.
 */
#include "core/features/phrases/card/PhraseCardRules.h"
#include "core/ui_state/ActiveOverlayId.h"

#include <QSignalSpy>
#include <QTest>

using namespace quorvel;
using namespace Qt::StringLiterals;

class TestPhraseCardRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void usageColor_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("lo");
        QTest::addColumn<qint64>("hi");
        QTest::addColumn<quint32>("color");

        // Counts 1, 2 and 10 among the phrases: lo 1, hi 10.
        QTest::newRow("most used is red") << qint64(10) << qint64(1) << qint64(10) << 0xFFE53935u;
        // The ratio is (count - lo) / (hi - lo), here (2 - 1) / (10 - 1) = 0.11, which is below
        // the first edge at 0.20.
        QTest::newRow("r = 1/9 is green") << qint64(2) << qint64(1) << qint64(10) << 0xFF43A047u;
        // A count below lo gives a negative ratio, -1/9, and still falls into the lowest band.
        QTest::newRow("unused is green") << qint64(0) << qint64(1) << qint64(10) << 0xFF43A047u;
        // With lo equal to hi the ratio would divide by zero, so this case has to yield green
        // without it.
        QTest::newRow("all used equally") << qint64(5) << qint64(5) << qint64(5) << 0xFF43A047u;
        QTest::newRow("nothing used") << qint64(0) << qint64(0) << qint64(0) << 0xFF43A047u;
        // Band edges with lo 0 and hi 100 (r = count / 100); each edge opens the next band.
        QTest::newRow("0.19") << qint64(19) << qint64(0) << qint64(100) << 0xFF43A047u;
        // The upper bands open at 0.20, 0.35, 0.50, 0.65 and 0.80, and the edge value itself
        // already belongs to the higher band.
        QTest::newRow("0.20") << qint64(20) << qint64(0) << qint64(100) << 0xFF7CB342u;
        QTest::newRow("0.35") << qint64(35) << qint64(0) << qint64(100) << 0xFFFDD835u;
        QTest::newRow("0.49") << qint64(49) << qint64(0) << qint64(100) << 0xFFFDD835u;
        QTest::newRow("0.50") << qint64(50) << qint64(0) << qint64(100) << 0xFFFFB300u;
        QTest::newRow("0.65") << qint64(65) << qint64(0) << qint64(100) << 0xFFFB8C00u;
        QTest::newRow("0.79") << qint64(79) << qint64(0) << qint64(100) << 0xFFFB8C00u;
        QTest::newRow("0.80") << qint64(80) << qint64(0) << qint64(100) << 0xFFE53935u;
    }

    void usageColor()
    {
        QFETCH(qint64, count);
        QFETCH(qint64, lo);
        QFETCH(qint64, hi);
        QFETCH(quint32, color);
        // Compared as hexadecimal text so that a failure prints readable colour values.
        QCOMPARE(QString::number(PhraseCardRules::usageColor(count, lo, hi), 16), QString::number(color, 16));
    }

    void copySnackMessage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");

        const QString sixtyFour = QString(64, u'я');
        // 64 characters are still within the limit, so no ellipsis is added.
        QTest::newRow("64 shows whole") << sixtyFour << (u"Скопировано: «"_s + sixtyFour + u"»"_s);
        // The ellipsis counts towards the limit: 63 letters and the ellipsis make 64 again.
        QTest::newRow("65 cut to 63 and ellipsis")
            << (sixtyFour + u'ж') << (u"Скопировано: «"_s + QString(63, u'я') + u"…»"_s);
        QTest::newRow("white-space runs become one space")
            << u"  Привет,\n\n\tмир  \r\n да "_s << u"Скопировано: «Привет, мир да»"_s;
        // Nothing is left after squeezing, so the message drops the quotes instead of showing an
        // empty pair.
        QTest::newRow("only spaces and breaks") << u" \n\t \r\n "_s << u"Скопировано."_s;
        QTest::newRow("empty") << QString() << u"Скопировано."_s;
        // Spaces that the squeeze removes do not count towards the limit.
        QTest::newRow("long only before squeezing")
            << (QString(40, u'a') + QString(30, u' ') + QString(20, u'b'))
            << (u"Скопировано: «"_s + QString(40, u'a') + u' ' + QString(20, u'b') + u"»"_s);
        // The cut never separates the halves of a character outside the basic plane.
        QTest::newRow("surrogate pair at the cut")
            << (QString(62, u'a') + u"😀😀😀"_s) << (u"Скопировано: «"_s + QString(62, u'a') + u"…»"_s);
    }

    void copySnackMessage()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(PhraseCardRules::copySnackMessage(text), message);
        // Sizes are UTF-16 units, and the preview may end below the limit. In the surrogate row a
        // cut at 63 would split the first emoji, so 62 letters and the ellipsis give 63.
        QVERIFY(PhraseCardRules::copyPreview(text).size() <= PhraseCardRules::previewLimit);
    }

    void textLayout_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("textScale");
        QTest::addColumn<int>("tagCount");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("lines");

        // Font 16 with line height 1.5 (24 px) at scale 1; compact lines are 1.35 × 16 = 21.6 px.
        QTest::newRow("regular 162 high") << 162.0 << 1.0 << 0 << false << 5;         // (162-40)/24 = 5.08
        // The presence of tags raises the reserved height from 40 to 52, which costs one line at
        // the same card height.
        QTest::newRow("three tags reserve more") << 162.0 << 1.0 << 3 << false << 4; // (162-52)/24 = 4.58
        QTest::newRow("compact below 156") << 155.0 << 1.0 << 0 << true << 5;        // (155-34)/21.6 = 5.6
        // The compact form applies strictly below 156, so this row pins the edge from above.
        QTest::newRow("156 is not compact") << 156.0 << 1.0 << 0 << false << 4;      // (156-40)/24 = 4.83
        // (60-34)/21.6 gives 1.2, which is raised to the minimum of 2 lines. The next row would
        // give 23 and is held at 8.
        QTest::newRow("tiny clamps to 2") << 60.0 << 1.0 << 0 << true << 2;
        QTest::newRow("huge clamps to 8") << 600.0 << 1.0 << 0 << false << 8;
        // The scaled line is 24 × 1.16 = 27.84 px high. Ignoring the scale would give 162/24 =
        // 6.75 and so 6 lines instead of 5.
        QTest::newRow("text scale shrinks lines") << 202.0 << 1.16 << 0 << false << 5; // 162/27.84 = 5.8
    }

    void textLayout()
    {
        QFETCH(double, height);
        QFETCH(double, textScale);
        QFETCH(int, tagCount);
        QFETCH(bool, compact);
        QFETCH(int, lines);
        const PhraseCardRules::TextLayout layout = PhraseCardRules::textLayout(height, 16, 1.5, textScale, tagCount);
        QCOMPARE(layout.compact, compact);
        QCOMPARE(layout.maxLines, lines);
        // The compact form replaces the line height of 1.5 passed in with its own 1.35.
        QCOMPARE(layout.lineHeight, compact ? 1.35 : 1.5);
    }

    // Zero sizes stand for a style without them, and the fallbacks 16 and 1.3 then also feed the
    // line count, at 20.8 px a line.
    void textLayoutFallsBackWithoutStyleSizes()
    {
        const PhraseCardRules::TextLayout layout = PhraseCardRules::textLayout(200, 0, 0, 1.0, 0);
        QCOMPARE(layout.fontSize, 16.0);
        QCOMPARE(layout.lineHeight, 1.3);
        QCOMPARE(layout.maxLines, 7); // (200-40)/20.8 = 7.7
    }

    void actionColumn_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<double>("side");
        QTest::addColumn<double>("icon");

        // The compact side varies with the height but is held between 30 and 36, and this row is
        // the one that falls between the bounds.
        QTest::newRow("small card") << 122.0 << true << 35.33 << 22.0;
        QTest::newRow("clamped up to 30") << 90.0 << true << 30.0 << 22.0;
        QTest::newRow("137 still compact, clamped to 36") << 137.0 << true << 36.0 << 22.0;
        QTest::newRow("138 is regular") << 138.0 << false << 36.0 << 19.0;
    }

    void actionColumn()
    {
        QFETCH(double, height);
        QFETCH(bool, compact);
        QFETCH(double, side);
        QFETCH(double, icon);
        const PhraseCardRules::ActionColumn column = PhraseCardRules::actionColumn(height);
        QCOMPARE(column.compact, compact);
        // The expected 35.33 is a rounded figure, so an exact comparison would fail.
        QVERIFY(qAbs(column.buttonSide - side) < 0.01);
        QCOMPARE(column.iconSize, icon);
        QCOMPARE(column.buttonGap, compact ? 1.0 : 3.0);
    }

    void oneOverlayAtATime()
    {
        ActiveOverlayId active;
        QSignalSpy changes(&active, &ActiveOverlayId::changed);
        active.set(u"a"_s);
        // Setting another id replaces the first without a clear in between, and that counts as one
        // change.
        active.set(u"b"_s);
        QVERIFY(active.isActive(u"b"_s));
        QVERIFY(!active.isActive(u"a"_s));
        // A late dismissal by the card that lost its overlay leaves the other one open.
        active.clearIf(u"a"_s);
        QVERIFY(active.isActive(u"b"_s));
        active.set(u"b"_s);
        // Only the two effective sets have signalled. The clear for an id that is not active and
        // the repeated set of "b" are silent.
        QCOMPARE(changes.count(), 2);
        active.clearIf(u"b"_s);
        QVERIFY(!active.id().has_value());
        QCOMPARE(changes.count(), 3);
    }
};

QTEST_GUILESS_MAIN(TestPhraseCardRules)
#include "tst_phrase_card_rules.moc"
