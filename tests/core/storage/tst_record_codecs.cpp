/*
 * Checks how phrases, tags, image cards, image filters and labels turn into tagged bytes and back,
 * and how their value types copy and compare. Two paths feed the tests: records go through the
 * registered adapters and come out as bytes, while hand-built bytes go the other way to imitate
 * old, incomplete or malformed data. The last two tests work on whole store files, reading the
 * committed ones and then writing new ones to compare byte for byte. A fixed clock is shared by
 * the adapters that fill in missing dates, so defaults based on the current time can be compared
 * exactly.
 */
#include "StorageFixture.h"
#include "core/common/Errors.h"
#include "core/features/images/data/ImageCardAdapter.h"
#include "core/features/images/data/ImageFilterAdapter.h"
#include "core/features/images/domain/ImageAttachment.h"
#include "core/features/labels/data/LabelAdapter.h"
#include "core/features/phrases/data/PhraseAdapter.h"
#include "core/features/phrases/data/TagAdapter.h"
#include "core/storage/ByteReader.h"
#include "core/storage/ByteWriter.h"
#include "core/storage/RecordCodecTable.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreRegistry.h"
#include "core/storage/ValueReader.h"
#include "core/storage/ValueWriter.h"
#include "support/FixedClock.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvel;
namespace fixture = quorvel::test::storageFixture;

namespace {

using Fields = QList<std::pair<int, RecordValue>>;

// The result is in local time, so expected records built with it carry the same time spec as dates
// read back as local.
QDateTime local(qint64 millis)
{
    return QDateTime::fromMSecsSinceEpoch(millis);
}

RecordValue str(const char *text)
{
    return RecordValue::fromString(QString::fromUtf8(text));
}

RecordValue date(qint64 millis)
{
    return RecordValue::fromDateTime(local(millis));
}

// The tagged bytes of a record with the given codec id and fields, as an older or odd writer left them.
QByteArray storedRecord(int codecId, const Fields &fields, int declaredCount = -1)
{
    // An empty table is enough because the field values passed in are plain values and lists, not
    // nested records. The record's own tag is written by hand below, so no adapter takes part and
    // the bytes can break an adapter's rules.
    RecordCodecTable none;
    ByteWriter out;
    ValueWriter writer(out, none);
    // A record's tag is its codec id plus 32, so codec 1 (Phrase) starts with 33, or hex 21, and
    // codec 5 (Label) with 37.
    writer.writeByte(static_cast<quint8>(32 + codecId));
    // A negative declaredCount means the true number of fields. Passing 3 with a single field
    // yields a record that promises more than it holds. Tag, count and field number each take one
    // byte.
    writer.writeByte(static_cast<quint8>(declaredCount >= 0 ? declaredCount : fields.size()));
    // The pairs are written in list order with repeats kept, which lets a test store the same
    // field number twice.
    for (const auto &[number, value] : fields) {
        writer.writeByte(static_cast<quint8>(number));
        writer.writeValue(value);
    }
    return out.view().toByteArray();
}

// Holds the five adapters and one clock, and creates a new reader or writer for each call, so no
// stream position carries over between calls.
class CodecFixture
{
public:
    CodecFixture()
    {
        // PhraseAdapter gets no clock: both dates of a phrase are required fields, so there is no
        // missing date to fill in. The other four share the clock below, and advancing it changes
        // the defaults of later reads.
        m_codecs.add(std::make_shared<PhraseAdapter>());
        m_codecs.add(std::make_shared<TagAdapter>(clock));
        m_codecs.add(std::make_shared<ImageCardAdapter>(clock));
        m_codecs.add(std::make_shared<ImageFilterAdapter>(clock));
        m_codecs.add(std::make_shared<LabelAdapter>(clock));
    }

