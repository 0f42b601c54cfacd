/*
 * Drives a ColorPickerSection by keys, clicks and mouse events and checks that its parts agree on
 * one colour: the hex field, the three channel fields, the palette and recent chips, the swatch
 * and the colour area. Each test builds its own Section, which shows the widget and records
 * colorChanged from the start. User input that gives a new colour is reported once, while a colour
 * set by code, a repeated choice or unfinished text is not reported. Colours are Argb values that
 * the picker makes opaque, so expected values carry 0xFF on top.
 */
#include "core/theme/ColorCodec.h"
#include "core/theme/TagColors.h"
#include "ui/features/labels/presentation/color/ColorChip.h"
#include "ui/features/labels/presentation/color/ColorPickerSection.h"
#include "ui/features/labels/presentation/color/ColorSwatch.h"
#include "ui/features/labels/presentation/color/HsvColorArea.h"
#include "ui/features/labels/presentation/color/HueSlider.h"
#include "ui/features/labels/presentation/color/SaturationValuePlane.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace quorvel;
using namespace quorvel::ui;

namespace {

// The shared palette as the list the picker takes. The tests lean on its order: its first entry is
// 0xFF3B82F6, the colour most sections start with.
const QList<Argb> palette(tagColorPalette.cbegin(), tagColorPalette.cend());

// A shown section with a spy on what it reports.
struct Section
{
    // The spy is attached before the widget is shown, so a report made while showing would be
    // counted too. The height comes from heightForWidth, because the layout, and with it the
    // height, depends on the width.
    explicit Section(Argb color, const QList<Argb> &recent = {}, int width = 720)
        : widget(color, palette, recent), reported(&widget, &ColorPickerSection::colorChanged)
    {
        widget.resize(width, widget.heightForWidth(width));
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }

    // Red, green and blue as the decimal texts on screen, so a test also sees wrong formatting
    // such as leading zeros.
    [[nodiscard]] QStringList channels() const
    {
        return {widget.channelField(0)->text(), widget.channelField(1)->text(), widget.channelField(2)->text()};
    }
    [[nodiscard]] QList<Argb> reportedColors() const
    {
        // The colours in the order they were reported. The first signal argument is the colour,
        // read back as a quint32.
        QList<Argb> colors;
        for (const QList<QVariant> &call : reported) {
            colors.append(call.first().value<quint32>());
        }
        return colors;
    }
    // Empties the field and types `text` into it, key by key.
    static void retype(QLineEdit *field, const QString &text)
    {
        // Real key events are sent instead of setText, so the field filters and applies each key
        // as it would for a user. Clearing reports nothing, so the counts in the tests come from
        // the typed keys alone.
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    // Must stay before the spy: members are built in this order, and the spy connects to the
    // widget in its constructor.
    ColorPickerSection widget;
    QSignalSpy reported;
};

// Keeps the order of the given chips and returns an empty list when none is selected. Comparing
// the whole list proves that no other chip is selected as well.
QList<ColorChip *> selectedChips(const QList<ColorChip *> &chips)
{
    QList<ColorChip *> selected;
    std::copy_if(chips.cbegin(), chips.cend(), std::back_inserter(selected),
                 [](const ColorChip *chip) { return chip->isSelected(); });
    return selected;
}

} // namespace

class ColorPickerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The alpha of 0x80 is replaced by 0xFF at the start. That adjustment is not a choice of the
    // user, so it is not reported. The channels are 0x3B = 59, 0x82 = 130 and 0xF6 = 246.
    void startsFromTheColourMadeOpaqueAndReportsNothing()
    {
        Section section(0x803B82F6);
        QCOMPARE(section.widget.selectedColorValue(), Argb(0xFF3B82F6));
        QCOMPARE(section.widget.hexField()->text(), QStringLiteral("#3B82F6"));
        QCOMPARE(section.channels(), (QStringList{QStringLiteral("59"), QStringLiteral("130"), QStringLiteral("246")}));
        QCOMPARE(section.widget.findChild<ColorSwatch *>()->color(), Argb(0xFF3B82F6));
        // The first palette chip is the chosen colour and the only one with the strong border.
        QCOMPARE(selectedChips(section.widget.paletteChips()), QList<ColorChip *>{section.widget.paletteChips().first()});
        QCOMPARE(section.widget.paletteChips().first()->borderWidth(), 2);
        QCOMPARE(section.widget.paletteChips().at(1)->borderWidth(), 1);
        QCOMPARE(section.widget.paletteChips().size(), 24);
        QCOMPARE(section.widget.colorArea()->color(), Argb(0xFF3B82F6));
        QCOMPARE(section.reported.count(), 0);
    }

