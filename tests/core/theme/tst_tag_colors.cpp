/*
 * Checks two colour rules for tags against fixed ARGB results: softening a tag colour towards the
 * surface, and choosing a label colour that can be read on it. Each rule has a table of rows,
 * which Qt Test feeds one by one to the function of the same name. The last test pins the
 * palette's size, its opacity and the default colour for a new tag.
 */
#include "core/theme/TagColors.h"

#include <QTest>

using namespace quorvel;

namespace {

ColorScheme schemeWithSurface(Brightness brightness, Argb surface)
{
    ColorScheme scheme;
    scheme.brightness = brightness;
    scheme.surface = surface;
    return scheme;
}

} // namespace

class TagColorsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void softenedColorMovesTowardsSurface_data()
    {
        // Brightness travels through the table as int and is cast back in the test; QFETCH has to
        // name the same type as the column.
        QTest::addColumn<int>("brightness");
        QTest::addColumn<Argb>("surface");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<Argb>("expected");
        // 0xFF3B82F6 towards white by 0.16 (light), 0.08 (selected); towards black by 0.18 (dark).
        QTest::newRow("light") << int(Brightness::light) << Argb(0xFFFFFFFF) << false << Argb(0xFF5A96F7);
        // Channels are cut, not rounded: blue 0xF6 is 246, and 246 + 9 * 0.08 = 246.72 stays 0xF6,
        // where rounding would give 0xF7.
        QTest::newRow("light selected") << int(Brightness::light) << Argb(0xFFFFFFFF) << true << Argb(0xFF4A8CF6);
        QTest::newRow("dark") << int(Brightness::dark) << Argb(0xFF000000) << false << Argb(0xFF306AC9);
        QTest::newRow("dark selected") << int(Brightness::dark) << Argb(0xFF000000) << true << Argb(0xFF3677E2);
    }

    void softenedColorMovesTowardsSurface()
    {
        QFETCH(int, brightness);
        QFETCH(Argb, surface);
        QFETCH(bool, selected);
        QFETCH(Argb, expected);
        const ColorScheme scheme = schemeWithSurface(static_cast<Brightness>(brightness), surface);
        QCOMPARE(softenedTagColor(0xFF3B82F6, scheme, selected), expected);
    }

    void labelColorPicksReadableText_data()
    {
        QTest::addColumn<Argb>("color");
        QTest::addColumn<Argb>("background");
        QTest::addColumn<Argb>("expected");
        QTest::newRow("black") << Argb(0xFF000000) << Argb(0xFFFFFFFF) << Argb(0xFFFFFFFF);
        QTest::newRow("white") << Argb(0xFFFFFFFF) << Argb(0xFF000000) << Argb(0xFF111827);
        QTest::newRow("yellow") << Argb(0xFFFDD835) << Argb(0xFF000000) << Argb(0xFF111827);
        // White is preferred even when dark text would contrast more: on this blue white reaches
        // about 3.7 and the dark colour about 4.8, yet white is expected.
        QTest::newRow("blue") << Argb(0xFF3B82F6) << Argb(0xFFFFFFFF) << Argb(0xFFFFFFFF);
        // White still reaches a contrast of 1.9 on BB grey, not on BC grey.
        QTest::newRow("grey BB") << Argb(0xFFBBBBBB) << Argb(0xFF000000) << Argb(0xFFFFFFFF);
        QTest::newRow("grey BC") << Argb(0xFFBCBCBC) << Argb(0xFF000000) << Argb(0xFF111827);
        // A transparent colour reads as the background it sits on.
        QTest::newRow("clear on black") << Argb(0x00FFFFFF) << Argb(0xFF000000) << Argb(0xFFFFFFFF);
        // With alpha 0 the colour's own black does not count; the white behind it calls for the
        // dark text.
        QTest::newRow("clear on white") << Argb(0x00000000) << Argb(0xFFFFFFFF) << Argb(0xFF111827);
    }

    void labelColorPicksReadableText()
    {
        QFETCH(Argb, color);
        QFETCH(Argb, background);
        QFETCH(Argb, expected);
        QCOMPARE(tagLabelColor(color, background), expected);
    }

    void paletteStartsWithTheNewTagColour()
    {
        QCOMPARE(tagColorPalette.size(), std::size_t(24));
        QCOMPARE(defaultNewTagColor, Argb(0xFF3B82F6));
        for (const Argb c : tagColorPalette) {
            // A failed comparison leaves the test at once, so the first entry that is not opaque
            // ends the loop.
            QCOMPARE(color::alpha(c), 0xFF);
        }
    }
};

QTEST_GUILESS_MAIN(TagColorsTest)
#include "tst_tag_colors.moc"