    [[nodiscard]] RecordValue read(const QByteArray &bytes) const
    {
        // Reads one value from the start of the bytes and doesn't check for leftovers; fieldOrder
        // does that.
        ByteReader in(bytes);
        ValueReader reader(in, m_codecs);
        return reader.readValue();
    }

    template <typename T> [[nodiscard]] T readAs(const QByteArray &bytes) const
    {
        // The record pointer refers into this local value, so the record is returned as a copy. A
        // value of another type gives a null pointer and becomes a FormatError instead of a crash.
        const RecordValue value = read(bytes);
        const T *record = value.record<T>();
        if (record == nullptr)
            throw FormatError(QStringLiteral("not the expected record"));
        return *record;
    }

    [[nodiscard]] QByteArray write(const RecordValue &value) const
    {
        ByteWriter out;
        ValueWriter writer(out, m_codecs);
        writer.writeValue(value);
        return out.view().toByteArray();
    }

    // The field numbers of a stored record, in the order they were written.
    [[nodiscard]] QList<int> fieldOrder(const QByteArray &bytes) const
    {
        // With an empty table the reader handles the field values as plain values and the record
        // tag is skipped as a raw byte. This shows the order on disk without relying on the
        // adapter under test, but it works only for records whose fields hold no records
        // themselves.
        RecordCodecTable none;
        ByteReader in(bytes);
        ValueReader reader(in, none);
        (void)reader.readByte();
        QList<int> numbers;
        const int count = reader.readByte();
        for (int i = 0; i < count; ++i) {
            numbers.append(reader.readByte());
            (void)reader.readValue();
        }
        // Leftover bytes add -1, which is no valid field number, so a count byte that is too small
        // makes the order comparison fail instead of passing unnoticed.
        if (in.remaining() != 0)
            numbers.append(-1);
        return numbers;
    }

    // The clock counts in microseconds while local() takes milliseconds: this start equals
    // local(1'650'000'000'000). It is public so that tests can advance it and read the expected
    // default time.
    std::shared_ptr<test::FixedClock> clock = std::make_shared<test::FixedClock>(1'650'000'000'000'000);

private:
    RecordCodecTable m_codecs;
};

// Returns an empty string when nothing is thrown, so comparing with a non-empty message also fails
// if the action succeeds. Exceptions outside QuorvelError pass through.
QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const QuorvelError &error) {
        return error.message();
    }
    return {};
}

} // namespace

