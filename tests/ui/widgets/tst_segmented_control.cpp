/*
 * Tests the segmented control by painting it, clicking it and measuring its segments. The slots
 * build the control inside a host widget, show the host and wait until it is exposed, because the
 * pixels and widths they read depend on a finished layout. The painting test runs once for each
 * position of the chosen segment, and the other slots cover signals and the two width modes.
 */
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"
#include "ui/widgets/SegmentedControl.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>

using namespace quorvel::ui;

namespace {

constexpr int controlWidth = 300;

// The parent owns the control, so it dies with the host at the end of the slot. The second
// argument is the stem of the segments' object names: segment 2 is found as "modeControl_2".
SegmentedControl *threeChoices(QWidget *parent)
{
    auto *control = new SegmentedControl({QStringLiteral("Авто"), QStringLiteral("Светлая"), QStringLiteral("Тёмная")},
                                         QStringLiteral("modeControl"), parent);
    control->setFixedWidth(controlWidth);
    return control;
}

} // namespace

class SegmentedControlTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chosenSegmentIsRoundOnlyAtTheOuterEnds_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 1;
        QTest::newRow("last") << 2;
    }

    void chosenSegmentIsRoundOnlyAtTheOuterEnds()
    {
        QFETCH(int, chosen);
        QWidget host;
        SegmentedControl *control = threeChoices(&host);
        control->setSelected(chosen);
        host.resize(control->sizeHint().expandedTo(QSize(controlWidth, 0)));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        const QImage picture = control->grab().toImage();
        const QRgb fill = AppTheme::color(ThemeScope::of(control).scheme.secondaryContainer).rgb();
        // An exact colour match, so a blended edge pixel counts as not filled.
        const auto filled = [&](int x, int y) { return picture.pixel(x, y) == fill; };
        const QRect segment = control->segment(chosen)->geometry();
        // Above the caption, so that only the segment's own layer shows.
        const int top = 3;
        QVERIFY(filled(segment.center().x(), top));
        // The probe sits 3 pixels in from both edges of the corner, where a rounded corner leaves
        // the fill out. For segment 0 the left probe must miss and the right one hit; for segment
        // 2 it is the other way round; the middle one is square on both sides.
        QCOMPARE(filled(segment.left() + top, top), chosen != 0);
        QCOMPARE(filled(segment.right() - top, top), chosen != control->count() - 1);
        for (int other = 0; other < control->count(); ++other) {
            if (other != chosen) {
                QVERIFY(!filled(control->segment(other)->geometry().center().x(), top));
            }
        }
    }

    void choosingInCodeIsSilentAndAClickAlwaysSpeaks()
    {
        QWidget host;
        SegmentedControl *control = threeChoices(&host);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(control->segment(2)->objectName(), QStringLiteral("modeControl_2"));
        QCOMPARE(control->segment(2)->accessibleName(), QStringLiteral("Тёмная"));
        QSignalSpy clicked(control, &SegmentedControl::segmentClicked);

        // Setting the selection from code must not emit segmentClicked, or code that loads a
        // stored value would look like a user's choice.
        control->setSelected(1);
        QCOMPARE(control->selected(), 1);
        QCOMPARE(clicked.count(), 0);
        // A stored value that matches no segment shows none, not the one chosen before.
        control->setSelected(-1);
        QCOMPARE(control->selected(), -1);
        for (int i = 0; i < control->count(); ++i) {
            QVERIFY(!control->segment(i)->isChecked());
        }

        QTest::mouseClick(control->segment(0), Qt::LeftButton);
        // The second click hits the segment that is already chosen. It still has to be reported,
        // so two clicks give two signals while the selection stays at 0.
        QTest::mouseClick(control->segment(0), Qt::LeftButton);
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(clicked.last().first().toInt(), 0);
        QCOMPARE(control->selected(), 0);
    }

    void segmentsShareTheWidthOrKeepTheirOwn()
    {
        QWidget host;
        SegmentedControl *shared = threeChoices(&host);
        auto *content = new SegmentedControl(
            {{QStringLiteral("Фразы"), QStringLiteral("phrases"), MaterialIcons::chatBubbleOutline},
             {QStringLiteral("Изображения"), QStringLiteral("images"), MaterialIcons::photo}},
            SegmentedControl::Width::content, &host);
        // No layout manages the control here, so it is placed and sized by hand; its size hint
        // gives each segment the room its content asks for.
        content->move(0, 50);
        content->resize(content->sizeHint());
        host.resize(400, 100);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        // Captions of different lengths, the same share each.
        QCOMPARE(shared->segment(0)->width(), shared->segment(1)->width());
        QCOMPARE(shared->segment(1)->width(), shared->segment(2)->width());
        // Each as wide as it needs: the longer caption gets the wider segment.
        QVERIFY(content->segment(1)->width() > content->segment(0)->width());
        QCOMPARE(content->segment(0)->objectName(), QStringLiteral("phrases"));
    }
};

QTEST_MAIN(SegmentedControlTest)
#include "tst_segmented_control.moc"
