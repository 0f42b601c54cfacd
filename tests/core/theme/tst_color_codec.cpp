/*
 * Checks the conversions between packed ARGB values, "#RRGGBB" text and separate channels. Each
 * conversion has a table of inputs and results, and a last test chains formatting and parsing.
 * Alpha runs through all of them: text does not carry it, so formatting drops it, and both parsing
 * and building from channels yield a fully opaque colour.
 */
#include "core/theme/ColorCodec.h"

#include <QTest>

using namespace quorvel;

Q_DECLARE_METATYPE(std::optional<Argb>)

class ColorCodecTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hexTextOfAColour_data()
    {
        QTest::addColumn<Argb>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("padded, alpha ignored") << Argb(0xFF0A0B0C) << QStringLiteral("#0A0B0C");
        QTest::newRow("transparent") << Argb(0x003B82F6) << QStringLiteral("#3B82F6");
        QTest::newRow("black") << Argb(0xFF000000) << QStringLiteral("#000000");
        QTest::newRow("white") << Argb(0xFFFFFFFF) << QStringLiteral("#FFFFFF");
    }
    void hexTextOfAColour()
    {
        QFETCH(Argb, value);
        QFETCH(QString, expected);
        QCOMPARE(toHexRgb(value), expected);
    }

    void parsingHexText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<Argb>>("expected");
        // Declared as the optional rather than as Argb because a streamed value must have exactly
        // its column's type.
        const std::optional<Argb> color = Argb(0xFF0A0B0C);
        QTest::newRow("bare lower case") << QStringLiteral("0a0b0c") << color;
        QTest::newRow("with #") << QStringLiteral("#0A0B0C") << color;
        QTest::newRow("spaces around") << QStringLiteral("  #0a0b0c \t") << color;
        QTest::newRow("three digits") << QStringLiteral("#ABC") << std::optional<Argb>();
        QTest::newRow("six other letters") << QStringLiteral("GHIJKL") << std::optional<Argb>();
        QTest::newRow("seven digits") << QStringLiteral("#0A0B0C0") << std::optional<Argb>();
        QTest::newRow("two #") << QStringLiteral("##0A0B0C") << std::optional<Argb>();
        // Six characters long, so a length check alone would let the sign through.
        QTest::newRow("sign") << QStringLiteral("+A0B0C") << std::optional<Argb>();
        QTest::newRow("space inside") << QStringLiteral("0A0 B0C") << std::optional<Argb>();
        // These are six characters that Unicode counts as digits; only ASCII ones are accepted.
        QTest::newRow("fullwidth digits") << QStringLiteral("０１２３４５") << std::optional<Argb>();
        QTest::newRow("blank") << QStringLiteral("   ") << std::optional<Argb>();
        QTest::newRow("only #") << QStringLiteral("#") << std::optional<Argb>();
    }
    void parsingHexText()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<Argb>, expected);
        QCOMPARE(parseHexRgb(text), expected);
    }

    void coloursFromChannels_data()
    {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("b");
        QTest::addColumn<Argb>("expected");
        QTest::newRow("plain") << 59 << 130 << 246 << Argb(0xFF3B82F6);
        // Each channel is limited to 0..255 by itself: -5 becomes 00, while 256 and 1000 become
        // FF. Keeping just the low byte would turn 256 into 00.
        QTest::newRow("clamped") << -5 << 256 << 1000 << Argb(0xFF00FFFF);
        QTest::newRow("zero") << 0 << 0 << 0 << Argb(0xFF000000);
    }
    void coloursFromChannels()
    {
        QFETCH(int, r);
        QFETCH(int, g);
        QFETCH(int, b);
        QFETCH(Argb, expected);
        QCOMPARE(colorValueFromRgb(r, g, b), expected);
    }

    void hexTextRoundTrips()
    {
        // The trip loses the original alpha, so the result is compared with the opaque form:
        // 0x12ABCDEF becomes "#ABCDEF" and comes back as 0xFFABCDEF.
        for (const Argb value : {Argb(0x00000000), Argb(0x12ABCDEF), Argb(0xFF3B82F6)}) {
            QCOMPARE(parseHexRgb(toHexRgb(value)), opaqueColor(value));
        }
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(ColorCodecTest)
#include "tst_color_codec.moc"