namespace QTest {
// QCOMPARE prints this text when two phrases differ. The specialisation must stand in namespace
// QTest and before the first comparison that uses it. The usage history is left out, so phrases
// that differ only there print alike.
template <> char *toString(const Phrase &phrase)
{
    // Qt Test frees the text with delete[], so it has to be a qstrdup copy; the buffer behind
    // qPrintable is gone at the end of the statement.
    return qstrdup(qPrintable(phrase.id() + u' ' + phrase.text() + u' ' + QString::number(phrase.usageCount()) + u'/' +
                              QString::number(phrase.totalUsageCount()) + u' ' + phrase.tagIds().join(u',') + u' ' +
                              phrase.createdAt().toString(Qt::ISODateWithMs) + u' ' +
                              phrase.updatedAt().toString(Qt::ISODateWithMs)));
}
template <> char *toString(const Label &label)
{
    return qstrdup(qPrintable(label.id() + u' ' + label.name() + u' ' + QString::number(label.colorValue(), 16) + u' ' +
                              label.createdAt().toString(Qt::ISODateWithMs) + u' ' +
                              label.updatedAt().toString(Qt::ISODateWithMs) + u' ' + labelScopeValue(label.scope())));
}
} // namespace QTest

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The names and types in QFETCH must match those given to addColumn.
class TestRecordCodecs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void phraseIsWrittenInItsLayout()
    {
        const CodecFixture codecs;
        const Phrase phrase(QStringLiteral("p"), QStringLiteral("t"), 1, 2, {3}, {QStringLiteral("x")}, local(0),
                            local(1000));
        // Hex 21 is the tag 32 + 1 and 08 the field count. Each later row is field number, type
        // tag and payload. Lengths are four little-endian bytes, and integers are stored as
        // doubles, so the count 1 appears as 000000000000F03F. Dates are doubles of milliseconds
        // with one more byte after them: 1000 gives 0000000000408F40. Fields 5, 6 and 7 come
        // before the dates 3 and 4, and that order is part of the layout.
        const QByteArray expected = QByteArray::fromHex("21 08"
                                                        "00 04 01000000 70"
                                                        "01 04 01000000 74"
                                                        "02 01 000000000000F03F"
                                                        "05 09 01000000 01000000 78"
                                                        "06 01 0000000000000040"
                                                        "07 06 01000000 0000000000000840"
                                                        "03 12 0000000000000000 00"
                                                        "04 12 0000000000408F40 00");
        QCOMPARE(codecs.write(RecordValue::fromRecord(phrase)).toHex(' '), expected.toHex(' '));
        // Reads the hand-written bytes, not the writer's output, so an error made the same way in
        // writing and reading can't cancel itself out.
        QCOMPARE(codecs.readAs<Phrase>(expected), phrase);
    }

    void recordsAreWrittenInTheirFieldOrder_data()
    {
        QTest::addColumn<RecordValue>("record");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("Tag") << RecordValue::fromRecord(fixture::tags().first()) << 34 << QList<int>{0, 1, 2, 3, 4};
        // Field 6 is written ahead of the dates 4 and 5. Sorting the fields by number would still
        // read back correctly but would change the stored bytes.
        QTest::newRow("ImageCard") << RecordValue::fromRecord(fixture::imageCards().first()) << 35
                                   << QList<int>{0, 1, 2, 3, 6, 4, 5};
        QTest::newRow("ImageFilter") << RecordValue::fromRecord(fixture::imageFilters().first()) << 36
                                     << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("Label") << RecordValue::fromRecord(fixture::labels().first()) << 37
                               << QList<int>{0, 1, 2, 3, 4, 5};
    }
    void recordsAreWrittenInTheirFieldOrder()
    {
        QFETCH(RecordValue, record);
        QFETCH(int, tag);
        QFETCH(QList<int>, order);
        const CodecFixture codecs;
        const QByteArray bytes = codecs.write(record);
        QCOMPARE(static_cast<quint8>(bytes.at(0)), tag);
        QCOMPARE(codecs.fieldOrder(bytes), order);
        // The round trip goes through the registered adapters, whereas fieldOrder above looked
        // only at the raw structure.
        QVERIFY(codecs.read(bytes) == record);
    }

    void imageCardWithoutDescriptionStoresNull()
    {
        const CodecFixture codecs;
        const ImageCard card = fixture::imageCards().at(1);
        const QByteArray bytes = codecs.write(RecordValue::fromRecord(card));
        // tag, count, field 0 (1 + 1 + 4 + 16 bytes), field 1, then field 2 with the null tag
        const qsizetype field2 = 2 + (2 + 4 + card.id().toUtf8().size()) + (2 + 4 + card.title().toUtf8().size());
        // Field 2 is present with a null value instead of being left out, so the field count stays
        // the same. The offset uses UTF-8 sizes because a character outside ASCII takes more than
        // one stored byte.
        QCOMPARE(bytes.mid(field2, 2), QByteArray::fromHex("0200"));
        QCOMPARE(codecs.readAs<ImageCard>(bytes).description(), std::nullopt);
    }

    void missingFieldsTakeTheirDefaults()
    {
        CodecFixture codecs;
        const QDateTime now = codecs.clock->nowLocal();

        // Fields 5, 6 and 7 are absent. The lists become empty, and the total usage count starts
        // from the usage count, here 4, not from zero.
        const Phrase legacy = codecs.readAs<Phrase>(storedRecord(
            1, {{0, str("id")}, {1, str("text")}, {2, RecordValue::fromInt(4)}, {3, date(10)}, {4, date(20)}}));
        QCOMPARE(legacy, Phrase(QStringLiteral("id"), QStringLiteral("text"), 4, 4, {}, {}, local(10), local(20)));

        // Only the description, field 6 and both dates are missing. The description becomes null,
        // and both dates take the clock's time.
        const ImageCard card =
            codecs.readAs<ImageCard>(storedRecord(3, {{0, str("c")}, {1, str("t")}, {3, str("p.png")}}));
        QCOMPARE(card, ImageCard(QStringLiteral("c"), QStringLiteral("t"), std::nullopt, QStringLiteral("p.png"), {},
                                 now, now));

        // A missing update date follows the stored creation date, so both are 30 here; the clock
        // is not used while a creation date exists.
        const ImageFilter filter =
            codecs.readAs<ImageFilter>(storedRecord(4, {{0, str("f")}, {1, str("n")}, {2, date(30)}}));
        QCOMPARE(filter, ImageFilter(QStringLiteral("f"), QStringLiteral("n"), 0xFF3B82F6, local(30), local(30)));

        // A label has no required fields: even a record with a count of zero reads, with empty id
        // and name, the default colour and the phrases scope.
        const Label label = codecs.readAs<Label>(storedRecord(5, {}));
        QCOMPARE(label, Label(QString(), QString(), 0xFF3B82F6, now, now, LabelScope::phrases));
    }

    void tagWithoutDatesTakesTheTimeOfEachRead()
    {
        CodecFixture codecs;
        const QByteArray bytes =
            storedRecord(2, {{0, str("t")}, {1, str("name")}, {2, RecordValue::fromInt(0xFF00FF00)}});
        const Tag first = codecs.readAs<Tag>(bytes);
        // Advances by five seconds, given in microseconds. The same bytes then yield a date 5000
        // milliseconds later, which shows that the default is taken at each read and not once when
        // the adapter is built.
        codecs.clock->advance(5'000'000);
        const Tag second = codecs.readAs<Tag>(bytes);
        QCOMPARE(first.createdAt(), local(1'650'000'000'000));
        QCOMPARE(second.createdAt(), local(1'650'000'005'000));
        QCOMPARE(first.updatedAt(), first.createdAt());
        QCOMPARE(second.updatedAt(), second.createdAt());
        // The colour lies above the signed 32-bit range, so it must pass through storage and come
        // back as an unsigned value.
        QCOMPARE(first.colorValue(), 0xFF00FF00u);
    }

    void labelsReadLeniently_data()
    {
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<Label>("expected");
        const Fields base{{0, str("l")}, {1, str("n")}, {2, RecordValue::fromInt(7)}, {3, date(100)}, {4, date(200)}};
        // Appends to the base fields instead of replacing, so for numbers 0 to 4 the record holds
        // the field twice and the later one counts. Those rows therefore rely on the rule that the
        // last row tests by itself.
        const auto with = [&](int number, const RecordValue &value) {
            Fields fields = base;
            fields.append({number, value});
            return fields;
        };
        const Label plain(QStringLiteral("l"), QStringLiteral("n"), 7, local(100), local(200), LabelScope::phrases);
        QTest::newRow("scope images") << with(5, str("images")) << plain.copyWith({.scope = LabelScope::images});
        QTest::newRow("scope phrases") << with(5, str("phrases")) << plain;
        QTest::newRow("integer scope 1") << with(5, RecordValue::fromInt(1))
                                         << plain.copyWith({.scope = LabelScope::images});
        QTest::newRow("integer scope 0") << with(5, RecordValue::fromInt(0)) << plain;
        QTest::newRow("integer scope 2") << with(5, RecordValue::fromInt(2)) << plain;
        QTest::newRow("unknown scope text") << with(5, str("videos")) << plain;
        QTest::newRow("scope of another type") << with(5, RecordValue::fromBool(true)) << plain;
        QTest::newRow("missing scope") << base << plain;
        // Creation is 100 and the appended update date is 50, so the update date is raised to 100.
        // A label read from storage doesn't end up updated before it was created.
        QTest::newRow("updated before created") << with(4, date(50)) << plain.copyWith({.updatedAt = local(100)});
        QTest::newRow("integer id") << with(0, RecordValue::fromInt(42))
                                    << Label(QStringLiteral("42"), QStringLiteral("n"), 7, local(100), local(200),
                                             LabelScope::phrases);
        QTest::newRow("later duplicate wins")
            << with(1, str("second")) << plain.copyWith({.name = QStringLiteral("second")});
    }
    void labelsReadLeniently()
    {
        QFETCH(Fields, fields);
        QFETCH(Label, expected);
        const CodecFixture codecs;
        const Label label = codecs.readAs<Label>(storedRecord(5, fields));
        QCOMPARE(label, expected);
    }

    void badRecordsFailToRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const Fields phrase{
            {0, str("id")}, {1, str("text")}, {2, RecordValue::fromInt(4)}, {3, date(10)}, {4, date(20)}};
        // The fields are listed in number order, so the list index equals the field number and the
        // same variable serves for removal and for the message.
        for (int missing = 0; missing < 5; ++missing) {
            Fields fields = phrase;
            fields.removeAt(missing);
            QTest::addRow("Phrase without field %d", missing)
                << storedRecord(1, fields) << QStringLiteral("Required field %1 of Phrase is missing.").arg(missing);
        }
        // The wrong value comes as a second field 2 after a valid one. Nothing is missing, so the
        // type error is the one reported.
        QTest::newRow("Phrase with a text count")
            << storedRecord(1, Fields(phrase) << std::pair{2, str("4")})
            << QStringLiteral("Field 2 of Phrase: expected integer, found string.");
        QTest::newRow("Phrase with integer tag ids")
            << storedRecord(1, Fields(phrase) << std::pair{5, RecordValue::fromIntList({1})})
            << QStringLiteral("Field 5 of Phrase: expected list of strings, found list of integers.");
        QTest::newRow("Tag without colour")
            << storedRecord(2, {{0, str("t")}, {1, str("n")}}) << QStringLiteral("Required field 2 of Tag is missing.");
        QTest::newRow("ImageCard with a number as description")
            << storedRecord(3, {{0, str("c")}, {1, str("t")}, {2, RecordValue::fromInt(1)}, {3, str("p")}})
            << QStringLiteral("Field 2 of ImageCard: expected string, found integer.");
        QTest::newRow("Label with a text date")
            << storedRecord(5, {{3, str("yesterday")}})
            << QStringLiteral("Field 3 of Label: expected date-time, found string.");
        // The record declares three fields but holds one. Reading the next field number runs past
        // the end, and this error comes before the check for required fields.
        QTest::newRow("more fields than bytes")
            << storedRecord(4, {{0, str("f")}}, 3) << QStringLiteral("Not enough bytes available.");
    }
    void badRecordsFailToRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const CodecFixture codecs;
        // Calls read, not readAs, so the message comes from decoding and not from the fixture's
        // own type check.
        QCOMPARE(errorOf([&] { (void)codecs.read(bytes); }), message);
    }

    void generalListsOfTheRightElementsAreAccepted()
    {
        const CodecFixture codecs;
        // Fields 5 and 7 are stored as general lists, not as the string and integer lists that the
        // writer produces. They are accepted because each element has the right type; an integer
        // list for field 5 is still refused in the bad-record rows.
        const Phrase phrase =
            codecs.readAs<Phrase>(storedRecord(1, {{0, str("id")},
                                                   {1, str("text")},
                                                   {2, RecordValue::fromInt(1)},
                                                   {3, date(10)},
                                                   {4, date(20)},
                                                   {5, RecordValue::fromList({str("a"), str("b")})},
                                                   {7, RecordValue::fromList({RecordValue::fromInt(5)})}}));
        QCOMPARE(phrase.tagIds(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(phrase.usageHistory(), QList<qint64>{5});
    }

    void copyWithKeepsWhatItMayNotChange()
    {
        const Phrase phrase = fixture::phrases().first();
        // Zero and an empty list are real new values, distinct from leaving a field out. The usage
        // count drops to 0 while the total stays, since lowering one must not erase the other.
        const Phrase changed =
            phrase.copyWith({.text = QStringLiteral("new"), .usageCount = 0, .tagIds = QStringList{}});
        QCOMPARE(changed.text(), QStringLiteral("new"));
        QCOMPARE(changed.usageCount(), 0);
        QCOMPARE(changed.totalUsageCount(), phrase.totalUsageCount());
        QCOMPARE(changed.createdAt(), phrase.createdAt());
        QVERIFY(changed.tagIds().isEmpty());
        // With no changes given, the copy must equal the source in all that the comparison covers.
        QCOMPARE(phrase.copyWith({}), phrase);

        const Label label = fixture::labels().first();
        const Label moved =
            label.copyWith({.name = QStringLiteral("x"), .createdAt = local(1), .scope = LabelScope::images});
        QCOMPARE(moved.id(), label.id());
        QCOMPARE(moved.colorValue(), label.colorValue());
        QCOMPARE(moved.createdAt(), local(1));
        QCOMPARE(moved.scope(), LabelScope::images);

        const ImageFilter filter = fixture::imageFilters().first().copyWith({.colorValue = 0xFF000000u});
        QCOMPARE(filter.colorValue(), 0xFF000000u);
        QCOMPARE(filter.createdAt(), fixture::imageFilters().first().createdAt());

        const Tag tag = fixture::tags().first().copyWith({.id = QStringLiteral("other"), .createdAt = local(2)});
        QCOMPARE(tag.id(), QStringLiteral("other"));
        QCOMPARE(tag.createdAt(), local(2));
    }

    // The description may itself be null, so an empty change can only mean keep the old one.
    // Removing it needs the separate clearDescription flag, which takes priority when a new
    // description is given too.
    void imageCardDescriptionRules_data()
    {
        QTest::addColumn<ImageCardChanges>("changes");
        QTest::addColumn<std::optional<QString>>("description");
        const std::optional<QString> old = fixture::imageCards().first().description();
        QTest::newRow("omitted keeps") << ImageCardChanges{.title = QStringLiteral("t")} << old;
        QTest::newRow("new one replaces")
            << ImageCardChanges{.description = QStringLiteral("d")} << std::optional<QString>(QStringLiteral("d"));
        QTest::newRow("clear wins over a new one")
            << ImageCardChanges{.description = QStringLiteral("d"), .clearDescription = true}
            << std::optional<QString>();
        QTest::newRow("clear alone") << ImageCardChanges{.clearDescription = true} << std::optional<QString>();
    }
    void imageCardDescriptionRules()
    {
        QFETCH(ImageCardChanges, changes);
        QFETCH(std::optional<QString>, description);
        const ImageCard card = fixture::imageCards().first();
        const ImageCard changed = card.copyWith(changes);
        QCOMPARE(changed.description(), description);
        QCOMPARE(changed.id(), card.id());
        QCOMPARE(changed.createdAt(), card.createdAt());
    }

    // Both slash kinds count as separators on every platform, and the name is what follows the
    // last one. For C:/a\b/c.gif that is c.gif, and for a path ending in a separator it is empty.
    void imageAttachments_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("windows path") << QStringLiteral("C:\\Users\\me\\Pictures\\cat.png")
                                      << QStringLiteral("cat.png");
        QTest::newRow("unix path") << QStringLiteral("/home/me/dog.jpeg") << QStringLiteral("dog.jpeg");
        QTest::newRow("mixed separators") << QStringLiteral("C:/a\\b/c.gif") << QStringLiteral("c.gif");
        QTest::newRow("bare name") << QStringLiteral("x.webp") << QStringLiteral("x.webp");
        QTest::newRow("trailing separator") << QStringLiteral("folder\\") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void imageAttachments()
    {
        QFETCH(QString, path);
        QFETCH(QString, fileName);
        const ImageAttachment attachment = ImageAttachment::fromPath(path);
        QCOMPARE(attachment.fileName(), fileName);
        // An empty path is still stored as a present value, yet hasPath reports false for it: the
        // test there is for text, not merely for a value.
        QCOMPARE(attachment.path(), std::optional<QString>(path));
        QCOMPARE(attachment.hasPath(), !path.isEmpty());
        QVERIFY(!attachment.hasBytes());
    }

    void imageAttachmentFromBytes()
    {
        // Empty data counts as having no bytes, even though the attachment was made through
        // fromBytes.
        const ImageAttachment empty = ImageAttachment::fromBytes({}, QStringLiteral("a.png"));
        QVERIFY(!empty.hasBytes());
        QVERIFY(!empty.hasPath());
        const ImageAttachment full = ImageAttachment::fromBytes(QByteArray("\x89PNG", 4), QStringLiteral("a.png"));
        QVERIFY(full.hasBytes());
        QCOMPARE(full.fileName(), QStringLiteral("a.png"));
    }

    // Text must match exactly, including case, and only integer types are taken as an index. A
    // double of 1.0 falls back to phrases, as do unknown numbers and an empty variant.
    void labelScopeFromAnyValue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<LabelScope>("scope");
        QTest::newRow("images") << QVariant(QStringLiteral("images")) << LabelScope::images;
        QTest::newRow("phrases") << QVariant(QStringLiteral("phrases")) << LabelScope::phrases;
        QTest::newRow("other case") << QVariant(QStringLiteral("Images")) << LabelScope::phrases;
        QTest::newRow("index 1") << QVariant(1) << LabelScope::images;
        QTest::newRow("index 1 as long long") << QVariant(qint64{1}) << LabelScope::images;
        QTest::newRow("index 0") << QVariant(0) << LabelScope::phrases;
        QTest::newRow("index 5") << QVariant(5) << LabelScope::phrases;
        QTest::newRow("double 1") << QVariant(1.0) << LabelScope::phrases;
        QTest::newRow("none") << QVariant() << LabelScope::phrases;
    }
    void labelScopeFromAnyValue()
    {
        QFETCH(QVariant, value);
        QFETCH(LabelScope, scope);
        QCOMPARE(labelScopeFromValue(value), scope);
        // Turning a scope into its stored value and back must give the same scope, or saved labels
        // would change scope on reload.
        QCOMPARE(labelScopeFromValue(labelScopeValue(scope)), scope);
    }

    void committedFixturesStillRead()
    {
        // The stores are opened from a temporary copy so that files written or locked while open
        // don't touch the committed ones.
        QTemporaryDir dir;
        const QString source =
            qEnvironmentVariable("QUORVEL_SOURCE_DIR") + QStringLiteral("/tests/core/storage/fixtures");
        QDirIterator files(source, {QStringLiteral("*.store")}, QDir::Files);
        int copied = 0;
        while (files.hasNext()) {
            files.next();
            QVERIFY(QFile::copy(files.filePath(), dir.filePath(files.fileName())));
            ++copied;
        }
        // One file for each of the six stores opened below. This also stops the test early when
        // the source folder variable is unset or wrong and nothing was copied.
        QCOMPARE(copied, 6);

        // The folder is set and the codecs are registered before any store is opened, since
        // decoding stored records depends on the adapters being known.
        StoreRegistry registry;
        registry.init(dir.path());
        registry.registerCodec(std::make_shared<PhraseAdapter>());
        registry.registerCodec(std::make_shared<TagAdapter>());
        registry.registerCodec(std::make_shared<ImageCardAdapter>());
        registry.registerCodec(std::make_shared<ImageFilterAdapter>());
        registry.registerCodec(std::make_shared<LabelAdapter>());

        QList<Phrase> phrases = fixture::phrases();
        phrases.insert(1, fixture::legacyPhrase()); // key order
        compareRecords(*registry.open(QStringLiteral("phrasesBox")), phrases);
        compareRecords(*registry.open(QStringLiteral("tagsBox")), fixture::tags());
        compareRecords(*registry.open(QStringLiteral("imagesBox")), fixture::imageCards());
        compareRecords(*registry.open(QStringLiteral("imageFiltersBox")), fixture::imageFilters());
        QList<Label> labels = fixture::labels();
        labels.append(fixture::oddScopeLabels());
        // The store returns records in key order and the key is the id, so the joined label lists
        // are sorted by id before comparing by position.
        std::sort(labels.begin(), labels.end(), [](const Label &a, const Label &b) { return a.id() < b.id(); });
        compareRecords(*registry.open(QStringLiteral("labelsBox")), labels);

        const auto values = registry.open(QStringLiteral("values"));
        const auto expected = fixture::values();
        QCOMPARE(values->size(), expected.size());
        for (const auto &[key, value] : expected)
            QVERIFY2(values->get(key) == value, qPrintable(key.text()));
        // QDateTime equality compares the moment and ignores the time spec, so UTC and local time
        // are checked separately here.
        QCOMPARE(values->get(RecordKey(QStringLiteral("installedAt")))->toDateTime().timeSpec(), Qt::UTC);
        QCOMPARE(values->get(RecordKey(QStringLiteral("savedAt")))->toDateTime().timeSpec(), Qt::LocalTime);
        registry.closeAll();
    }

    void todaysWriterProducesTheCommittedBytes()
    {
        QTemporaryDir dir;
        fixture::writeStores(dir.path());
        const QString source =
            qEnvironmentVariable("QUORVEL_SOURCE_DIR") + QStringLiteral("/tests/core/storage/fixtures");
        // The names come from the committed folder, so a store that writeStores no longer produces
        // fails when its fresh copy is opened. A change of layout, field order or number encoding
        // shows up as a byte difference.
        for (const QString &name : QDir(source).entryList({QStringLiteral("*.store")}, QDir::Files)) {
            QFile committed(source + u'/' + name);
            QFile fresh(dir.filePath(name));
            QVERIFY(committed.open(QIODevice::ReadOnly));
            QVERIFY2(fresh.open(QIODevice::ReadOnly), qPrintable(name));
            QVERIFY2(committed.readAll() == fresh.readAll(), qPrintable(name));
        }
        // writeStores must leave no lock files behind once it returns.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.lock")}, QDir::Files), QStringList());
    }

private:
    // Kept outside the slots so that Qt Test doesn't run it as a test. A failed check returns only
    // from this helper; the failure is recorded, and the calling test goes on to the next store.
    template <typename T> void compareRecords(const RecordStore &store, const QList<T> &expected)
    {
        const QList<RecordValue> values = store.values();
        // Checked first because the loop uses the same index for the stored and the expected list.
        QCOMPARE(values.size(), expected.size());
        for (qsizetype i = 0; i < values.size(); ++i) {
            const T *record = values.at(i).record<T>();
            QVERIFY(record != nullptr);
            QCOMPARE(*record, expected.at(i));
            // Keys and values are paired by position, and each record must be stored under its own
            // id.
            QCOMPARE(store.keys().at(i), RecordKey(expected.at(i).id()));
        }
    }
};

// Runs the tests with a core application and no GUI. The moc file has to be included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRecordCodecs)
#include "tst_record_codecs.moc"
