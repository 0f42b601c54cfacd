/*
 * Pins down the byte format of stored values and frames, mostly by comparing with bytes written
 * out by hand. encode() and decode() handle a bare value, while FrameCodec adds a length, a key
 * and four closing bytes around it. Codecs for records come from a RecordCodecTable; PointCodec is
 * the small sample used where a record is needed. Other tests cover malformed input, strict UTF-8
 * decoding, shared strings and lists, key limits and order, and buffer growth. A change that
 * breaks one of the byte comparisons also changes how existing files are read or written.
 */
#include "core/common/Errors.h"
#include "core/storage/ByteReader.h"
#include "core/storage/ByteWriter.h"
#include "core/storage/FrameCodec.h"
#include "core/storage/RecordCodecTable.h"
#include "core/storage/RecordFields.h"
#include "core/storage/StrictUtf8.h"
#include "core/storage/StringInterner.h"
#include "core/storage/ValueReader.h"
#include "core/storage/ValueWriter.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTest>
#include <algorithm>

using namespace quorvel;

namespace {

// Sample record with a number and a text. Tests also use it without its codec to provoke the
// unknown-type error.
struct Point
{
    qint64 x = 0;
    QString label;
    friend bool operator==(const Point &, const Point &) = default;
};

class PointCodec final : public TypedRecordCodec<Point>
{
public:
    [[nodiscard]] int id() const override { return 7; }
    void writeRecord(ValueWriter &writer, const Point &record) const override
    {
        // The field count, followed by a number and a value for each field.
        writer.writeByte(2);
        writer.writeField(0, record.x);
        writer.writeField(1, record.label);
    }
    [[nodiscard]] Point readRecord(ValueReader &reader) const override
    {
        // Collects the fields first and then picks them by number, 0 for x and 1 for label.
        const RecordFields fields = RecordFields::read(reader, "Point");
        return Point{fields.requireInt(0), fields.requireString(1)};
    }
};

struct Other
{
    friend bool operator==(const Other &, const Other &) = default;
};

// A codec with a free choice of id and an empty body, for testing which ids a table accepts.
class IdCodec final : public TypedRecordCodec<Other>
{
public:
    explicit IdCodec(int id) : m_id(id) {}
    [[nodiscard]] int id() const override { return m_id; }
    void writeRecord(ValueWriter &, const Other &) const override {}
    [[nodiscard]] Other readRecord(ValueReader &) const override { return {}; }

private:
    int m_id;
};

QByteArray hex(const char *text)
{
    // Spaces let the expected bytes be grouped by meaning. fromHex skips characters that are not
    // hex digits, so a typing error shortens the result instead of failing.
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Encodes a bare value: no length, key or closing bytes.
QByteArray encode(const RecordValue &value, const RecordCodecTable &codecs)
{
    ByteWriter out;
    ValueWriter writer(out, codecs);
    writer.writeValue(value);
    // Copies the bytes, since the view points into a buffer that ends with this function.
    return out.view().toByteArray();
}

RecordValue decode(const QByteArray &bytes, const RecordCodecTable &codecs)
{
    ByteReader in(bytes);
    ValueReader reader(in, codecs);
    RecordValue value = reader.readValue();
    // Leftover bytes mean that the reader took less than the whole encoding, which a comparison of
    // values alone would miss.
    if (in.remaining() != 0)
        throw FormatError(QStringLiteral("trailing bytes"));
    return value;
}

// Runs the action and returns the message of the error it throws, or an empty string if it
// succeeds. Exceptions of other types pass through and fail the test.
QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const QuorvelError &error) {
        return error.message();
    }
    return {};
}

RecordCodecTable pointCodecs()
{
    RecordCodecTable codecs;
    codecs.add(std::make_shared<PointCodec>());
    return codecs;
}

} // namespace

class TestFrameCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workedExamplesAreReproduced()
    {
        const RecordCodecTable codecs;
        ByteWriter out;
        const RecordValue one = RecordValue::fromInt(1);
        // 20 bytes in all: 4 for the length, which counts itself, 3 for the key (type 01, length
        // 1, letter a), 9 for the value (tag 01 and the double 1.0) and 4 closing bytes.
        QCOMPARE(FrameCodec::write(out, RecordKey(QStringLiteral("a")), &one, codecs), 20u);
        QCOMPARE(out.view().toByteArray(), hex("14000000 010161 01000000000000F03F 6E1D020F"));

        ByteWriter deletion;
        // A null pointer writes a deletion: the value is left out, so 4 + 3 + 4 = 11 bytes. It
        // reads back as a frame without a value.
        QCOMPARE(FrameCodec::write(deletion, RecordKey(QStringLiteral("a")), nullptr, codecs), 11u);
        QCOMPARE(deletion.view().toByteArray(), hex("0B000000 010161 3C8107BD"));

        const FrameCodec::Frame put = FrameCodec::read(out.view(), codecs);
        QCOMPARE(put.key, RecordKey(QStringLiteral("a")));
        QCOMPARE(put.value, std::optional<RecordValue>(one));
        QVERIFY(!FrameCodec::read(deletion.view(), codecs).value.has_value());
    }

    void integerKeysAreFourBytes()
    {
        const RecordCodecTable codecs;
        ByteWriter out;
        // A null value is not a deletion. It is passed by address and stored as the single tag
        // byte 00.
        const RecordValue value;
        FrameCodec::write(out, RecordKey(quint32{0x01020304}), &value, codecs);
        // Skips the length and takes the key type 00, the four key bytes with the lowest first,
        // and the tag of the null value.
        QCOMPARE(out.view().sliced(4, 6).toByteArray(), hex("00 04030201 00"));
        QCOMPARE(FrameCodec::read(out.view(), codecs).key, RecordKey(quint32{0x01020304}));
    }

    void valuesEncodeWithTheirTags_data()
    {
        QTest::addColumn<RecordValue>("value");
        QTest::addColumn<QByteArray>("bytes");
        const QDateTime second = QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC);
        QTest::newRow("null") << RecordValue() << hex("00");
        // Integers are stored as 8-byte doubles with the lowest byte first: 1 is 1.0, or
        // 3FF0000000000000. The tag, 01 against 02, is what separates an integer from a double.
        QTest::newRow("integer") << RecordValue::fromInt(1) << hex("01 000000000000F03F");
        QTest::newRow("negative integer") << RecordValue::fromInt(-2) << hex("01 00000000000000C0");
        QTest::newRow("double") << RecordValue::fromDouble(1.5) << hex("02 000000000000F83F");
        QTest::newRow("true") << RecordValue::fromBool(true) << hex("03 01");
        QTest::newRow("false") << RecordValue::fromBool(false) << hex("03 00");
        // The length counts UTF-8 bytes, not characters: one letter, two bytes.
        QTest::newRow("string") << RecordValue::fromString(QStringLiteral("é")) << hex("04 02000000 C3A9");
        QTest::newRow("empty string") << RecordValue::fromString(QString()) << hex("04 00000000");
        QTest::newRow("bytes") << RecordValue::fromBytes(hex("0102")) << hex("05 02000000 0102");
        // In a typed list the items have no tags of their own, as the list tag names their type.
        // In the general list further down each item brings its tag.
        QTest::newRow("integer list") << RecordValue::fromIntList({1}) << hex("06 01000000 000000000000F03F");
        QTest::newRow("double list") << RecordValue::fromDoubleList({0.5}) << hex("07 01000000 000000000000E03F");
        QTest::newRow("boolean list") << RecordValue::fromBoolList({true, false}) << hex("08 02000000 0100");
        QTest::newRow("string list") << RecordValue::fromStringList({QStringLiteral("a"), QStringLiteral("bc")})
                                     << hex("09 02000000 01000000 61 02000000 6263");
        QTest::newRow("general list with null") << RecordValue::fromList({RecordValue(), RecordValue::fromInt(1)})
                                                << hex("0A 02000000 00 01000000000000F03F");
        // One entry, written as a key and then a value, both with their tags.
        QTest::newRow("map") << RecordValue::fromMap(
                                    {{RecordValue::fromString(QStringLiteral("k")), RecordValue::fromBool(true)}})
                             << hex("0B 01000000 04 01000000 6B 03 01");
        // Milliseconds since the epoch as a double, here 1000.0, then 01 for UTC or 00 for local
        // time. The local row is the same instant, so just the last byte differs.
        QTest::newRow("utc date-time") << RecordValue::fromDateTime(second) << hex("12 0000000000408F40 01");
        QTest::newRow("local date-time") << RecordValue::fromDateTime(second.toLocalTime())
                                         << hex("12 0000000000408F40 00");
        QTest::newRow("date-time before the epoch")
            << RecordValue::fromDateTime(QDateTime::fromMSecsSinceEpoch(-1, Qt::UTC)) << hex("12 000000000000F0BF 01");
        // Tag 0x27 is 39, the codec id 7 plus 32. Then come the count 2, field 0 with the integer
        // 2, and field 1 with the text p.
        QTest::newRow("record") << RecordValue::fromRecord(Point{2, QStringLiteral("p")})
                                << hex("27 02 00 0100000000000000 40 01 04 01000000 70");
    }
    void valuesEncodeWithTheirTags()
    {
        QFETCH(RecordValue, value);
        QFETCH(QByteArray, bytes);
        const RecordCodecTable codecs = pointCodecs();
        // Compared as spaced hex text, so a failure shows readable bytes.
        QCOMPARE(encode(value, codecs).toHex(' '), bytes.toHex(' '));
        const RecordValue back = decode(bytes, codecs);
        QVERIFY(back == value);
    }

    void readingNormalisesStoredNumbers_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<RecordValue>("expected");
        QTest::newRow("fraction truncates") << hex("01 3333333333330740") << RecordValue::fromInt(2); // 2.9
        QTest::newRow("toward zero") << hex("01 33333333333307C0") << RecordValue::fromInt(-2);       // -2.9
        QTest::newRow("any non-zero is true") << hex("03 07") << RecordValue::fromBool(true);
        // The older tag 0x10 has no zone byte and is read as local time.
        QTest::newRow("date-time without zone")
            << hex("10 0000000000408F40") << RecordValue::fromDateTime(QDateTime::fromMSecsSinceEpoch(1000));
        // -1.5 goes down to -2, whereas the truncation used for integers above would give -1.
        QTest::newRow("fractional milliseconds floor")
            << hex("12 000000000000F8BF 01") // -1.5
            << RecordValue::fromDateTime(QDateTime::fromMSecsSinceEpoch(-2, Qt::UTC));
    }
    void readingNormalisesStoredNumbers()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(RecordValue, expected);
        // These inputs can only be decoded: writing the expected value gives different bytes, so a
        // round trip would not reach them.
        QVERIFY(decode(bytes, RecordCodecTable()) == expected);
    }

    void integersBeyondTwoToTheFiftyThreeLosePrecision()
    {
        // 2^53 + 1 has no exact double and is stored as 2^53. Fields inside a record go through
        // the same number format and lose the 1 as well.
        const qint64 big = (qint64{1} << 53) + 1;
        const RecordCodecTable codecs = pointCodecs();
        QCOMPARE(decode(encode(RecordValue::fromInt(big), codecs), codecs).toInt(), qint64{1} << 53);
        const RecordValue record = decode(encode(RecordValue::fromRecord(Point{big, QString()}), codecs), codecs);
        QCOMPARE(record.record<Point>()->x, qint64{1} << 53);
    }

    void dateTimesKeepMillisecondsAndZone()
    {
        const RecordCodecTable codecs;
        const QDateTime local = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 123));
        // One millisecond before the epoch, so the stored number is negative.
        const QDateTime utc = QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 999), Qt::UTC);
        for (const QDateTime &value : {local, utc}) {
            const QDateTime back = decode(encode(RecordValue::fromDateTime(value), codecs), codecs).toDateTime();
            QCOMPARE(back, value);
            // Two date-times are equal when they mean the same instant, so the zone needs a check
            // of its own.
            QCOMPARE(back.timeSpec(), value.timeSpec());
        }
    }

    void readErrors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString short_ = QStringLiteral("Not enough bytes available.");
        const QString utf8 = QStringLiteral("Malformed UTF-8 in a stored string.");
        QTest::newRow("reserved links tag") << hex("0C 00000000") << QStringLiteral("Cannot read, unknown typeId: 12");
        QTest::newRow("reserved big integer") << hex("11") << QStringLiteral("Cannot read, unknown typeId: 17");
        QTest::newRow("gap in the tags") << hex("0D") << QStringLiteral("Cannot read, unknown typeId: 13");
        // 0x28 is 40, codec id 8 plus 32, and the table has no codec with that id.
        QTest::newRow("record without codec") << hex("28 00") << QStringLiteral("Cannot read, unknown typeId: 40");
        QTest::newRow("last tag") << hex("FF") << QStringLiteral("Cannot read, unknown typeId: 255");
        QTest::newRow("short double") << hex("02 0000") << short_;
        QTest::newRow("string longer than its bytes") << hex("04 05000000 6162") << short_;
        // The count claims 4,294,967,295 items with a single byte left. Reserving room for 8-byte
        // items before checking would ask for about 34 GB.
        QTest::newRow("huge list count") << hex("06 FFFFFFFF 00") << short_;
        QTest::newRow("huge general list") << hex("0A FFFFFFFF 00") << short_;
        QTest::newRow("date-time without zone byte") << hex("12 0000000000408F40") << short_;
        // Three fields are announced and one is present.
        QTest::newRow("record fields past the end") << hex("27 03 00 01000000000000F03F") << short_;
        QTest::newRow("lone continuation byte") << hex("04 01000000 80") << utf8;
        QTest::newRow("cut two-byte sequence") << hex("04 02000000 61C3") << utf8;
        // C0 AF spells "/" in two bytes where one is enough; such longer spellings are not allowed
        // in UTF-8.
        QTest::newRow("overlong slash") << hex("04 02000000 C0AF") << utf8;
        // ED A0 80 would be U+D800, half of a surrogate pair, and the next row would be U+110000,
        // just past the last code point.
        QTest::newRow("encoded surrogate") << hex("04 03000000 EDA080") << utf8;
        QTest::newRow("beyond U+10FFFF") << hex("04 04000000 F4908080") << utf8;
        QTest::newRow("invalid byte") << hex("04 01000000 FF") << utf8;
        QTest::newRow("malformed in a string list") << hex("09 01000000 01000000 FE") << utf8;
        // The bytes are the double for infinity, which has no integer value.
        QTest::newRow("integer out of range")
            << hex("01 000000000000F07F") << QStringLiteral("Stored integer is out of range.");
        // A few megabytes of nesting would otherwise run the reader out of stack.
        const QString deep = QStringLiteral("Stored values are nested too deeply.");
        QTest::newRow("lists nested a million deep") << hex("0A 01000000").repeated(1'000'000) + hex("00") << deep;
        QTest::newRow("map values nested a million deep") << hex("0B 01000000 00").repeated(1'000'000) + hex("00") << deep;
        // Each level is a Point with one field, number 0, holding the next Point. This needs
        // PointCodec in the table; without it the first byte would already be an unknown type.
        QTest::newRow("records nested a million deep") << hex("27 01 00").repeated(1'000'000) + hex("00") << deep;
    }

    void valuesNestedAsDeepAsTheProgramGoesDecode()
    {
        RecordValue value = RecordValue::fromString(QStringLiteral("inner"));
        // Wraps the text in 100 lists. Together with the rows nested a million deep this brackets
        // the depth limit: it may not drop so far that this value fails.
        for (int level = 0; level < 100; ++level)
            value = RecordValue::fromList({value, RecordValue::fromInt(level)});
        QVERIFY(decode(encode(value, RecordCodecTable()), RecordCodecTable()) == value);
    }
    void readErrors()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const RecordCodecTable codecs = pointCodecs();
        // If decoding succeeds, errorOf() returns an empty string and the comparison fails too.
        QCOMPARE(errorOf([&] { (void)decode(bytes, codecs); }), message);
    }

    void textSurvivesExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("cyrillic") << QStringLiteral("Привет, мир");
        // A decoder may treat this character as an encoding mark and drop it; here it is part of
        // the text.
        QTest::newRow("leading byte-order mark") << QString(QChar(0xFEFF)) + QStringLiteral("a");
        QTest::newRow("emoji") << QStringLiteral("\U0001F600 ok");
        QTest::newRow("nul inside") << QString(QChar(0)) + QStringLiteral("x");
        QTest::newRow("long ascii") << QString(1000, u'x');
    }
    void textSurvivesExactly()
    {
        QFETCH(QString, text);
        const RecordCodecTable codecs;
        QCOMPARE(decode(encode(RecordValue::fromString(text), codecs), codecs).toString(), text);
        ByteWriter out;
        // Keys may take at most 255 bytes. 60 UTF-16 units need no more than 180 bytes, so the
        // shortened text fits as a key.
        const RecordValue value = RecordValue::fromString(text.left(60));
        FrameCodec::write(out, RecordKey(text.left(60)), &value, codecs);
        QCOMPARE(FrameCodec::read(out.view(), codecs).key, RecordKey(text.left(60)));
    }

    void strictDecoderAgreesWithQtOnRandomBytes()
    {
        // Pieces of valid and invalid UTF-8 strung together at random; Qt's own decoder (which
        // flags every malformed sequence) is the reference for both the verdict and the text.
        const QList<QByteArray> pieces{"a",
                                       "xyz01234",
                                       "\xC3\xA9",
                                       "\xD0\x96",
                                       "\xE2\x82\xAC",
                                       "\xEF\xBB\xBF",
                                       "\xF0\x9F\x98\x80",
                                       "\xF4\x8F\xBF\xBF",
                                       "\x80",
                                       "\xC0\x80",
                                       "\xC1\xBF",
                                       "\xE0\x9F\xBF",
                                       "\xED\xA0\x80",
                                       "\xED\x9F\xBF",
                                       "\xF0\x8F\xBF\xBF",
                                       "\xF4\x90\x80\x80",
                                       "\xF5\x80\x80\x80",
                                       "\xFF",
                                       "\xC3",
                                       "\xE2\x82"};
        // A fixed seed gives the same inputs on each run, so a failure can be repeated.
        QRandomGenerator random(20240501);
        int malformed = 0;
        for (int round = 0; round < 20000; ++round) {
            QByteArray bytes;
            // The upper bound is exclusive: 1 to 11 pieces.
            const int count = random.bounded(1, 12);
            // Neighbouring pieces can join up: C3 followed by 80 is a valid letter although each
            // is malformed alone. The verdict therefore has to come from the whole string.
            for (int i = 0; i < count; ++i)
                bytes += pieces.at(random.bounded(pieces.size()));
            // Stateless makes a sequence cut off at the end an error instead of keeping it for a
            // next call. ConvertInitialBom keeps a leading byte-order mark in the text. A new
            // decoder each round starts without an old error.
            QStringDecoder qt(QStringDecoder::Utf8,
                              QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
            // The type must be QString: decode() returns a proxy that does its work when
            // converted, and hasError() below is valid only after that.
            const QString expected = qt.decode(bytes);
            const std::optional<QString> actual = StrictUtf8::decode(bytes);
            QVERIFY2(actual.has_value() == !qt.hasError(), bytes.toHex(' ').constData());
            if (actual)
                QCOMPARE(*actual, expected);
            else
                ++malformed;
        }
        QVERIFY(malformed > 1000 && malformed < 19000); // both verdicts were exercised
    }

    void internerSharesEqualStrings()
    {
        StringInterner interner;
        const QString first = interner.intern("tag-1");
        const QString second = interner.intern(QByteArray("tag-1"));
        QCOMPARE(first, QStringLiteral("tag-1"));
        // Equal pointers show that both strings use the same storage, not just the same letters.
        QVERIFY(first.constData() == second.constData());
        QCOMPARE(interner.intern("\xD0\x96"), QStringLiteral("Ж"));
        QVERIFY_THROWS_EXCEPTION(FormatError, (void)interner.intern("\xD0"));

        // Whole lists are shared too, and a different list is not mistaken for a known one.
        const RecordCodecTable codecs;
        // Reads a list with a new reader each time but the same interner, so sharing has to come
        // from the interner.
        const auto readWith = [&](const QByteArray &bytes) {
            ByteReader in(bytes);
            ValueReader reader(in, codecs);
            reader.setInterner(&interner);
            const QStringList list = reader.readValue().toStringList();
            if (in.remaining() != 0)
                throw FormatError(QStringLiteral("trailing bytes"));
            return list;
        };
        const QByteArray ab = hex("09 02000000 01000000 61 02000000 6263");
        const QStringList firstList = readWith(ab);
        const QStringList againList = readWith(ab + QByteArray());
        QCOMPARE(firstList, (QStringList{QStringLiteral("a"), QStringLiteral("bc")}));
        QVERIFY(firstList.constData() == againList.constData());
        // Differs from the known list in the last byte alone; count and lengths are the same.
        QCOMPARE(readWith(hex("09 02000000 01000000 61 02000000 6264")),
                 (QStringList{QStringLiteral("a"), QStringLiteral("bd")}));
        // Begins like the known list, but its second string claims 9 bytes with 2 left. It must
        // fail as it would without an interner.
        QCOMPARE(errorOf([&] { (void)readWith(hex("09 02000000 01000000 61 09000000 6263")); }),
                 QStringLiteral("Not enough bytes available."));
    }

    void writeErrorsLeaveTheBufferAsItWas()
    {
        const RecordCodecTable codecs;
        ByteWriter out;
        // Stands for data already in the buffer. A failed write has to take back what it added, so
        // the size must return to 1.
        out.writeUint8(0xAB);
        const RecordValue unknown = RecordValue::fromRecord(Point{});
        QVERIFY(errorOf([&] {
                    FrameCodec::write(out, RecordKey(QStringLiteral("k")), &unknown, codecs);
                }).startsWith(QStringLiteral("Cannot write, unknown type: ")));
        QCOMPARE(out.size(), 1);
        const RecordValue value;
        // The second kind of failure: the value is fine, but the key is one byte too long.
        QVERIFY(!errorOf([&] { FrameCodec::write(out, RecordKey(QString(256, u'k')), &value, codecs); }).isEmpty());
        QCOMPARE(out.size(), 1);
    }

    void stringKeysAreLimitedTo255Bytes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("255 ascii") << QString(255, u'k') << true;
        QTest::newRow("256 ascii") << QString(256, u'k') << false;
        // 127 × 2 + 1 = 255 bytes, exactly at the limit, though the key has just 128 characters.
        // The limit counts UTF-8 bytes, and 255 is the most the one-byte key length can hold.
        QTest::newRow("127 two-byte and one ascii") << QString(127, QChar(0xE9)) + u'k' << true;
        QTest::newRow("128 two-byte") << QString(128, QChar(0xE9)) << false;
        QTest::newRow("85 three-byte") << QString(85, QChar(0x4E2D)) << true;
        QTest::newRow("empty") << QString() << true;
    }
    void stringKeysAreLimitedTo255Bytes()
    {
        QFETCH(QString, key);
        QFETCH(bool, accepted);
        const RecordCodecTable codecs;
        ByteWriter out;
        bool threw = false;
        try {
            // checkKey runs first, so a refused key never gets to write(). An accepted key must
            // pass both and read back unchanged.
            FrameCodec::checkKey(RecordKey(key));
            FrameCodec::write(out, RecordKey(key), nullptr, codecs);
        } catch (const ArgumentError &) {
            threw = true;
        }
        QCOMPARE(threw, !accepted);
        if (accepted)
            QCOMPARE(FrameCodec::read(out.view(), codecs).key, RecordKey(key));
    }

    void unsupportedKeyTypeIsAnError()
    {
        // Ten bytes with a matching length field, and key type 02, which is neither integer (00)
        // nor text (01).
        QByteArray frame = hex("0A000000 02 00 00000000");
        QCOMPARE(errorOf([&] { (void)FrameCodec::read(frame, RecordCodecTable()); }),
                 QStringLiteral("Unsupported key type. Frame might be corrupted."));
    }

    void keysOrderIntegersFirstThenUtf16Units()
    {
        QList<RecordKey> keys{RecordKey(QStringLiteral("b")),          RecordKey(quint32{10}),
                              RecordKey(QStringLiteral("Z")),          RecordKey(QString(QChar(0xFFFF))),
                              RecordKey(QStringLiteral("\U0001F600")), RecordKey(quint32{2}),
                              RecordKey(QStringLiteral("a"))};
        // Integers compare by value, so 2 comes before 10. Texts compare without regard to
        // alphabet rules, so Z (5A) comes before a (61).
        std::sort(keys.begin(), keys.end());
        // U+1F600 is stored as the surrogates D83D DE00, which sort below U+FFFF.
        const QList<RecordKey> expected{RecordKey(quint32{2}),
                                        RecordKey(quint32{10}),
                                        RecordKey(QStringLiteral("Z")),
                                        RecordKey(QStringLiteral("a")),
                                        RecordKey(QStringLiteral("b")),
                                        RecordKey(QStringLiteral("\U0001F600")),
                                        RecordKey(QString(QChar(0xFFFF)))};
        QCOMPARE(keys, expected);
    }

    void writerGrowsToPowersOfTwo()
    {
        ByteWriter out;
        QCOMPARE(out.capacity(), 4096);
        out.writeBytes(QByteArray(5000, 'x'));
        // The buffer jumps past 8192, which would have held the 5000 bytes, to the next power of
        // two. The contents must survive the move.
        QCOMPARE(out.capacity(), 16384);
        QCOMPARE(out.size(), 5000);
        QCOMPARE(out.view().toByteArray(), QByteArray(5000, 'x'));
    }

    void codecIdsAreChecked()
    {
        RecordCodecTable codecs;
        QVERIFY_THROWS_EXCEPTION(ArgumentError, codecs.add(std::make_shared<IdCodec>(-1)));
        // The record tag is the id plus 32 and has to fit in one byte, so 223 (tag 255) is the
        // last usable id and 224 is refused.
        QVERIFY_THROWS_EXCEPTION(ArgumentError, codecs.add(std::make_shared<IdCodec>(224)));
        codecs.add(std::make_shared<IdCodec>(223));
        QVERIFY(codecs.contains(223));
        codecs.add(std::make_shared<PointCodec>());
        // Adding the same kind of codec twice is refused, so an existing entry is not silently
        // replaced.
        QVERIFY_THROWS_EXCEPTION(ArgumentError, codecs.add(std::make_shared<PointCodec>()));
        // Reading finds a codec by its id, writing by the C++ type of the record; one add() has to
        // serve both.
        QVERIFY(codecs.findByType(typeid(Point)) != nullptr);
    }
};

QTEST_GUILESS_MAIN(TestFrameCodec)
#include "tst_frame_codec.moc"