    // Five digits leave the colour as it was, and the sixth applies it without Return.
    void hexAppliesLiveAtTheSixthDigitOnly()
    {
        Section section(0xFF3B82F6);
        QLineEdit *hex = section.widget.hexField();
        Section::retype(hex, QStringLiteral("1a2b3"));
        QCOMPARE(hex->text(), QStringLiteral("#1A2B3"));
        QCOMPARE(section.reported.count(), 0);
        // The other fields still show the old colour while the hex text is incomplete.
        QCOMPARE(section.channels(), (QStringList{QStringLiteral("59"), QStringLiteral("130"), QStringLiteral("246")}));

        QTest::keyClicks(hex, QStringLiteral("c"));
        // One report for six typed digits. 0x1A, 0x2B and 0x3C give the channels 26, 43 and 60.
        QCOMPARE(section.reportedColors(), QList<Argb>{0xFF1A2B3C});
        QCOMPARE(section.channels(), (QStringList{QStringLiteral("26"), QStringLiteral("43"), QStringLiteral("60")}));
        QCOMPARE(hex->text(), QStringLiteral("#1A2B3C"));
        QCOMPARE(section.widget.findChild<ColorSwatch *>()->color(), Argb(0xFF1A2B3C));
        QVERIFY(selectedChips(section.widget.paletteChips()).isEmpty());

        // A seventh digit is dropped and changes nothing.
        QTest::keyClicks(hex, QStringLiteral("d"));
        QCOMPARE(hex->text(), QStringLiteral("#1A2B3C"));
        QCOMPARE(section.reported.count(), 1);
    }

