/*
 * Checks the text formats for phrases and tags: ISO dates, default tag colours, strict UTF-8, CSV
 * and JSON, in both directions. Readers are fed small literal inputs and their results compared
 * field by field, while writers are compared byte by byte with an expected literal or a fixture.
 * Expected failures run inside a lambda passed to a helper that turns the exception into a
 * comparable value. Most input tables live in a slot ending in _data, which Qt Test runs before
 * the slot that fetches its rows. The test class has no fields, so nothing carries over from one
 * test to the next.
 */
#include "core/common/Errors.h"
#include "core/features/transfer/TransferTestSupport.h"
#include "core/features/transfer/archive/ImageManifestReader.h"
#include "core/features/transfer/common/DefaultTagColor.h"
#include "core/features/transfer/common/ImportFileError.h"
#include "core/features/transfer/common/IsoDateTime.h"
#include "core/features/transfer/common/TransferFiles.h"
#include "core/features/transfer/csv/CsvHeader.h"
#include "core/features/transfer/csv/CsvLayout.h"
#include "core/features/transfer/csv/CsvRowSplitter.h"
#include "core/features/transfer/csv/PhraseCsvReader.h"
#include "core/features/transfer/csv/PhraseCsvWriter.h"
#include "core/features/transfer/json/JsonNesting.h"
#include "core/features/transfer/json/PhraseJsonReader.h"
#include "core/features/transfer/json/PhraseJsonWriter.h"
#include "core/platform/LegacyCodePage.h"

#include <QFile>
#include <QTest>

using namespace quorvel;
using quorvel::test::nestedArrays;
using quorvel::test::nestedObjects;

// Test data columns store their values by metatype, and the "rows" column of splitsCsvRows_data
// holds this type.
Q_DECLARE_METATYPE(QList<QStringList>)

namespace {

// Without a time spec QDateTime means local time. Expected values built here match dates parsed
// without a zone on a machine in any time zone.
QDateTime local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

// The cells are UTF-16 literals, so Cyrillic and accented text can be written directly. Each cell
// ends at its first zero character, because fromUtf16 gets no length.
QStringList row(std::initializer_list<const char16_t *> cells)
{
    QStringList result;
    for (const char16_t *cell : cells)
        result.append(QString::fromUtf16(cell));
    return result;
}

// The counters differ (2 and 5) so that a writer that swaps them is noticed. The creation date is
// local and the update date is UTC, which makes one phrase cover both date forms, without and with
// the final Z.
Phrase phrase(const QString &id, const QString &text, QStringList tagIds = {})
{
    return Phrase(id, text, 2, 5, {1000, 2000}, std::move(tagIds), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 6)),
                  QDateTime(QDate(2024, 1, 3), QTime(3, 4, 5, 6), Qt::UTC));
}

// Both dates are local here, unlike those of phrase(), and the colour is a fixed ARGB value rather
// than the default derived from the name.
Tag tag(const QString &id, const QString &name)
{
    return Tag(id, name, 0xFF112233, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 6)),
               QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 6)));
}

