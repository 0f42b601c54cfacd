#include "core/common/Errors.h"
#include "core/features/transfer/TransferTestSupport.h"
#include "core/features/transfer/archive/ImageManifestReader.h"
#include "core/features/transfer/common/DefaultTagColor.h"
#include "core/features/transfer/common/IsoDateTime.h"
#include "core/features/transfer/common/TransferFiles.h"
#include "core/features/transfer/csv/CsvHeader.h"
#include "core/features/transfer/csv/CsvRowSplitter.h"
#include "core/features/transfer/csv/PhraseCsvReader.h"
#include "core/features/transfer/csv/PhraseCsvWriter.h"
#include "core/features/transfer/json/JsonNesting.h"
#include "core/features/transfer/json/PhraseJsonReader.h"
#include "core/features/transfer/json/PhraseJsonWriter.h"

#include <QFile>
#include <QTest>

using namespace quorvel;
using quorvel::test::nestedArrays;
using quorvel::test::nestedObjects;

Q_DECLARE_METATYPE(QList<QStringList>)

namespace {

QDateTime local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

QStringList row(std::initializer_list<const char16_t *> cells)
{
    QStringList result;
    for (const char16_t *cell : cells)
        result.append(QString::fromUtf16(cell));
    return result;
}

Phrase phrase(const QString &id, const QString &text, QStringList tagIds = {})
{
    return Phrase(id, text, 2, 5, {1000, 2000}, std::move(tagIds), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 6)),
                  QDateTime(QDate(2024, 1, 3), QTime(3, 4, 5, 6), Qt::UTC));
}

Tag tag(const QString &id, const QString &name)
{
    return Tag(id, name, 0xFF112233, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 6)),
               QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 6)));
}