    // All rows stay below six digits, so no colour is applied and only the text filter is seen.
    void hexFieldKeepsItsFormWhileTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("capitals") << QStringLiteral("abc") << QStringLiteral("#ABC");
        // Of "a-g z1" only "a" and "1" are hex digits. The refused keys are skipped and typing
        // goes on after them.
        QTest::newRow("other letters refused") << QStringLiteral("a-g z1") << QStringLiteral("#A1");
        QTest::newRow("typed # ignored") << QStringLiteral("#12") << QStringLiteral("#12");
    }
    void hexFieldKeepsItsFormWhileTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Section section(0xFF3B82F6);
        Section::retype(section.widget.hexField(), typed);
        QCOMPARE(section.widget.hexField()->text(), shown);
        QCOMPARE(section.reported.count(), 0);
    }

    // Return on two digits brings back the text of the current colour. The colour never changed,
    // so there is nothing to report.
    void unfinishedHexIsPutBackOnCommit()
    {
        Section section(0xFF3B82F6);
        QLineEdit *hex = section.widget.hexField();
        Section::retype(hex, QStringLiteral("12"));
        QTest::keyClick(hex, Qt::Key_Return);
        QCOMPARE(hex->text(), QStringLiteral("#3B82F6"));
        QCOMPARE(section.reported.count(), 0);
    }

    // Red is typed over while green 0x82 and blue 0xF6 stay, so only the second byte of the
    // expected colour differs. A key that would make the value exceed 255 or add a fourth digit is
    // dropped, and the text before it stands.
    void channelFieldsTakeOnlyValuesUpTo255_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<Argb>("color");
        QTest::newRow("25 then 5 gives 255") << QStringLiteral("255") << QStringLiteral("255") << Argb(0xFFFF82F6);
        // "2" and "25" are accepted, then "6" would make 256 and is refused. Red stays at 25 =
        // 0x19.
        QTest::newRow("256 impossible") << QStringLiteral("256") << QStringLiteral("25") << Argb(0xFF1982F6);
        QTest::newRow("leading zeros") << QStringLiteral("007") << QStringLiteral("007") << Argb(0xFF0782F6);
        // The limit counts digits and not just the value: "0012" would be 12, but the field stops
        // at "001", which is 1.
        QTest::newRow("fourth digit refused") << QStringLiteral("0012") << QStringLiteral("001") << Argb(0xFF0182F6);
        QTest::newRow("letters refused") << QStringLiteral("1x2") << QStringLiteral("12") << Argb(0xFF0C82F6);
    }
    void channelFieldsTakeOnlyValuesUpTo255()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(Argb, color);
        Section section(0xFF3B82F6);
        Section::retype(section.widget.channelField(0), typed);
        QCOMPARE(section.widget.channelField(0)->text(), shown);
        QCOMPARE(section.widget.selectedColorValue(), color);
        // Values on the way are reported too: typing 255 passes through 2 and 25. Only the last
        // report has to match the end result.
        QCOMPARE(section.reportedColors().last(), color);
        QCOMPARE(section.widget.hexField()->text(), toHexRgb(color));
    }

    // An empty channel is not read as 0. The old colour holds until Return puts the number back.
    void clearedChannelIsRestoredOnCommit()
    {
        Section section(0xFF3B82F6);
        QLineEdit *red = section.widget.channelField(0);
        red->setFocus();
        red->selectAll();
        QTest::keyClick(red, Qt::Key_Backspace);
        QCOMPARE(red->text(), QString());
        QCOMPARE(section.widget.selectedColorValue(), Argb(0xFF3B82F6));
        QCOMPARE(section.widget.hexField()->text(), QStringLiteral("#3B82F6"));

        QTest::keyClick(red, Qt::Key_Return);
        QCOMPARE(red->text(), QStringLiteral("59"));
        QCOMPARE(section.reported.count(), 0);
    }

    // While typing, the text stays as typed; Return rewrites it as the plain number.
    void leadingZerosAreCanonicalAfterCommit()
    {
        Section section(0xFF3B82F6);
        QLineEdit *green = section.widget.channelField(1);
        // The second zero leaves green at 0, so three keys make only two reports.
        Section::retype(green, QStringLiteral("007"));
        // "0" already applied green 0; "007" applies 7.
        QCOMPARE(section.reportedColors(), (QList<Argb>{0xFF3B00F6, 0xFF3B07F6}));
        // The colour is already applied, so tidying the text adds no third report.
        QTest::keyClick(green, Qt::Key_Return);
        QCOMPARE(green->text(), QStringLiteral("7"));
        QCOMPARE(section.reported.count(), 2);
    }

    // A chip reports only when its colour differs from the current one.
    void chipsChooseTheirColourOnce()
    {
        const Argb recent = 0xFF112233;
        // The starting colour is also the second recent one, so it has a chip in both rows.
        Section section(0xFF3B82F6, {recent, 0xFF3B82F6});
        ColorChip *chosen = section.widget.paletteChips().first();
        chosen->click();
        QCOMPARE(section.reported.count(), 0);

        section.widget.recentChips().first()->click();
        QCOMPARE(section.reportedColors(), QList<Argb>{recent});
        QCOMPARE(section.widget.hexField()->text(), QStringLiteral("#112233"));
        QCOMPARE(section.channels(), (QStringList{QStringLiteral("17"), QStringLiteral("34"), QStringLiteral("51")}));
        QCOMPARE(selectedChips(section.widget.recentChips()), QList<ColorChip *>{section.widget.recentChips().first()});
        QVERIFY(!chosen->isSelected());

        // The same colour in the palette and among the recent ones: both chips show it chosen.
        section.widget.paletteChips().first()->click();
        QCOMPARE(section.reported.count(), 2);
        QCOMPARE(selectedChips(section.widget.recentChips()), QList<ColorChip *>{section.widget.recentChips().at(1)});
    }

    // With no recent colours the caption does not exist at all, instead of being hidden.
    void recentColoursCaptionOnlyWithRecentColours()
    {
        Section without(0xFF3B82F6);
        QVERIFY(without.widget.findChild<QLabel *>(QStringLiteral("recentColorsCaption")) == nullptr);
        QVERIFY(without.widget.recentChips().isEmpty());
        // A recent colour with alpha 0 gets a chip in the opaque colour.
        Section with(0xFF3B82F6, {0x00ABCDEF});
        auto *caption = with.widget.findChild<QLabel *>(QStringLiteral("recentColorsCaption"));
        QVERIFY(caption != nullptr && caption->isVisible());
        QCOMPARE(caption->text(), QStringLiteral("Недавние цвета"));
        QCOMPARE(with.widget.recentChips().first()->color(), Argb(0xFFABCDEF));
    }

    void colourAreaReportsEveryNewColour()
    {
        // Pure red has hue 0 with full saturation and value, so a press in the middle changes the
        // last two to one half and leaves the hue.
        Section section(0xFFFF0000);
        SaturationValuePlane *plane = section.widget.colorArea()->plane();
        QCOMPARE(plane->size(), QSize(HsvColorArea::spaceWidth, HsvColorArea::planeHeight));
        const QPoint middle(plane->width() / 2, plane->height() / 2);
        QTest::mousePress(plane, Qt::LeftButton, {}, middle);
        // Computed with QColor and not written as a constant, so the rounding of the halves is
        // left to Qt.
        const Argb expected = opaqueColor(QColor::fromHsvF(0, 0.5f, 0.5f).rgb());
        QCOMPARE(section.reportedColors(), QList<Argb>{expected});
        QCOMPARE(section.widget.hexField()->text(), toHexRgb(expected));
        QTest::mouseRelease(plane, Qt::LeftButton, {}, middle);

        // The same place again is the same colour: nothing to report.
        QTest::mousePress(plane, Qt::LeftButton, {}, middle);
        QTest::mouseRelease(plane, Qt::LeftButton, {}, middle);
        QCOMPARE(section.reported.count(), 1);

        // Dragging along the hue bar reports each new colour.
        HueSlider *hue = section.widget.colorArea()->hueSlider();
        const int y = hue->height() / 2;
        // The press alone picks hue 120 and makes the second report. thumbX turns a hue into the
        // position of its thumb, so the test needs no bar geometry of its own.
        QTest::mousePress(hue, Qt::LeftButton, {}, QPoint(qRound(hue->thumbX(120)), y));
        // Built by hand to carry a held left button: a move has no button of its own, so the
        // fourth argument is NoButton and the fifth tells that this is a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(hue->thumbX(240), y), hue->mapToGlobal(QPointF(hue->thumbX(240), y)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(hue, &move);
        QCOMPARE(section.reported.count(), 3);
        // Only the hue follows the bar. Saturation and value are still the halves picked on the
        // plane.
        QCOMPARE(section.widget.selectedColorValue(),
                 opaqueColor(QColor::fromHsvF(240 / 360.0f, 0.5f, 0.5f).rgb()));
    }

    // Grey has no hue of its own. The slider keeps the former one, about 217 degrees for
    // 0xFF3B82F6, instead of jumping to red.
    void colourAreaKeepsTheHueThroughGrey()
    {
        Section section(0xFF3B82F6);
        HsvColorArea *area = section.widget.colorArea();
        const qreal hue = area->hueSlider()->hue();
        section.widget.setColorValue(0xFF808080);
        QCOMPARE(area->hueSlider()->hue(), hue);
        QCOMPARE(area->color(), Argb(0xFF808080));
        QCOMPARE(section.reported.count(), 0);
    }

    // setColorValue updates all the parts and makes the colour opaque but emits nothing, so a
    // caller does not hear back its own change.
    void colourHandedInLaterIsAdoptedSilently()
    {
        Section section(0xFF3B82F6);
        section.widget.setColorValue(0x00FF8800);
        QCOMPARE(section.widget.selectedColorValue(), Argb(0xFFFF8800));
        QCOMPARE(section.widget.hexField()->text(), QStringLiteral("#FF8800"));
        QCOMPARE(section.channels(), (QStringList{QStringLiteral("255"), QStringLiteral("136"), QStringLiteral("0")}));
        QVERIFY(selectedChips(section.widget.paletteChips()).isEmpty());
        QCOMPARE(section.reported.count(), 0);
    }

    // The layout switches at exactly 700: 700 is wide and 699 is not.
    void colourAreaMovesBesideOrBelow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("700 wide") << 700 << true;
        QTest::newRow("699 narrow") << 699 << false;
        QTest::newRow("420 narrow") << 420 << false;
    }
    void colourAreaMovesBesideOrBelow()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        Section section(0xFF3B82F6, {}, width);
        // The window may reach its size only after some events, so the width is polled before the
        // layout is checked.
        QTRY_COMPARE(section.widget.width(), width);
        HsvColorArea *area = section.widget.colorArea();
        QCOMPARE(section.widget.isWideLayout(), wide);
        QCOMPARE(area->width(), HsvColorArea::spaceWidth);
        if (wide) {
            // QRect::right() is x + width - 1, so this puts the area flush with the right edge.
            QCOMPARE(area->geometry().right(), width - 1);
            QCOMPARE(area->y(), 0);
            QVERIFY(section.widget.channelField(2)->mapTo(&section.widget, QPoint()).x() < area->x());
        } else {
            QCOMPARE(area->x(), 0);
            // Both positions are mapped to the section, since chips may sit inside nested widgets.
            QVERIFY(area->y() > section.widget.paletteChips().last()->mapTo(&section.widget, QPoint()).y());
        }
        // The asked height must be what the layout really uses, or the area would be cut off at
        // the bottom.
        QCOMPARE(section.widget.height(), section.widget.heightForWidth(width));
        QVERIFY(area->geometry().bottom() < section.widget.height());
        QCOMPARE(section.widget.channelField(0)->width(), ColorPickerSection::channelFieldWidth);
    }
};

// Provides main with a QApplication. The test class has its Q_OBJECT in this source file, so the
// moc file has to be included after it.
QTEST_MAIN(ColorPickerTest)
#include "tst_color_picker.moc"