// Reads the file without text translation, so line ends reach the comparison as they are stored.
// The path starts from the QUORVEL_SOURCE_DIR environment variable, which must be set to the
// source root. A file that cannot be opened stops the whole run through qFatal, not just the
// current test.
QByteArray fixture(const QString &name)
{
    QFile file(qEnvironmentVariable("QUORVEL_SOURCE_DIR") + QStringLiteral("/tests/core/features/transfer/fixtures/") +
               name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// "Привет" and "мир" as Windows-1251 bytes.
const QByteArray cp1251Hello("\xcf\xf0\xe8\xe2\xe5\xf2");
const QByteArray cp1251World("\xec\xe8\xf0");

// The problem and line of the ImportFileError that `work` throws.
template <typename Fn> std::optional<std::pair<ImportFileError::Problem, std::optional<qint64>>> importErrorOf(Fn work)
{
    // Only ImportFileError is caught. A plain FormatError or any other exception leaves this
    // helper, so it cannot be mistaken for "nothing thrown".
    try {
        work();
    } catch (const ImportFileError &error) {
        return std::pair(error.problem(), error.line());
    }
    return std::nullopt;
}

// The message of the FormatError that `work` throws; empty when it throws nothing.
template <typename Fn> QString formatErrorOf(Fn work)
{
    try {
        work();
    } catch (const FormatError &error) {
        return error.message();
    }
    // The empty string means success, so a test that expects no error compares with an empty
    // QString, as nestingBeyondTheLimitIsRefused does.
    return {};
}

} // namespace

// Qt Test finds the tests through the private slots, so a new test must be declared in that
// section. A slot with a _data partner runs once for each row its partner adds, and the names of
// the two must match apart from that suffix.
class TestTransferFormats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Dates -------------------------------------------------------------------------------------

    void formatsDatesInTheExportForm()
    {
        // Milliseconds are padded to three digits, 12 becoming .012. Local time gets no suffix and
        // UTC gets a Z, which is how the zone survives a round trip.
        QCOMPARE(formatIsoDateTime(local(2024, 3, 5, 7, 8, 9, 12)), QStringLiteral("2024-03-05T07:08:09.012"));
        QCOMPARE(formatIsoDateTime(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::UTC)),
                 QStringLiteral("2024-03-05T07:08:09.000Z"));
        // A year of more than four digits takes a sign and six digits, so 12345 becomes +012345.
        QCOMPARE(formatIsoDateTime(local(12345, 1, 1)), QStringLiteral("+012345-01-01T00:00:00.000"));
        // The moment is built from local time and expressed in microseconds since the epoch, so
        // the expected text is local as well. With 123 ms, adding 456 gives the fraction .123456;
        // when the microsecond part is zero only .123 is written.
        const qint64 micros = local(2025, 1, 31, 9, 45, 1, 123).toMSecsSinceEpoch() * 1000;
        QCOMPARE(formatIsoMicroseconds(micros + 456), QStringLiteral("2025-01-31T09:45:01.123456"));
        QCOMPARE(formatIsoMicroseconds(micros), QStringLiteral("2025-01-31T09:45:01.123"));
    }

    void parsesIsoDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        // An invalid QDateTime marks the rows that must not parse; parsesIsoDates compares its
        // validity with has_value().
        const QDateTime none;
        QTest::newRow("export form") << QStringLiteral("2024-03-05T07:08:09.012") << local(2024, 3, 5, 7, 8, 9, 12);
        // Digits past the milliseconds are cut, not rounded: .012999 gives 12 ms, not 13.
        QTest::newRow("microseconds cut") << QStringLiteral("2024-03-05T07:08:09.012999") << local(2024, 3, 5, 7, 8, 9, 12);
        QTest::newRow("date only") << QStringLiteral("2024-03-05") << local(2024, 3, 5);
        QTest::newRow("minutes only") << QStringLiteral("2024-03-05T07:08") << local(2024, 3, 5, 7, 8);
        // Outer spaces are ignored, a space may replace the T, and a comma may start the fraction.
        // The digits are a decimal fraction, not a count of milliseconds, so ",5" is 500 ms.
        QTest::newRow("space and comma") << QStringLiteral(" 2024-03-05 07:08:09,5 ") << local(2024, 3, 5, 7, 8, 9, 500);
        QTest::newRow("basic form") << QStringLiteral("20240305T070809") << local(2024, 3, 5, 7, 8, 9);
        QTest::newRow("utc") << QStringLiteral("2024-03-05T07:08:09.012Z")
                             << QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 12), Qt::UTC);
        // An offset is subtracted to reach UTC: 07:08:09 minus 2:30 is 04:38:09. The result is a
        // UTC date, and the offset itself is not kept.
        QTest::newRow("offset") << QStringLiteral("2024-03-05T07:08:09+02:30")
                                << QDateTime(QDate(2024, 3, 5), QTime(4, 38, 9), Qt::UTC);
        // Subtracting a negative offset moves forward, here past midnight: 23:00 plus one hour is
        // 00:00 on March 6. The offset is also accepted without a colon and the time without
        // seconds.
        QTest::newRow("negative offset") << QStringLiteral("2024-03-05T23:00-0100")
                                         << QDateTime(QDate(2024, 3, 6), QTime(0, 0), Qt::UTC);
        // An impossible date gives no value; it does not roll over into March.
        QTest::newRow("impossible day") << QStringLiteral("2024-02-30") << none;
        QTest::newRow("hour 25") << QStringLiteral("2024-02-01T25:00") << none;
        QTest::newRow("trailing text") << QStringLiteral("2024-02-01T10:00 x") << none;
        QTest::newRow("empty fraction") << QStringLiteral("2024-02-01T10:00:00.") << none;
        QTest::newRow("text") << QStringLiteral("yesterday") << none;
        QTest::newRow("empty") << QString() << none;
    }

    void parsesIsoDates()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto parsed = parseIsoDateTime(text);
        QCOMPARE(parsed.has_value(), expected.isValid());
        if (parsed) {
            QCOMPARE(*parsed, expected);
            // Equality of two QDateTime values looks at the instant alone. On a machine running in
            // UTC a local result would equal a UTC one, so the time spec needs its own check.
            QCOMPARE(parsed->timeSpec(), expected.timeSpec());
        }
    }

    void writtenDatesReadBackUnchanged()
    {
        // The values cover the largest millisecond count, one that needs leading zeros, and a UTC
        // date. A failed parse gives an empty optional, which does not equal the moment.
        for (const QDateTime &moment : {local(1999, 12, 31, 23, 59, 59, 999), local(2024, 7, 1, 12, 0, 0, 1),
                                        QDateTime(QDate(2024, 7, 1), QTime(3, 4, 5, 6), Qt::UTC)}) {
            QCOMPARE(parseIsoDateTime(formatIsoDateTime(moment)), moment);
        }
    }

    // Names and colours ---------------------------------------------------------------------------

    void defaultColourFollowsTheNameSum()
    {
        QCOMPARE(defaultTagColorFor(u"AB"), 0xFF84CC16u); // (65 + 66) mod 24 = 11
        // An empty name sums to 0 and takes the first entry. The single character with code 24 +
        // 23 = 47 leaves 47 mod 24 = 23, which shows that a sum beyond the palette wraps round.
        QCOMPARE(defaultTagColorFor(u""), tagColorPalette[0]);
        QCOMPARE(defaultTagColorFor(QString(QChar(24 + 23))), tagColorPalette[23]);
    }

    // Text decoding ------------------------------------------------------------------------------

    void rejectsBytesThatAreNotUtf8_data()
    {
        // The "line" column counts from 1 and names the line on which the bad sequence starts.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("line");
        QTest::newRow("latin-1") << QByteArray("caf\xe9") << qint64(1);
        // These two bytes spell "/" in a longer form than needed, which UTF-8 forbids even though
        // the bits would decode.
        QTest::newRow("overlong") << QByteArray("\xc0\xaf") << qint64(1);
        // The three bytes encode U+D800, half of a UTF-16 pair, which is not a character on its
        // own.
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << qint64(1);
        // The lead byte E2 announces three bytes but the input ends after two, so the end of the
        // data has to be checked too.
        QTest::newRow("cut sequence") << QByteArray("ab\xe2\x82") << qint64(1);
        QTest::newRow("third line, after CR LF")
            << QByteArray("{\r\n\"a\": \"\xd0\xb9\",\r\n\"b\": \"\xe9\"}") << qint64(3);
        QTest::newRow("sequence cut by a line feed") << QByteArray("ok\n\xd0\nok") << qint64(2);
    }

    void rejectsBytesThatAreNotUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, line);
        // The message carries no line number; the line travels in the exception, which the
        // importErrorOf checks below read. The same calls satisfy both helpers, so the
        // ImportFileError thrown here must also be catchable as a FormatError.
        QCOMPARE(formatErrorOf([&] { (void)decodeUtf8Strict(bytes); }), QStringLiteral("Invalid UTF-8 text"));
        QCOMPARE(formatErrorOf([&] { requireUtf8(bytes); }), QStringLiteral("Invalid UTF-8 text"));
        const auto expected = std::pair(ImportFileError::Problem::invalidUtf8, std::optional<qint64>(line));
        QCOMPARE(importErrorOf([&] { requireUtf8(bytes); }), std::optional(expected));
        QCOMPARE(importErrorOf([&] { (void)decodeUtf8Strict(bytes); }), std::optional(expected));
    }

    void decodingDropsTheByteOrderMark()
    {
        // The leading EF BB BF disappears instead of becoming U+FEFF in the text. The four-byte
        // sequence after "hi " becomes one code point, stored in QString as two UTF-16 units.
        QCOMPARE(decodeUtf8Strict(QByteArray("\xEF\xBB\xBFhi \xF0\x9F\x98\x80")), QStringLiteral("hi \U0001F600"));
    }

    // CSV ----------------------------------------------------------------------------------------

    void escapesCsvFields_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << QStringLiteral("plain text") << QStringLiteral("plain text");
        QTest::newRow("separator") << QStringLiteral("a;b") << QStringLiteral("\"a;b\"");
        // Each inner quote is doubled and then the field is wrapped, so a text ending in a quote
        // ends in three: two for the character and one that closes the field.
        QTest::newRow("quote") << QStringLiteral("say \"hi\"") << QStringLiteral("\"say \"\"hi\"\"\"");
        QTest::newRow("line feed") << QStringLiteral("a\nb") << QStringLiteral("\"a\nb\"");
        QTest::newRow("carriage return") << QStringLiteral("a\rb") << QStringLiteral("\"a\rb\"");
        // Written files separate cells with a semicolon, so a comma needs no quoting.
        QTest::newRow("comma stays") << QStringLiteral("a,b") << QStringLiteral("a,b");
    }

    void escapesCsvFields()
    {
        QFETCH(QString, value);
        QFETCH(QString, escaped);
        QCOMPARE(PhraseCsvWriter::escape(value), escaped);
        // Splitting the escaped form must give back one row with one cell, the original value. A
        // change to the quoting rules therefore has to be made in the writer and the splitter
        // together.
        QCOMPARE(CsvRowSplitter::split(escaped), QList<QStringList>{{value}});
    }

    void splitsCsvRows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::newRow("crlf") << QStringLiteral("a;b\r\nc;d\r\n") << QList<QStringList>{row({u"a", u"b"}), row({u"c", u"d"})};
        QTest::newRow("lone cr") << QStringLiteral("a;b\rc;d") << QList<QStringList>{row({u"a", u"b"}), row({u"c", u"d"})};
        QTest::newRow("lf") << QStringLiteral("a\nb") << QList<QStringList>{row({u"a"}), row({u"b"})};
        // Inside quotes the separator and the CR LF are ordinary text and are kept unchanged,
        // while a doubled quote becomes a single one.
        QTest::newRow("quoted separator and breaks")
            << QStringLiteral("\"a;b\r\nc\";\"x\"\"y\"\r\n") << QList<QStringList>{row({u"a;b\r\nc", u"x\"y"})};
        // A quote opens quoting even after "ab" has been read, and the text after the closing
        // quote joins the same cell. The first semicolon is therefore text, the second one
        // separates, and the quotes vanish, leaving "abc;de" and "f".
        QTest::newRow("quote inside an unquoted cell starts quoting")
            << QStringLiteral("ab\"c;d\"e;f") << QList<QStringList>{row({u"abc;de", u"f"})};
        // A row whose cells are all empty or blank is dropped, even if it contains separators, as
        // ";;" does.
        QTest::newRow("blank rows dropped")
            << QStringLiteral("\r\n;;\r\n  ; \t\r\na\r\n\r\n") << QList<QStringList>{row({u"a"})};
        // A separator at the end of the row opens one more empty cell, so this row has four cells,
        // not three.
        QTest::newRow("empty cells kept") << QStringLiteral("a;;c;") << QList<QStringList>{row({u"a", u"", u"c", u""})};
        QTest::newRow("no final line end") << QStringLiteral("a;b") << QList<QStringList>{row({u"a", u"b"})};
        QTest::newRow("byte-order mark") << QStringLiteral("\uFEFFtext;x") << QList<QStringList>{row({u"text", u"x"})};
        QTest::newRow("nothing") << QString() << QList<QStringList>{};
    }

    void splitsCsvRows()
    {
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, rows);
        QCOMPARE(CsvRowSplitter::split(text), rows);
    }

    void detectsTheCsvHeader_data()
    {
        QTest::addColumn<QStringList>("firstRow");
        QTest::addColumn<bool>("header");
        // A header needs "text" in the first cell and, if there is a second cell, "usageCount" in
        // it. Case and outer spaces do not matter.
        QTest::newRow("exported") << row({u"text", u"usageCount", u"totalUsageCount", u"tags"}) << true;
        QTest::newRow("any case, spaces") << row({u" Text ", u"USAGECOUNT "}) << true;
        QTest::newRow("one cell") << row({u"TEXT"}) << true;
        // A first cell "text" is not enough when the second cell is something else; the row is
        // then data and must not be lost.
        QTest::newRow("other second cell") << row({u"text", u"count"}) << false;
        QTest::newRow("phrase") << row({u"Hello", u"usageCount"}) << false;
    }

    void detectsTheCsvHeader()
    {
        QFETCH(QStringList, firstRow);
        QFETCH(bool, header);
        QCOMPARE(isCsvHeader(firstRow), header);
    }

    // The input has no header, so its first row is already data. Six rows go in and five come out,
    // because the row with a blank text is skipped despite its counters; from " padded " on, the
    // result index is therefore one less than the input position.
    void readsCsvRows()
    {
        const QByteArray bytes = QStringLiteral(
                                     "Hello;abc\r\n"
                                     "Five;5\r\n"
                                     "Seven;7;9;Work | home||Work;2024-01-02T03:04:05.006;garbage\r\n"
                                     "   ;1;1\r\n"
                                     " padded ;x;y;;;2024-01-01\r\n"
                                     "Late;1;1;;2024-05-01T00:00:00Z;2024-04-01T00:00:00Z;extra\r\n")
                                     .toUtf8();
        const CsvImportData data = PhraseCsvReader::read(bytes);
        QCOMPARE(data.rows.size(), 5);
        QCOMPARE(data.rows[0].text, QStringLiteral("Hello"));
        // A counter that is no number, such as "abc", becomes 0 and the row is still read.
        QCOMPARE(data.rows[0].usageCount, 0);
        QCOMPARE(data.rows[0].totalUsageCount, 0);
        QCOMPARE(data.rows[1].usageCount, 5);
        // With no third cell the total takes over the usage count, 5 here, and does not fall to 0.
        QCOMPARE(data.rows[1].totalUsageCount, 5);
        QCOMPARE(data.rows[2].totalUsageCount, 9);
        // Tag names are split at "|" and trimmed, and the empty one between the two bars is
        // dropped. The repeated "Work" stays in the row's list; duplicates are removed only in
        // data.tagNames, checked at the end.
        QCOMPARE(data.rows[2].tags, row({u"Work", u"home", u"Work"}));
        QCOMPARE(data.rows[2].createdAt, local(2024, 1, 2, 3, 4, 5, 6));
        // An unreadable date leaves the field without a value and does not reject the row.
        QVERIFY(!data.rows[2].updatedAt);
        // The blank check ignores spaces, but the stored text keeps them.
        QCOMPARE(data.rows[3].text, QStringLiteral(" padded "));
        QVERIFY(!data.rows[3].createdAt);
        QCOMPARE(data.rows[3].updatedAt, local(2024, 1, 1));
        QCOMPARE(data.rows[4].createdAt->timeSpec(), Qt::UTC);
        // Names are collected over all rows without duplicates, in the order of first appearance.
        QCOMPARE(data.tagNames, row({u"Work", u"home"}));
    }

    void unclosedQuoteFailsWithTheLineWhereItOpens_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("line");
        QString eleven;
        for (int i = 1; i <= 11; ++i)
            eleven += QStringLiteral("phrase %1;1;1\r\n").arg(i);
        QTest::newRow("line 12 of CR LF lines")
            << eleven + QStringLiteral("\"broken;1;1\r\nlast;1;1\r\n") << qint64(12);
        QTest::newRow("first line") << QStringLiteral("\"a\r\nb") << qint64(1);
        // The quoted cell of lines 1-3 closes; the one opened on line 5 (after a lone CR) does not.
        QTest::newRow("after a closed multi-line cell")
            << QStringLiteral("\"a\r\nb\nc\";1\rok;2\nx\"y;3\n") << qint64(5);
        // The quote opens in the middle of a cell, and the reported line is the one holding the
        // quote, not the end of the text where the missing partner is noticed.
        QTest::newRow("quote in the middle of an unquoted cell")
            << QStringLiteral("a;1\nb;2\nsay \"hi;3\n") << qint64(3);
    }

    void unclosedQuoteFailsWithTheLineWhereItOpens()
    {
        QFETCH(QString, text);
        QFETCH(qint64, line);
        const auto expected = std::optional(std::pair(ImportFileError::Problem::unclosedQuote, std::optional(line)));
        QCOMPARE(importErrorOf([&] { (void)CsvRowSplitter::split(text); }), expected);
        // Going through the reader adds decoding and separator detection before the split; neither
        // may change the line that is reported.
        QCOMPARE(importErrorOf([&] { (void)PhraseCsvReader::read(text.toUtf8()); }), expected);
        // Unlike the UTF-8 error, this message does include the line number.
        QCOMPARE(formatErrorOf([&] { (void)PhraseCsvReader::read(text.toUtf8()); }),
                 QStringLiteral("Unclosed quote at line ") + QString::number(line));
    }

    void readsCsvTextInItsEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("encoding");
        QTest::newRow("UTF-8 with byte-order mark")
            << QByteArray("\xEF\xBB\xBFtext;usageCount\r\n\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82;1\r\n")
            << row({u"Привет"}) << QString();
        QTest::newRow("UTF-8 without") << QByteArray("caf\xc3\xa9;1\r\n") << row({u"café"}) << QString();
        // The ASCII header is valid in both encodings, so the choice falls on the later bytes: CF
        // F0 is not a valid UTF-8 sequence, and the bytes are then read as Windows-1251. The comma
        // inside the first text must not be taken for a separator.
        QTest::newRow("Windows-1251 from Excel")
            << QByteArray("text;usageCount;totalUsageCount;tags\r\n") + cp1251Hello + ", " + cp1251World + ";3;4;" +
                   cp1251World + "\r\n\xc4\xee\xe1\xf0\xfb\xe9 \xe4\xe5\xed\xfc;0;0\r\n"
            << row({u"Привет, мир", u"Добрый день"}) << QStringLiteral("Windows-1251");
        // One stray byte makes the whole file Windows-1251: a file has one encoding.
        QTest::newRow("mostly UTF-8, one byte not")
            << QByteArray("a\xc3\xa9;1\r\nb\xe9;1\r\n") << row({u"aГ©", u"bй"}) << QStringLiteral("Windows-1251");
    }

    // In the mixed row the bytes C3 A9 come out as the two characters "Г©" and not as "é", which
    // shows that the fallback also covers lines that were valid UTF-8.
    void readsCsvTextInItsEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, texts);
        QFETCH(QString, encoding);
        const CsvImportData data = PhraseCsvReader::read(bytes);
        QStringList read;
        for (const CsvImportRow &parsed : data.rows)
            read.append(parsed.text);
        QCOMPARE(read, texts);
        QCOMPARE(data.encoding, encoding);
        const ImportPreview preview = PhraseCsvReader::preview(data);
        // The reader leaves the encoding empty for UTF-8, and the preview turns that into an
        // absent value, so a name appears only when the fallback was used.
        QCOMPARE(preview.encoding, encoding.isEmpty() ? std::nullopt : std::optional(encoding));
    }

    // Cyrillic bytes on both sides of the ASCII separators must not disturb the split at ";" or at
    // "|" inside the tag cell.
    void windows1251TagsAndCountersSurvive()
    {
        const CsvImportData data = PhraseCsvReader::read(QByteArray("text;usageCount;totalUsageCount;tags\r\n") +
                                                         cp1251Hello + ";3;4;" + cp1251World + "|x\r\n");
        QCOMPARE(data.rows.size(), 1);
        QCOMPARE(data.rows[0].usageCount, 3);
        QCOMPARE(data.rows[0].totalUsageCount, 4);
        QCOMPARE(data.rows[0].tags, row({u"мир", u"x"}));
    }

    void detectsTheSeparator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        // The header decides, so the comma in the first text is not considered.
        QTest::newRow("own export") << QStringLiteral("text;usageCount;totalUsageCount\r\nHi, there;1;1\r\n")
                                    << QChar(u';');
        // The opposite case: a comma header wins over the semicolon in the row below it.
        QTest::newRow("comma header") << QStringLiteral("text,usageCount,totalUsageCount\r\nHi;1,1,1\r\n")
                                      << QChar(u',');
        // The header is recognised through its quotes, so detection has to look at cell contents
        // and not at the raw start of the line.
        QTest::newRow("quoted comma header") << QStringLiteral("\"text\",\"usageCount\"\r\n") << QChar(u',');
        QTest::newRow("tab header") << QStringLiteral("Text\tUsageCount\r\na, b; c\t1\r\n") << QChar(u'\t');
        // Without a header the second cell decides: split at commas it is 1 and then 3, both
        // numbers. The comma and the semicolon inside quotes belong to the texts.
        QTest::newRow("comma rows") << QStringLiteral("\"Hi, there\",1,2\r\n\"a;b\",3,4,,2024-01-02\r\n")
                                    << QChar(u',');
        // The second row has an empty counter cell between two tabs, which does not rule out the
        // tab.
        QTest::newRow("tab rows") << QStringLiteral("Hi, there\t1\r\nb; c\t\t2\r\n") << QChar(u'\t');
        // Split at commas the second cell would be " there", which is no number; split at
        // semicolons it is 1. Counting how often each character occurs would favour the comma in
        // the first row's text, so content matters more than frequency.
        QTest::newRow("semicolon rows with commas in the texts")
            << QStringLiteral("Hi, there, you;1;1\r\nOne, two;2;2\r\n") << QChar(u';');
        // Commas in prose are no columns: the second cell is no counter.
        QTest::newRow("texts alone, with commas")
            << QStringLiteral("Добрый день, коллеги\nСпасибо, до завтра\n") << QChar(u';');
        // With nothing to judge by, the result is the semicolon, the separator of the program's
        // own export.
        QTest::newRow("nothing") << QString() << QChar(u';');
    }

    void detectsTheSeparator()
    {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QCOMPARE(CsvLayout::detectSeparator(text), separator);
    }

    void readsCommaAndTabFilesByColumn_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Each row set holds the same two phrases, so readsCommaAndTabFilesByColumn needs one set
        // of expectations. The doubled quotes and the comma inside the first cell check that
        // quoting works whatever the separator is.
        QTest::newRow("comma, as spreadsheets save it")
            << QByteArray("text,usageCount,totalUsageCount,tags,createdAt,updatedAt\r\n"
                          "\"Hi, \"\"you\"\"\",3,4,Work|Home,2024-01-02T03:04:05.006,\r\n"
                          "plain,0,0,,,\r\n");
        // The second row stops after three cells although the header names five; the missing cells
        // must not make the read fail.
        QTest::newRow("tab") << QByteArray("text\tusageCount\ttotalUsageCount\ttags\tcreatedAt\r\n"
                                           "\"Hi, \"\"you\"\"\"\t3\t4\tWork|Home\t2024-01-02T03:04:05.006\r\n"
                                           "plain\t0\t0\r\n");
        QTest::newRow("comma without header")
            << QByteArray("\"Hi, \"\"you\"\"\",3,4,Work|Home,2024-01-02T03:04:05.006\nplain,0,0\n");
    }

    void readsCommaAndTabFilesByColumn()
    {
        QFETCH(QByteArray, bytes);
        const CsvImportData data = PhraseCsvReader::read(bytes);
        QCOMPARE(data.rows.size(), 2);
        QCOMPARE(data.rows[0].text, QStringLiteral("Hi, \"you\""));
        QCOMPARE(data.rows[0].usageCount, 3);
        QCOMPARE(data.rows[0].totalUsageCount, 4);
        QCOMPARE(data.rows[0].tags, row({u"Work", u"Home"}));
        QCOMPARE(data.rows[0].createdAt, local(2024, 1, 2, 3, 4, 5, 6));
        QCOMPARE(data.rows[1].text, QStringLiteral("plain"));
        QVERIFY(data.looksLikePhraseTable);
    }

    // The flag is only a hint: read() returns normally for these inputs too, and the caller learns
    // of the doubt from the flag.
    void tellsATextThatIsNoPhraseTable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("phraseTable");
        // One line holds a semicolon, but the cell after it is prose and no counter, so a stray
        // separator does not make a table.
        QTest::newRow("README renamed")
            << QByteArray("# Quick start\n\nInstall the package; then run it.\nSee the docs, the FAQ and the wiki.\n"
                          "```\nmake install\n```\n- one: two\n- three, four\n")
            << false;
        QTest::newRow("list of texts, one a line") << QByteArray("Добрый день\nСпасибо\nДо завтра\n") << false;
        // Empty counters and a row with a single cell are tolerated once another row has real
        // counters.
        QTest::newRow("rows of the format without header")
            << QByteArray("Hi;1;1\nThere;;\nnote without counters\n") << true;
        // A recognised header settles the question, whatever the rows below it look like.
        QTest::newRow("header, then anything") << QByteArray("text;usageCount\nline one\nline two\n") << true;
        QTest::newRow("empty") << QByteArray() << true;
    }

    void tellsATextThatIsNoPhraseTable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, phraseTable);
        const CsvImportData data = PhraseCsvReader::read(bytes);
        QCOMPARE(data.looksLikePhraseTable, phraseTable);
        QCOMPARE(PhraseCsvReader::preview(data).looksLikePhraseExport, phraseTable);
    }

    void csvHeaderIsSkippedOnlyWhenItIsOne()
    {
        // The byte-order mark must be gone before the header check, or the first cell would not
        // equal "text". The header is skipped, leaving one row.
        QCOMPARE(PhraseCsvReader::read(QByteArray("\xEF\xBB\xBFText ; UsageCount\r\nA\r\n")).rows.size(), 1);
        // "Count" is not the expected second cell, so the first line counts as a phrase and two
        // rows remain.
        QCOMPARE(PhraseCsvReader::read(QByteArray("Text;Count\r\nA\r\n")).rows.size(), 2);
    }

    void previewsCsv()
    {
        const ImportPreview preview = PhraseCsvReader::preview(
            PhraseCsvReader::read(QByteArray("text;usageCount\r\n A ;1;1;x|y\r\n;1\r\nB;;;X| y \r\nC\r\nD\r\n")));
        // The row ";1" has no text and is left out, which leaves A, B, C and D.
        QCOMPARE(preview.phrasesCount, 4);
        QCOMPARE(preview.tagsCount, 3); // x, y, X: exact comparison
        // The samples stop after three texts, so D is counted but not shown, and the spaces around
        // A are kept.
        QCOMPARE(preview.sampleTexts, row({u" A ", u"B", u"C"}));
        QCOMPARE(preview.type, QStringLiteral("csv"));
        QVERIFY(!preview.hasSettings);
        QVERIFY(!preview.exportedAt);
    }

    void writesCsvBytesExactly()
    {
        // The tag ids are deliberately in another order than the tag list, and "gone" belongs to
        // no tag. The cell must follow the phrase's order and skip the unknown id, giving
        // "a;b|Work".
        const QList<Phrase> phrases{phrase(QStringLiteral("1"), QStringLiteral("a;\"b\"\nc"),
                                           {QStringLiteral("t2"), QStringLiteral("gone"), QStringLiteral("t1")}),
                                    phrase(QStringLiteral("2"), QStringLiteral("Привет 👋"))};
        const QList<Tag> tags{tag(QStringLiteral("t1"), QStringLiteral("Work")),
                              tag(QStringLiteral("t2"), QStringLiteral("a;b"))};
        // Rows end in CR LF, the last one too, while the line feed inside the first text stays a
        // bare LF within its quotes. The tag cell is quoted because one name contains the
        // separator, and a phrase without tags leaves an empty cell.
        const QByteArray expected = QByteArray("\xEF\xBB\xBF") +
                                    QStringLiteral("text;usageCount;totalUsageCount;tags;createdAt;updatedAt\r\n"
                                                   "\"a;\"\"b\"\"\nc\";2;5;\"a;b|Work\";2024-01-02T03:04:05.006;"
                                                   "2024-01-03T03:04:05.006Z\r\n"
                                                   "Привет 👋;2;5;;2024-01-02T03:04:05.006;2024-01-03T03:04:05.006Z\r\n")
                                        .toUtf8();
        QCOMPARE(PhraseCsvWriter::write(phrases, tags), expected);
    }

    void windows1251DecodesTheWholeAlphabet()
    {
        QByteArray bytes;
        // These 64 codes are the letters А to я in alphabetical order. Ё and ё lie outside the
        // range and are appended below.
        for (int code = 0xC0; code <= 0xFF; ++code)
            bytes.append(char(code));
        // In order these bytes are Ё, ё, №, € and the en dash; the last two come from the 80 to 9F
        // range, where Windows-1251 differs from ISO 8859-5.
        bytes.append("\xa8\xb8\xb9\x88\x96");
        QCOMPARE(
            platform::decodeWindows1251(bytes),
            std::optional(QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюяЁё№€–")));
    }

    // JSON ---------------------------------------------------------------------------------------

    void writesJsonInItsFixedShape()
    {
        PhraseDocument document;
        document.type = QStringLiteral("backup");
        document.exportedAt = QStringLiteral("2025-01-31T09:45:01.123456");
        document.tags = {tag(QStringLiteral("t1"), QStringLiteral("Work"))};
        document.phrases = {phrase(QStringLiteral("p1"), QStringLiteral("Hi \"you\" 👋"), {QStringLiteral("t1")})};
        // The entries cover four kinds of setting value: text, a floating-point number, no value
        // and a list of integers. The fixture fixes how each one is spelled.
        document.settings = QList<SettingEntry>{{QStringLiteral("themeMode"), QStringLiteral("dark")},
                                                {QStringLiteral("cardHeight"), 190.0},
                                                {QStringLiteral("columns"), std::monostate()},
                                                {QStringLiteral("recentColorValues"), QList<qint64>{1, 2}}};
        // The comparison is on bytes, so key order, indentation, number format and line ends all
        // count. A change to the writer's layout needs a matching change to the fixture.
        const QByteArray expected = fixture(QStringLiteral("backup_expected.json"));
        QCOMPARE(PhraseJsonWriter::write(document), expected);
        // Without a settings value the key is left out altogether. The check searches the complete
        // output, so no text in this document may contain the word "settings".
        document.settings.reset();
        QVERIFY(!PhraseJsonWriter::write(document).contains("settings"));
    }

    void rejectsJsonThatIsNoPhraseFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // Arrays and strings are valid JSON at the top level, but a phrase file must be an object.
        QTest::newRow("top-level array") << QByteArray("[{\"text\": \"a\"}]") << QStringLiteral("Invalid json");
        QTest::newRow("top-level string") << QByteArray("\"a\"") << QStringLiteral("Invalid json");
        QTest::newRow("not utf-8") << QByteArray("{\"phrases\": [{\"text\": \"caf\xe9\"}]}")
                                   << QStringLiteral("Invalid UTF-8 text");
        QTest::newRow("tag colour text") << QByteArray(R"({"tags": [{"name": "a", "colorValue": "red"}]})")
                                         << QStringLiteral("Invalid value of \"colorValue\": red");
        // A number written as text is refused, not converted. The message shows the value without
        // its quotes.
        QTest::newRow("usage count text") << QByteArray(R"({"phrases": [{"text": "a", "usageCount": "7"}]})")
                                          << QStringLiteral("Invalid value of \"usageCount\": 7");
        QTest::newRow("total count bool") << QByteArray(R"({"phrases": [{"text": "a", "totalUsageCount": true}]})")
                                          << QStringLiteral("Invalid value of \"totalUsageCount\": true");
    }

    void rejectsJsonThatIsNoPhraseFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // Parsing and reading share one lambda because either step may throw. The 200 is the cap
        // on the usage history, which decodesJsonPhrasesAndTags puts to use.
        QCOMPARE(formatErrorOf([&] { (void)PhraseJsonReader::read(PhraseJsonReader::parse(bytes), 200); }), message);
    }

    // The number rows came from fuzzing: the decoder throws another kind of error for them.
    void malformedJsonFailsWithTheDecodersMessage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("cut off") << QByteArray("{\"phrases\": [") << QStringLiteral("parse error");
        QTest::newRow("number beyond a double") << QByteArray("{\"phrases\": 7E7777777777}")
                                                << QStringLiteral("number overflow");
        // A bare number would also fail as a top-level value, but decoding comes first, so the
        // overflow is what gets reported.
        QTest::newRow("bare huge number") << QByteArray("1e2252") << QStringLiteral("number overflow");
    }
    void malformedJsonFailsWithTheDecodersMessage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        // The full message is kept and only searched for a fragment, since the decoder words the
        // rest. It then serves as the expected value for the image manifest reader, so both
        // readers must report a decoding failure in the same words.
        const QString phraseFile = formatErrorOf([&] { (void)PhraseJsonReader::parse(bytes); });
        QVERIFY2(phraseFile.contains(expected), qPrintable(phraseFile));
        QCOMPARE(formatErrorOf([&] { (void)ImageManifestReader::read(bytes); }), phraseFile);
    }

    // Nesting is counted on the bytes, so the count must see strings as the decoder does.
    void nestingBeyondTheLimitIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("refused");
        // Adds one object level round the value. Key and value are pasted in as they are, so they
        // must already be valid JSON text. The stated return type yields a finished QByteArray
        // even where Qt's string builder makes + return an expression that refers to temporaries.
        const auto member = [](const QByteArray &key, const QByteArray &value) -> QByteArray {
            return "{\"" + key + "\": " + value + "}";
        };
        // The top-level object is the first level.
        const int inside = maxJsonNesting - 1;
        // The outer object plus maxJsonNesting - 1 arrays is exactly the limit, which is still
        // accepted; one more array is refused.
        QTest::newRow("arrays at the limit") << member("type", nestedArrays(inside)) << false;
        QTest::newRow("arrays one deeper") << member("type", nestedArrays(inside + 1)) << true;
        QTest::newRow("objects at the limit") << member("exportedAt", nestedObjects(inside)) << false;
        QTest::newRow("objects one deeper") << member("exportedAt", nestedObjects(inside + 1)) << true;
        // The outer object, the array and the phrase object are three levels, and inside - 2 more
        // reach the limit exactly. Replacing the innermost "{}" with "[[]]" turns one level into
        // two, so the total is one too many.
        QTest::newRow("mixed, one deeper")
            << member("phrases", "[{\"text\": " + nestedObjects(inside - 2) + "}]").replace("{}", "[[]]") << true;
        QTest::newRow("brackets in a text") << member("type", "\"" + QByteArray(4000, '[') + "\"") << false;
        // The quote after the backslash is part of the text, so the braces behind it are text too.
        // Taking it for the end of the string would count them as levels.
        QTest::newRow("escaped quote keeps the text open")
            << member("type", "\"\\\"" + QByteArray(4000, '{') + "\"") << false;
        // The text is a single escaped backslash, so the next quote really closes it and the
        // arrays that follow must be counted. Treating that quote as escaped would hide them
        // inside a string.
        QTest::newRow("escaped backslash ends the text")
            << ("{\"type\": \"\\\\\", \"x\": " + nestedArrays(inside + 1) + "}") << true;
        // The object, the outer array and the nested arrays make one level too many. If the 100
        // brackets in the text lowered the count, the excess would go unnoticed.
        QTest::newRow("closing brackets in a text")
            << member("type", "[\"" + QByteArray(100, ']') + "\", " + nestedArrays(inside) + "]") << true;
    }

    void nestingBeyondTheLimitIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, refused);
        const QString expected = refused ? QStringLiteral("JSON nested too deeply (more than ") +
                                               QString::number(maxJsonNesting) + QStringLiteral(" levels)")
                                         : QString();
        // The accepted rows must pass parse, preview and read without a FormatError, although
        // "type" or "exportedAt" then holds an array or object instead of text. Both readers have
        // to apply the same limit and use the same message.
        QCOMPARE(formatErrorOf([&] {
                     const ParsedPhraseFile parsed = PhraseJsonReader::parse(bytes);
                     (void)PhraseJsonReader::preview(parsed);
                     (void)PhraseJsonReader::read(parsed, 200);
                 }),
                 expected);
        QCOMPARE(formatErrorOf([&] { (void)ImageManifestReader::preview(ImageManifestReader::read(bytes)); }),
                 expected);
    }

    void decodesJsonPhrasesAndTags()
    {
        QList<qint64> history;
        // With the 3.9 added in the JSON below, the history has 251 numbers against a cap of 200.
        // The oldest 51 are dropped, so the first one left is 52.
        for (qint64 i = 1; i <= 250; ++i)
            history.append(i);
        QByteArray historyText;
        for (const qint64 entry : history)
            historyText += QByteArray::number(entry) + ',';
        // The history text ends in a comma, so further elements must follow it for the JSON to
        // stay valid. Broken entries are mixed with good ones on purpose: a number among the tags,
        // a text among the phrases and a blank phrase must be skipped without failing the file.
        const QByteArray bytes = R"({
          "tags": [{"id": "t1", "name": "AB"}, {"name": ""}, 5, {"id": "t2", "name": "  ", "colorValue": 16.9,
                   "createdAt": "2024-01-02T00:00:00", "updatedAt": "nonsense"}],
          "phrases": [
            {"id": 42, "text": " x ", "usageCount": 7, "usageHistory": [)" +
                                 historyText + R"( "s", 3.9], "tagIds": ["t1", 7]},
            {"text": "   "},
            {"id": null, "text": 12.5, "usageCount": null, "totalUsageCount": 1e30},
            "no object"
          ]})";
        const PhraseFileContent content = PhraseJsonReader::read(PhraseJsonReader::parse(bytes), 200);
        QCOMPARE(content.tags.size(), 2);
        // No colour was given, so it comes from the name: "AB" gives the same value as in
        // defaultColourFollowsTheNameSum.
        QCOMPARE(content.tags[0].colorValue, 0xFF84CC16u);
        QCOMPARE(content.tags[1].id, QStringLiteral("t2"));
        // Fractions are cut, so 16.9 becomes 16. This tag is kept although its name is only
        // spaces, and its unreadable update date is simply left empty.
        QCOMPARE(content.tags[1].colorValue, 16u);
        QCOMPARE(content.tags[1].createdAt, local(2024, 1, 2));
        QVERIFY(!content.tags[1].updatedAt);
        QCOMPARE(content.phrases.size(), 2);
        const ImportedPhrase &first = content.phrases[0];
        // Ids may be numbers in the file and become text; the tag id 7 is treated the same way
        // below. A null id counts as absent, as the second phrase shows.
        QCOMPARE(first.id, std::optional<QString>(QStringLiteral("42")));
        QCOMPARE(first.text, QStringLiteral(" x "));
        QCOMPARE(first.usageCount, 7);
        // A missing total takes the usage count, as in the CSV reader.
        QCOMPARE(first.totalUsageCount, 7);
        QCOMPARE(first.usageHistory.size(), 200);
        QCOMPARE(first.usageHistory.first(), 52);
        QCOMPARE(first.usageHistory.last(), 3); // 3.9 truncated; the text entry dropped
        QCOMPARE(first.tagIds, row({u"t1", u"7"}));
        const ImportedPhrase &second = content.phrases[1];
        QVERIFY(!second.id);
        QCOMPARE(second.text, QStringLiteral("12.5"));
        // Null counts as 0, unlike text or a boolean, which rejectsJsonThatIsNoPhraseFile expects
        // to fail.
        QCOMPARE(second.usageCount, 0);
        // 1e30 does not fit in 64 bits and is held at the largest value; a plain cast of such a
        // double would be undefined behaviour.
        QCOMPARE(second.totalUsageCount, std::numeric_limits<qint64>::max());
        QVERIFY(!content.settings);
    }

    // Settings are filtered rather than refused: an unsuitable value is left out and the rest of
    // the file is still read. That differs from counters and colours, where a wrong type fails the
    // import.
    void keepsOnlySettingsOfTheRightType()
    {
        const QByteArray bytes = R"({"settings": {
          "themeMode": "dark", "accentColor": 4294901760, "cardHeight": 230, "cardTextScale": 1.16,
          "density": "1.0", "columns": "3", "autoResort": false, "clearFiltersOnUsage": 1,
          "historyLimit": 50.0, "recentColorValues": [1, "2", 3.5, 4294967295], "homeViewMode": "images",
          "update_install_id": "0123456789abcdef0123456789abcdef"}})";
        const PhraseFileContent content = PhraseJsonReader::read(PhraseJsonReader::parse(bytes), 200);
        QVERIFY(content.settings);
        // The list order matters, and homeViewMode comes before recentColorValues although the
        // file has them the other way round. The integer 230 must arrive as a double, while
        // columns as "3", clearFiltersOnUsage as 1 and historyLimit as 50.0 are absent. In the
        // colour list "2" and 3.5 are dropped, not converted, unlike the usage history, which cuts
        // fractions. The install id is not carried over either.
        const QList<SettingEntry> expected{
            {QStringLiteral("themeMode"), QStringLiteral("dark")},
            {QStringLiteral("accentColor"), qint64{4294901760}},
            {QStringLiteral("cardHeight"), 230.0},
            {QStringLiteral("cardTextScale"), 1.16},
            {QStringLiteral("autoResort"), false},
            {QStringLiteral("homeViewMode"), QStringLiteral("images")},
            {QStringLiteral("recentColorValues"), QList<qint64>{1, 4294967295}},
        };
        QCOMPARE(*content.settings, expected);
        // Settings of the wrong type count as absent, whereas an empty object gives an empty list
        // that is present. The two cases must stay distinct.
        QCOMPARE(PhraseJsonReader::read(PhraseJsonReader::parse(R"({"settings": []})"), 200).settings.has_value(),
                 false);
        QCOMPARE(PhraseJsonReader::read(PhraseJsonReader::parse(R"({"settings": {}})"), 200).settings,
                 std::optional<QList<SettingEntry>>(QList<SettingEntry>()));
    }

    void previewsJson()
    {
        const QByteArray bytes = R"({"type": "backup", "exportedAt": "2025-01-31T09:45:01.123",
          "tags": [{"name": "a"}, {"name": " "}, {"id": "x"}, 3],
          "phrases": [{"text": "one"}, {"text": "  "}, {"text": " two "}, {}, {"text": "three"}, {"text": "four"}],
          "settings": {}})";
        const ImportPreview preview = PhraseJsonReader::preview(PhraseJsonReader::parse(bytes));
        // The blank text and the object without a text are not counted, so six entries give four
        // phrases. Of the tags only "a" counts.
        QCOMPARE(preview.phrasesCount, 4);
        QCOMPARE(preview.tagsCount, 1);
        QCOMPARE(preview.sampleTexts, row({u"one", u" two ", u"three"}));
        QCOMPARE(preview.type, QStringLiteral("backup"));
        // The settings object is empty, yet its presence is enough.
        QVERIFY(preview.hasSettings);
        QCOMPARE(preview.exportedAt, std::optional<QString>(QStringLiteral("2025-01-31T09:45:01.123")));

        const ImportPreview bare = PhraseJsonReader::preview(PhraseJsonReader::parse("{}"));
        // An empty object is a valid file of type "phrases" with nothing in it. The extra
        // parentheses keep the commas inside the braces from splitting the macro's arguments, and
        // the values depend on the order of the fields in ImportPreview.
        QCOMPARE(bare, (ImportPreview{0, 0, QStringLiteral("phrases"), false, {}, std::nullopt}));
    }
};

// Creates a main function with a QCoreApplication, so the tests run without a display. The moc
// include after it is needed because a class with Q_OBJECT is defined in a source file and not in
// a header.
QTEST_GUILESS_MAIN(TestTransferFormats)
#include "tst_transfer_formats.moc"