QByteArray fixture(const QString &name)
{
    QFile file(qEnvironmentVariable("QUORVEL_SOURCE_DIR") + QStringLiteral("/tests/core/features/transfer/fixtures/") +
               name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// The message of the FormatError that `work` throws; empty when it throws nothing.
template <typename Fn> QString formatErrorOf(Fn work)
{
    try {
        work();
    } catch (const FormatError &error) {
        return error.message();
    }
    return {};
}

} // namespace

class TestTransferFormats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Dates -------------------------------------------------------------------------------------

    void formatsDatesInTheExportForm()
    {
        QCOMPARE(formatIsoDateTime(local(2024, 3, 5, 7, 8, 9, 12)), QStringLiteral("2024-03-05T07:08:09.012"));
        QCOMPARE(formatIsoDateTime(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::UTC)),
                 QStringLiteral("2024-03-05T07:08:09.000Z"));
        QCOMPARE(formatIsoDateTime(local(12345, 1, 1)), QStringLiteral("+012345-01-01T00:00:00.000"));
        const qint64 micros = local(2025, 1, 31, 9, 45, 1, 123).toMSecsSinceEpoch() * 1000;
        QCOMPARE(formatIsoMicroseconds(micros + 456), QStringLiteral("2025-01-31T09:45:01.123456"));
        QCOMPARE(formatIsoMicroseconds(micros), QStringLiteral("2025-01-31T09:45:01.123"));
    }

    void parsesIsoDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime none;
        QTest::newRow("export form") << QStringLiteral("2024-03-05T07:08:09.012") << local(2024, 3, 5, 7, 8, 9, 12);
        QTest::newRow("microseconds cut") << QStringLiteral("2024-03-05T07:08:09.012999") << local(2024, 3, 5, 7, 8, 9, 12);
        QTest::newRow("date only") << QStringLiteral("2024-03-05") << local(2024, 3, 5);
        QTest::newRow("minutes only") << QStringLiteral("2024-03-05T07:08") << local(2024, 3, 5, 7, 8);
        QTest::newRow("space and comma") << QStringLiteral(" 2024-03-05 07:08:09,5 ") << local(2024, 3, 5, 7, 8, 9, 500);
        QTest::newRow("basic form") << QStringLiteral("20240305T070809") << local(2024, 3, 5, 7, 8, 9);
        QTest::newRow("utc") << QStringLiteral("2024-03-05T07:08:09.012Z")
                             << QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 12), Qt::UTC);
        QTest::newRow("offset") << QStringLiteral("2024-03-05T07:08:09+02:30")
                                << QDateTime(QDate(2024, 3, 5), QTime(4, 38, 9), Qt::UTC);
        QTest::newRow("negative offset") << QStringLiteral("2024-03-05T23:00-0100")
                                         << QDateTime(QDate(2024, 3, 6), QTime(0, 0), Qt::UTC);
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
            QCOMPARE(parsed->timeSpec(), expected.timeSpec());
        }
    }

    void writtenDatesReadBackUnchanged()
    {
        for (const QDateTime &moment : {local(1999, 12, 31, 23, 59, 59, 999), local(2024, 7, 1, 12, 0, 0, 1),
                                        QDateTime(QDate(2024, 7, 1), QTime(3, 4, 5, 6), Qt::UTC)}) {
            QCOMPARE(parseIsoDateTime(formatIsoDateTime(moment)), moment);
        }
    }

    // Names and colours ---------------------------------------------------------------------------

    void defaultColourFollowsTheNameSum()
    {
        QCOMPARE(defaultTagColorFor(u"AB"), 0xFF84CC16u); // (65 + 66) mod 24 = 11
        QCOMPARE(defaultTagColorFor(u""), tagColorPalette[0]);
        QCOMPARE(defaultTagColorFor(QString(QChar(24 + 23))), tagColorPalette[23]);
    }

    // Text decoding ------------------------------------------------------------------------------

    void rejectsBytesThatAreNotUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("latin-1") << QByteArray("caf\xe9");
        QTest::newRow("overlong") << QByteArray("\xc0\xaf");
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80");
        QTest::newRow("cut sequence") << QByteArray("ab\xe2\x82");
    }

    void rejectsBytesThatAreNotUtf8()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(formatErrorOf([&] { (void)decodeUtf8Strict(bytes); }), QStringLiteral("Invalid UTF-8 text"));
        QCOMPARE(formatErrorOf([&] { requireUtf8(bytes); }), QStringLiteral("Invalid UTF-8 text"));
    }

    void decodingDropsTheByteOrderMark()
    {
        QCOMPARE(decodeUtf8Strict(QByteArray("\xEF\xBB\xBFhi \xF0\x9F\x98\x80")), QStringLiteral("hi \U0001F600"));
    }

    // CSV ----------------------------------------------------------------------------------------

    void escapesCsvFields_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << QStringLiteral("plain text") << QStringLiteral("plain text");
        QTest::newRow("separator") << QStringLiteral("a;b") << QStringLiteral("\"a;b\"");
        QTest::newRow("quote") << QStringLiteral("say \"hi\"") << QStringLiteral("\"say \"\"hi\"\"\"");
        QTest::newRow("line feed") << QStringLiteral("a\nb") << QStringLiteral("\"a\nb\"");
        QTest::newRow("carriage return") << QStringLiteral("a\rb") << QStringLiteral("\"a\rb\"");
        QTest::newRow("comma stays") << QStringLiteral("a,b") << QStringLiteral("a,b");
    }

    void escapesCsvFields()
    {
        QFETCH(QString, value);
        QFETCH(QString, escaped);
        QCOMPARE(PhraseCsvWriter::escape(value), escaped);
        QCOMPARE(CsvRowSplitter::split(escaped), QList<QStringList>{{value}});
    }

    void splitsCsvRows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::newRow("crlf") << QStringLiteral("a;b\r\nc;d\r\n") << QList<QStringList>{row({u"a", u"b"}), row({u"c", u"d"})};
        QTest::newRow("lone cr") << QStringLiteral("a;b\rc;d") << QList<QStringList>{row({u"a", u"b"}), row({u"c", u"d"})};
        QTest::newRow("lf") << QStringLiteral("a\nb") << QList<QStringList>{row({u"a"}), row({u"b"})};
        QTest::newRow("quoted separator and breaks")
            << QStringLiteral("\"a;b\r\nc\";\"x\"\"y\"\r\n") << QList<QStringList>{row({u"a;b\r\nc", u"x\"y"})};
        QTest::newRow("quote inside an unquoted cell starts quoting")
            << QStringLiteral("ab\"c;d\"e;f") << QList<QStringList>{row({u"abc;de", u"f"})};
        QTest::newRow("blank rows dropped")
            << QStringLiteral("\r\n;;\r\n  ; \t\r\na\r\n\r\n") << QList<QStringList>{row({u"a"})};
        QTest::newRow("empty cells kept") << QStringLiteral("a;;c;") << QList<QStringList>{row({u"a", u"", u"c", u""})};
        QTest::newRow("no final line end") << QStringLiteral("a;b") << QList<QStringList>{row({u"a", u"b"})};
        QTest::newRow("byte-order mark") << QStringLiteral("\uFEFFtext;x") << QList<QStringList>{row({u"text", u"x"})};
        QTest::newRow("unclosed quote runs to the end")
            << QStringLiteral("\"a\r\nb") << QList<QStringList>{row({u"a\r\nb"})};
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
        QTest::newRow("exported") << row({u"text", u"usageCount", u"totalUsageCount", u"tags"}) << true;
        QTest::newRow("any case, spaces") << row({u" Text ", u"USAGECOUNT "}) << true;
        QTest::newRow("one cell") << row({u"TEXT"}) << true;
        QTest::newRow("other second cell") << row({u"text", u"count"}) << false;
        QTest::newRow("phrase") << row({u"Hello", u"usageCount"}) << false;
    }

    void detectsTheCsvHeader()
    {
        QFETCH(QStringList, firstRow);
        QFETCH(bool, header);
        QCOMPARE(isCsvHeader(firstRow), header);
    }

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
        QCOMPARE(data.rows[0].usageCount, 0);
        QCOMPARE(data.rows[0].totalUsageCount, 0);
        QCOMPARE(data.rows[1].usageCount, 5);
        QCOMPARE(data.rows[1].totalUsageCount, 5);
        QCOMPARE(data.rows[2].totalUsageCount, 9);
        QCOMPARE(data.rows[2].tags, row({u"Work", u"home", u"Work"}));
        QCOMPARE(data.rows[2].createdAt, local(2024, 1, 2, 3, 4, 5, 6));
        QVERIFY(!data.rows[2].updatedAt);
        QCOMPARE(data.rows[3].text, QStringLiteral(" padded "));
        QVERIFY(!data.rows[3].createdAt);
        QCOMPARE(data.rows[3].updatedAt, local(2024, 1, 1));
        QCOMPARE(data.rows[4].createdAt->timeSpec(), Qt::UTC);
        QCOMPARE(data.tagNames, row({u"Work", u"home"}));
    }

    void csvSavedWithCommasImportsWholeLines()
    {
        const CsvImportData data = PhraseCsvReader::read(QByteArray("text,usageCount\r\nHi, there,3\r\n"));
        QCOMPARE(data.rows.size(), 2);
        QCOMPARE(data.rows[0].text, QStringLiteral("text,usageCount"));
        QCOMPARE(data.rows[1].text, QStringLiteral("Hi, there,3"));
        QCOMPARE(data.rows[1].usageCount, 0);
    }

    void csvHeaderIsSkippedOnlyWhenItIsOne()
    {
        QCOMPARE(PhraseCsvReader::read(QByteArray("\xEF\xBB\xBFText ; UsageCount\r\nA\r\n")).rows.size(), 1);
        QCOMPARE(PhraseCsvReader::read(QByteArray("Text;Count\r\nA\r\n")).rows.size(), 2);
    }

    void previewsCsv()
    {
        const ImportPreview preview = PhraseCsvReader::preview(
            PhraseCsvReader::read(QByteArray("text;usageCount\r\n A ;1;1;x|y\r\n;1\r\nB;;;X| y \r\nC\r\nD\r\n")));
        QCOMPARE(preview.phrasesCount, 4);
        QCOMPARE(preview.tagsCount, 3); // x, y, X: exact comparison
        QCOMPARE(preview.sampleTexts, row({u" A ", u"B", u"C"}));
        QCOMPARE(preview.type, QStringLiteral("csv"));
        QVERIFY(!preview.hasSettings);
        QVERIFY(!preview.exportedAt);
    }

    void writesCsvBytesExactly()
    {
        const QList<Phrase> phrases{phrase(QStringLiteral("1"), QStringLiteral("a;\"b\"\nc"),
                                           {QStringLiteral("t2"), QStringLiteral("gone"), QStringLiteral("t1")}),
                                    phrase(QStringLiteral("2"), QStringLiteral("Привет 👋"))};
        const QList<Tag> tags{tag(QStringLiteral("t1"), QStringLiteral("Work")),
                              tag(QStringLiteral("t2"), QStringLiteral("a;b"))};
        const QByteArray expected = QByteArray("\xEF\xBB\xBF") +
                                    QStringLiteral("text;usageCount;totalUsageCount;tags;createdAt;updatedAt\r\n"
                                                   "\"a;\"\"b\"\"\nc\";2;5;\"a;b|Work\";2024-01-02T03:04:05.006;"
                                                   "2024-01-03T03:04:05.006Z\r\n"
                                                   "Привет 👋;2;5;;2024-01-02T03:04:05.006;2024-01-03T03:04:05.006Z\r\n")
                                        .toUtf8();
        QCOMPARE(PhraseCsvWriter::write(phrases, tags), expected);
    }

    void csvNotUtf8Fails()
    {
        QCOMPARE(formatErrorOf([] { (void)PhraseCsvReader::read(QByteArray("caf\xe9;1")); }),
                 QStringLiteral("Invalid UTF-8 text"));
    }

    // JSON ---------------------------------------------------------------------------------------

    void writesJsonInItsFixedShape()
    {
        PhraseDocument document;
        document.type = QStringLiteral("backup");
        document.exportedAt = QStringLiteral("2025-01-31T09:45:01.123456");
        document.tags = {tag(QStringLiteral("t1"), QStringLiteral("Work"))};
        document.phrases = {phrase(QStringLiteral("p1"), QStringLiteral("Hi \"you\" 👋"), {QStringLiteral("t1")})};
        document.settings = QList<SettingEntry>{{QStringLiteral("themeMode"), QStringLiteral("dark")},
                                                {QStringLiteral("cardHeight"), 190.0},
                                                {QStringLiteral("columns"), std::monostate()},
                                                {QStringLiteral("recentColorValues"), QList<qint64>{1, 2}}};
        const QByteArray expected = fixture(QStringLiteral("backup_expected.json"));
        QCOMPARE(PhraseJsonWriter::write(document), expected);
        document.settings.reset();
        QVERIFY(!PhraseJsonWriter::write(document).contains("settings"));
    }

    void rejectsJsonThatIsNoPhraseFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("top-level array") << QByteArray("[{\"text\": \"a\"}]") << QStringLiteral("Invalid json");
        QTest::newRow("top-level string") << QByteArray("\"a\"") << QStringLiteral("Invalid json");
        QTest::newRow("not utf-8") << QByteArray("{\"phrases\": [{\"text\": \"caf\xe9\"}]}")
                                   << QStringLiteral("Invalid UTF-8 text");
        QTest::newRow("tag colour text") << QByteArray(R"({"tags": [{"name": "a", "colorValue": "red"}]})")
                                         << QStringLiteral("Invalid value of \"colorValue\": red");
        QTest::newRow("usage count text") << QByteArray(R"({"phrases": [{"text": "a", "usageCount": "7"}]})")
                                          << QStringLiteral("Invalid value of \"usageCount\": 7");
        QTest::newRow("total count bool") << QByteArray(R"({"phrases": [{"text": "a", "totalUsageCount": true}]})")
                                          << QStringLiteral("Invalid value of \"totalUsageCount\": true");
    }

    void rejectsJsonThatIsNoPhraseFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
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
        QTest::newRow("bare huge number") << QByteArray("1e2252") << QStringLiteral("number overflow");
    }
    void malformedJsonFailsWithTheDecodersMessage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        const QString phraseFile = formatErrorOf([&] { (void)PhraseJsonReader::parse(bytes); });
        QVERIFY2(phraseFile.contains(expected), qPrintable(phraseFile));
        QCOMPARE(formatErrorOf([&] { (void)ImageManifestReader::read(bytes); }), phraseFile);
    }

    // Nesting is counted on the bytes, so the count must see strings as the decoder does.
    void nestingBeyondTheLimitIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("refused");
        const auto member = [](const QByteArray &key, const QByteArray &value) -> QByteArray {
            return "{\"" + key + "\": " + value + "}";
        };
        // The top-level object is the first level.
        const int inside = maxJsonNesting - 1;
        QTest::newRow("arrays at the limit") << member("type", nestedArrays(inside)) << false;
        QTest::newRow("arrays one deeper") << member("type", nestedArrays(inside + 1)) << true;
        QTest::newRow("objects at the limit") << member("exportedAt", nestedObjects(inside)) << false;
        QTest::newRow("objects one deeper") << member("exportedAt", nestedObjects(inside + 1)) << true;
        QTest::newRow("mixed, one deeper")
            << member("phrases", "[{\"text\": " + nestedObjects(inside - 2) + "}]").replace("{}", "[[]]") << true;
        QTest::newRow("brackets in a text") << member("type", "\"" + QByteArray(4000, '[') + "\"") << false;
        QTest::newRow("escaped quote keeps the text open")
            << member("type", "\"\\\"" + QByteArray(4000, '{') + "\"") << false;
        QTest::newRow("escaped backslash ends the text")
            << ("{\"type\": \"\\\\\", \"x\": " + nestedArrays(inside + 1) + "}") << true;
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
        for (qint64 i = 1; i <= 250; ++i)
            history.append(i);
        QByteArray historyText;
        for (const qint64 entry : history)
            historyText += QByteArray::number(entry) + ',';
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
        QCOMPARE(content.tags[0].colorValue, 0xFF84CC16u);
        QCOMPARE(content.tags[1].id, QStringLiteral("t2"));
        QCOMPARE(content.tags[1].colorValue, 16u);
        QCOMPARE(content.tags[1].createdAt, local(2024, 1, 2));
        QVERIFY(!content.tags[1].updatedAt);
        QCOMPARE(content.phrases.size(), 2);
        const ImportedPhrase &first = content.phrases[0];
        QCOMPARE(first.id, std::optional<QString>(QStringLiteral("42")));
        QCOMPARE(first.text, QStringLiteral(" x "));
        QCOMPARE(first.usageCount, 7);
        QCOMPARE(first.totalUsageCount, 7);
        QCOMPARE(first.usageHistory.size(), 200);
        QCOMPARE(first.usageHistory.first(), 52);
        QCOMPARE(first.usageHistory.last(), 3); // 3.9 truncated; the text entry dropped
        QCOMPARE(first.tagIds, row({u"t1", u"7"}));
        const ImportedPhrase &second = content.phrases[1];
        QVERIFY(!second.id);
        QCOMPARE(second.text, QStringLiteral("12.5"));
        QCOMPARE(second.usageCount, 0);
        QCOMPARE(second.totalUsageCount, std::numeric_limits<qint64>::max());
        QVERIFY(!content.settings);
    }

    void keepsOnlySettingsOfTheRightType()
    {
        const QByteArray bytes = R"({"settings": {
          "themeMode": "dark", "accentColor": 4294901760, "cardHeight": 230, "cardTextScale": 1.16,
          "density": "1.0", "columns": "3", "autoResort": false, "clearFiltersOnUsage": 1,
          "historyLimit": 50.0, "recentColorValues": [1, "2", 3.5, 4294967295], "homeViewMode": "images",
          "update_install_id": "0123456789abcdef0123456789abcdef"}})";
        const PhraseFileContent content = PhraseJsonReader::read(PhraseJsonReader::parse(bytes), 200);
        QVERIFY(content.settings);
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
        QCOMPARE(preview.phrasesCount, 4);
        QCOMPARE(preview.tagsCount, 1);
        QCOMPARE(preview.sampleTexts, row({u"one", u" two ", u"three"}));
        QCOMPARE(preview.type, QStringLiteral("backup"));
        QVERIFY(preview.hasSettings);
        QCOMPARE(preview.exportedAt, std::optional<QString>(QStringLiteral("2025-01-31T09:45:01.123")));

        const ImportPreview bare = PhraseJsonReader::preview(PhraseJsonReader::parse("{}"));
        QCOMPARE(bare, (ImportPreview{0, 0, QStringLiteral("phrases"), false, {}, std::nullopt}));
    }
};

QTEST_GUILESS_MAIN(TestTransferFormats)
#include "tst_transfer_formats.moc"
