/*
 * Runs exports, previews and imports of a phrase library through real files and checks what ends
 * up in the repository and the settings store. A test starts from the same four phrases and two
 * tags under a fixed clock, writes or exports a file into a temporary directory, previews it, and
 * hands the parsed result to the import. Previewing must come first, because the import takes the
 * prepared value and not a path. The import flags then choose between replacing and appending,
 * restoring settings or not, and skipping phrases already present. Failures are read as message
 * text, and the library is compared with a snapshot taken beforehand.
 */
#include "core/features/labels/RepositoryTestStores.h"
#include "core/features/phrases/data/StorePhraseRepository.h"
#include "core/features/transfer/ExportImportService.h"
#include "core/features/transfer/TransferTestSupport.h"
#include "core/features/transfer/common/DefaultTagColor.h"
#include "core/settings/SettingsKeys.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using namespace quorvel;
using quorvel::test::RepositoryTestStores;
using quorvel::test::failureOf;
using quorvel::test::idsOf;
using quorvel::test::nestedArrays;
using quorvel::test::nestedObjects;

namespace {

// Builds a local time on a day of May 2024 at 10:20:30. The milliseconds default to zero; seeds
// that pass a nonzero value, such as at(3, 7), show that an export does not round times to whole
// seconds.
QDateTime at(int day, int ms = 0)
{
    return QDateTime(QDate(2024, 5, day), QTime(10, 20, 30, ms));
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Keeps the order of the list, so comparing two results also checks the order of the phrases.
QStringList textsOf(const QList<Phrase> &phrases)
{
    QStringList texts;
    for (const Phrase &phrase : phrases)
        texts.append(phrase.text());
    return texts;
}

// Sorted: the repository lists tags in id order, and generated ids do not sort by creation.
QStringList namesOf(const QList<Tag> &tags)
{
    QStringList names;
    for (const Tag &tag : tags)
        names.append(tag.name());
    // QString order is by UTF-16 code unit, so expected lists must be written with capitals before
    // small letters and Latin before Cyrillic: NEW, Work, new, work.
    names.sort();
    return names;
}

// The tag names of a phrase, looked up in `tags`.
QStringList tagNamesOf(const Phrase &phrase, const QList<Tag> &tags)
{
    // Follows the order of the phrase's ids, not that of the tag list. An id without a matching
    // tag adds nothing, so the seeded id "gone" vanishes here; that lets a phrase compare equal
    // before and after a CSV round trip, which cannot carry such an id.
    QStringList names;
    for (const QString &id : phrase.tagIds()) {
        for (const Tag &tag : tags) {
            if (tag.id() == id)
                names.append(tag.name());
        }
    }
    return names;
}

} // namespace

// Qt Test runs the private slots as tests, with init and cleanup around each test function and
// each of its data rows. A slot whose name ends in _data supplies the rows for the slot named
// without that ending. The helpers sit outside the slots section so that they are not run as
// tests.
class TestPhraseTransfer : public QObject
{
    Q_OBJECT

    QThreadPool m_pool;
    // The pool above is declared first and so is destroyed last, after the service whose worker
    // holds a pointer to it. Keep it ahead of these members.
    std::unique_ptr<RepositoryTestStores> m_stores;
    std::shared_ptr<StorePhraseRepository> m_repository;
    std::shared_ptr<RecordStore> m_settings;
    std::unique_ptr<ExportImportService> m_service;
    std::unique_ptr<QTemporaryDir> m_files;

    QString file(const QString &name) const { return m_files->filePath(name); }

    // QVERIFY expands to a plain return on failure, so a helper using it must return void. It
    // leaves this helper and not the calling test, which goes on with the failure already
    // recorded.
    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        // The destructor closes and flushes the file on return, so the bytes are on disk before a
        // preview opens it.
        QFile out(file(name));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    // A file that cannot be opened yields empty bytes, which then fail the caller's comparison on
    // content.
    QByteArray readFile(const QString &name) const
    {
        QFile in(file(name));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // As the settings dialog runs an import: the preview reads and parses the file, and the import
    // commits what the preview parsed.
    QCoro::Task<void> importJson(QString name, bool backup, bool replace)
    {
        // The name is taken by value because the coroutine can suspend and outlive the caller's
        // argument; a reference could dangle. If the preview throws, the co_await below rethrows
        // and the import is not started, so failureOf sees errors of both stages through this one
        // task.
        QCoro::Task<PreparedJsonImport> previewing = m_service->previewJson(file(name));
        PreparedJsonImport prepared = co_await std::move(previewing);
        QCoro::Task<void> importing = m_service->importJson(std::move(prepared), backup, replace);
        co_await std::move(importing);
    }

    QCoro::Task<void> importCsv(QString name, bool replace)
    {
        // Works like importJson without the backup flag, since a CSV file carries no settings. The
        // skip argument is left at its default, under which an append adds repeats as well.
        QCoro::Task<PreparedCsvImport> previewing = m_service->previewCsv(file(name));
        PreparedCsvImport prepared = co_await std::move(previewing);
        QCoro::Task<void> importing = m_service->importCsv(std::move(prepared), replace);
        co_await std::move(importing);
    }

    // Two tags (one with an emoji), four phrases with counters, histories, a dangling tag id, and
    // texts with separators, quotes, line breaks, padding, Cyrillic and emoji.
    void seedLibrary()
    {
        // The ids are fixed so that tests can name them. They are also smaller than ids generated
        // under the test clock, which begin with 1738396800250000. The first tag has different
        // creation and update times, so mixing up the two fields would show.
        const QList<Tag> tags{Tag(QStringLiteral("1700000000000001"), QStringLiteral("Work"), 0xFF2563EB, at(1, 5), at(2)),
                              Tag(QStringLiteral("1700000000000002"), text("Дом 🏠"), 0xFFEC4899, at(1), at(1))};
        // The order matters, since tests address these phrases by index. The first lists its tags
        // in reverse id order to show that link order survives, and its total of 12 differs from
        // its count of 3. The second has the dangling id, the third has padded text and an update
        // time in UTC, and the fourth has a bar, quotes and a semicolon in its text.
        const QList<Phrase> phrases{
            Phrase(QStringLiteral("1700000000000010"), text("Hello; \"world\"\r\nsecond line"), 3, 12,
                   {1714550000000, 1714560000000, 1714570000000},
                   {QStringLiteral("1700000000000002"), QStringLiteral("1700000000000001")}, at(3, 7), at(4, 8)),
            Phrase(QStringLiteral("1700000000000011"), text("Привет 👋, мир"), 0, 4, {},
                   {QStringLiteral("1700000000000001"), QStringLiteral("gone")}, at(3), at(3)),
            Phrase(QStringLiteral("1700000000000012"), QStringLiteral("  padded  "), 1, 1, {1714550000123}, {},
                   at(5), QDateTime(QDate(2024, 5, 6), QTime(1, 2, 3, 4), Qt::UTC)),
            Phrase(QStringLiteral("1700000000000013"), QStringLiteral("a|b \"q\";"), 0, 0, {}, {}, at(6), at(6)),
        };
        // Replaces the whole content in one call and keeps the given ids, which addPhrase and
        // addTag would not let the seed choose.
        m_repository->replaceAll(phrases, tags);
    }

private Q_SLOTS:
    void init()
    {
        // The stores come first because the repository, the settings and the clock are all taken
        // from them. The seed goes last, once the repository exists.
        m_stores = std::make_unique<RepositoryTestStores>();
        // The clock stands still, so default dates, the exportedAt stamp and the prefix of
        // generated ids can be compared with literals. The 250 ms make lost milliseconds visible.
        m_stores->clock->setLocal(QDateTime(QDate(2025, 2, 1), QTime(8, 0, 0, 250)));
        m_repository = std::make_shared<StorePhraseRepository>(m_stores->phrases(), m_stores->tags(),
                                                               m_stores->labelRepository(), m_stores->clock);
        m_settings = m_stores->open(QStringLiteral("settings"));
        m_service = std::make_unique<ExportImportService>(m_repository, m_settings, m_stores->clock,
                                                          BackgroundWorker(&m_pool));
        m_files = std::make_unique<QTemporaryDir>();
        seedLibrary();
    }

    void cleanup()
    {
        // Users are released before what they use: the service holds the repository and the
        // settings, and these come from the stores. The temporary directory is not reset here; the
        // next init replaces it, which deletes the old one with its files.
        m_service.reset();
        m_repository.reset();
        m_settings.reset();
        m_stores.reset();
    }

    // JSON ---------------------------------------------------------------------------------------

    void jsonExportThenReplaceRestoresTheLibraryExactly()
    {
        const QList<Phrase> phrases = m_repository->getAll();
        const QList<Tag> tags = m_repository->getTags();
        QCoro::waitFor(m_service->exportJson(file(QStringLiteral("phrases.json")), false));

        // The library is changed in both record kinds before the restore. Without this an import
        // that did nothing would pass.
        m_repository->addPhrase(QStringLiteral("added later"), {});
        m_repository->deleteTag(QStringLiteral("1700000000000001"));
        QCoro::waitFor(importJson(QStringLiteral("phrases.json"), false, true));

        // Compares whole records, so ids, histories, colours and milliseconds have to survive as
        // well as the texts.
        QCOMPARE(m_repository->getAll(), phrases);
        QCOMPARE(m_repository->getTags(), tags);
        // Replace keeps a tag id that names no tag.
        QVERIFY(m_repository->getAll().at(1).tagIds().contains(QStringLiteral("gone")));
    }

    void jsonExportHasTheDocumentedShape()
    {
        QCoro::waitFor(m_service->exportJson(file(QStringLiteral("phrases.json")), false));
        const QByteArray bytes = readFile(QStringLiteral("phrases.json"));
        // JSON is written without a byte order mark, unlike the CSV export.
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        // The raw bytes are checked because QJsonObject sorts its keys and would hide the order
        // and the indentation. The stamp is the test clock's local time with milliseconds and no
        // zone suffix.
        QVERIFY(bytes.startsWith("{\n  \"version\": 1,\n  \"type\": \"phrases\",\n  \"exportedAt\": "
                                 "\"2025-02-01T08:00:00.250\",\n  \"tags\": [\n    {\n      \"id\": "));
        const QJsonObject root = QJsonDocument::fromJson(bytes).object();
        // The five keys are version, type, exportedAt, tags and phrases. A plain export leaves
        // settings out entirely instead of writing it as null.
        QCOMPARE(root.keys().size(), 5);
        QVERIFY(!root.contains(QStringLiteral("settings")));
        QCOMPARE(root.value(QStringLiteral("phrases")).toArray().size(), 4);
    }

    void jsonAppendAddsCopiesUnderNewIdsAndLinksTagsByName()
    {
        QCoro::waitFor(m_service->exportJson(file(QStringLiteral("phrases.json")), false));
        const QList<Phrase> before = m_repository->getAll();
        const QList<Tag> tags = m_repository->getTags();

        QCoro::waitFor(importJson(QStringLiteral("phrases.json"), false, false));

        const QList<Phrase> after = m_repository->getAll();
        // Four seeded phrases plus four copies. The copies follow the originals in file order, so
        // the copy of phrase i sits at index 4 + i.
        QCOMPARE(after.size(), 8);
        QCOMPARE(m_repository->getTags(), tags);
        // A generated id is the clock's time in microseconds, a dash and a counter: 1738396800
        // seconds and 250 ms give 1738396800250000. The pattern leaves the counter open, as its
        // exact value is not the point here.
        const QRegularExpression generated(QStringLiteral("^1738396800250000-\\d+$"));
        for (qsizetype i = 0; i < before.size(); ++i) {
            const Phrase &copy = after.at(before.size() + i);
            QVERIFY2(generated.match(copy.id()).hasMatch(), qPrintable(copy.id()));
            QCOMPARE(copy.text(), before[i].text());
            QCOMPARE(copy.usageCount(), before[i].usageCount());
            QCOMPARE(copy.totalUsageCount(), before[i].totalUsageCount());
            QCOMPARE(copy.usageHistory(), before[i].usageHistory());
            // Copies keep the dates from the file; appending does not stamp them with the current
            // time.
            QCOMPARE(copy.createdAt(), before[i].createdAt());
            QCOMPARE(copy.updatedAt(), before[i].updatedAt());
        }
        // Tags link to the library's own; the id that names no tag is dropped.
        QCOMPARE(after.at(4).tagIds(), before.at(0).tagIds());
        // In the file this phrase links "Work" and "gone". Work is resolved by name to the
        // library's tag, so one id is left of the two.
        QCOMPARE(after.at(5).tagIds(), QStringList{QStringLiteral("1700000000000001")});
    }

    void jsonAppendMatchesTagsByNormalisedName()
    {
        // Names match regardless of case, outer padding and repeated inner spaces, so "  Work
        // Mail" in the file meets this tag. "New" and "new" match each other too, and the first
        // spelling names the one tag created.
        const Tag existing = m_repository->addTag(QStringLiteral("work mail"), 0xFF000001);
        writeFile(QStringLiteral("in.json"), R"({"tags": [{"id": "f1", "name": "  Work  Mail"}, {"id": "f2", "name": "New"},
            {"id": "f3", "name": "new"}],
          "phrases": [{"text": "one", "tagIds": ["f1", "f3", "unknown", "f2", "f1"]}]})");
        const qsizetype tagsBefore = m_repository->getTags().size();

        QCoro::waitFor(importJson(QStringLiteral("in.json"), false, false));

        const QList<Tag> tags = m_repository->getTags();
        QCOMPARE(tags.size(), tagsBefore + 1);
        const Tag &created = tags.last();
        QCOMPARE(created.name(), QStringLiteral("New"));
        // The file gives no dates for the tag, so it takes the clock's time.
        QCOMPARE(created.createdAt(), m_stores->clock->nowLocal());
        const Phrase imported = m_repository->getAll().last();
        // The links f1, f3, unknown, f2, f1 become existing, created, created, existing. Order and
        // repeats are kept, f2 and f3 share one tag, and the unknown id is dropped.
        QCOMPARE(imported.tagIds(), (QStringList{existing.id(), created.id(), created.id(), existing.id()}));
    }

    void jsonImportFillsWhatTheFileLeavesOut()
    {
        // Each record leaves out or bends something: a tag without id, colour or dates, a tag
        // updated before it was created, a phrase with no total, a phrase of spaces alone, and a
        // phrase whose id is a number and whose date has no time.
        writeFile(QStringLiteral("in.json"), R"({
          "tags": [{"name": "AB"}, {"id": "t9", "name": "late", "createdAt": "2024-05-02T00:00:00",
                   "updatedAt": "2024-05-01T00:00:00"}],
          "phrases": [{"text": " spaced ", "usageCount": 7, "tagIds": ["t9"]}, {"text": "   "},
                      {"id": 42, "text": "numbered", "createdAt": "2024-05-03"}]})");

        QCoro::waitFor(importJson(QStringLiteral("in.json"), false, true));

        const QList<Tag> tags = m_repository->getTags();
        QCOMPARE(tags.size(), 2);
        // Tags are numbered before phrases, so the tag without an id takes counter 1 and the first
        // phrase takes 2. The lookup goes by id because the list order is not what is being
        // tested.
        const Tag ab = tags.at(idsOf(tags).indexOf(QStringLiteral("1738396800250000-1")));
        // The expected default colour is written out as a literal, so a change in how colours are
        // derived from names fails here.
        QCOMPARE(ab.colorValue(), 0xFF84CC16u);
        QCOMPARE(ab.createdAt(), m_stores->clock->nowLocal());
        QCOMPARE(ab.updatedAt(), ab.createdAt());
        const Tag late = tags.at(idsOf(tags).indexOf(QStringLiteral("t9")));
        // An update time earlier than the creation time is raised to it: 1 May becomes 2 May.
        QCOMPARE(late.updatedAt(), QDateTime(QDate(2024, 5, 2), QTime(0, 0)));

        const QList<Phrase> phrases = m_repository->getAll();
        // Two of the three phrases remain. The one holding nothing but spaces is skipped, and the
        // numeric id 42 is taken as the string "42".
        QCOMPARE(idsOf(phrases), (QStringList{QStringLiteral("1738396800250000-2"), QStringLiteral("42")}));
        // Blankness is judged on trimmed text, but the stored text keeps its padding.
        QCOMPARE(phrases[0].text(), QStringLiteral(" spaced "));
        QCOMPARE(phrases[0].usageCount(), 7);
        // A missing total falls back to the usage count. Left at zero it would be lower than the
        // count of 7.
        QCOMPARE(phrases[0].totalUsageCount(), 7);
        // A date without a time means local midnight, and a missing update time copies the
        // creation time.
        QCOMPARE(phrases[1].createdAt(), QDateTime(QDate(2024, 5, 3), QTime(0, 0)));
        QCOMPARE(phrases[1].updatedAt(), phrases[1].createdAt());
    }

    void jsonImportCutsHistoriesToTheStoredLimit_data()
    {
        // An empty optional stands for a key that is absent, which is a different case from a
        // stored value of the wrong type. Both end at the default of 200.
        QTest::addColumn<std::optional<RecordValue>>("stored");
        QTest::addColumn<int>("kept");
        QTest::newRow("none stored: the default") << std::optional<RecordValue>() << 200;
        QTest::newRow("50") << std::optional<RecordValue>(RecordValue::fromInt(50)) << 50;
        QTest::newRow("above the history") << std::optional<RecordValue>(RecordValue::fromInt(1000)) << 250;
        QTest::newRow("0 counts as 1") << std::optional<RecordValue>(RecordValue::fromInt(0)) << 1;
        QTest::newRow("negative counts as 1") << std::optional<RecordValue>(RecordValue::fromInt(-5)) << 1;
        // The stored type decides, not the number: 30.0 is a whole number but is held as a double,
        // so it is ignored.
        QTest::newRow("not an integer: the default")
            << std::optional<RecordValue>(RecordValue::fromDouble(30.0)) << 200;
    }

    // The limit is the one stored when the import starts, not when the file was previewed.
    void jsonImportCutsHistoriesToTheStoredLimit()
    {
        QFETCH(std::optional<RecordValue>, stored);
        QFETCH(int, kept);
        QByteArray entries;
        // The history runs from 1714550000001 to 1714550000250, so an entry's last three digits
        // give its position.
        for (int i = 1; i <= 250; ++i)
            entries += (i > 1 ? "," : "") + QByteArray::number(1714550000000 + i);
        writeFile(QStringLiteral("in.json"), "{\"phrases\": [{\"text\": \"x\", \"usageHistory\": [" + entries + "]}]}");
        // A limit of 3 is in force during the preview and matches no expected row, so an import
        // that used the limit from preview time would fail in every row.
        m_settings->put(settings::historyLimitKey(), RecordValue::fromInt(3));
        PreparedJsonImport prepared = QCoro::waitFor(m_service->previewJson(file(QStringLiteral("in.json"))));

        if (stored)
            m_settings->put(settings::historyLimitKey(), *stored);
        else
            m_settings->deleteKey(settings::historyLimitKey());
        QCoro::waitFor(m_service->importJson(std::move(prepared), false, true));

        const QList<qint64> history = m_repository->getAll().first().usageHistory();
        QCOMPARE(history.size(), kept);
        // The cut drops the oldest entries. With 200 kept, the first is 250 - 200 + 1 = 51, so
        // entries 51 to 250 remain; with 1 kept, the first and last are both entry 250.
        QCOMPARE(history.first(), 1714550000000 + 250 - kept + 1);
        QCOMPARE(history.last(), 1714550000250);
    }

    void jsonReplaceWithAnEmptyFileEmptiesTheLibrary()
    {
        // The file has no tags key, yet replacing removes the tags too. An empty phrase list
        // counts as a valid library here, whereas a CSV file without phrase rows changes nothing.
        writeFile(QStringLiteral("in.json"), R"({"version": 1, "phrases": []})");
        QCoro::waitFor(importJson(QStringLiteral("in.json"), false, true));
        QVERIFY(m_repository->getAll().isEmpty());
        QVERIFY(m_repository->getTags().isEmpty());
    }

    void failedJsonImportLeavesTheLibraryAsItWas_data()
    {
        // The message column holds the beginning of the expected text, because parser messages go
        // on with details of position and content.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("top-level array") << QByteArray(R"([{"text": "a"}])") << QStringLiteral("Invalid json");
        QTest::newRow("malformed") << QByteArray(R"({"phrases": [{"text": "a"})")
                                   << QStringLiteral("[json.exception.parse_error.101]");
        // The byte e0 opens a three-byte UTF-8 sequence and e1 cannot continue one, so the text is
        // rejected instead of being repaired.
        QTest::newRow("not utf-8") << QByteArray("{\"phrases\": [{\"text\": \"\xe0\xe1\"}]}")
                                   << QStringLiteral("Invalid UTF-8 text");
        QTest::newRow("counter of wrong type") << QByteArray(R"({"phrases": [{"text": "a", "usageCount": [1]}]})")
                                               << QStringLiteral("Invalid value of \"usageCount\"");
        QTest::newRow("colour of wrong type") << QByteArray(R"({"tags": [{"name": "a", "colorValue": {}}]})")
                                              << QStringLiteral("Invalid value of \"colorValue\"");
        QTest::newRow("id not ascii") << QByteArray(R"({"phrases": [{"id": "ид", "text": "a"}]})")
                                      << text("Invalid id: ид");
        QTest::newRow("tag id too long")
            << (R"({"tags": [{"id": ")" + QByteArray(256, 'x') + R"(", "name": "a"}]})") << QStringLiteral("Invalid");
        // About a megabyte each; the decoded values are turned into text recursively.
        const QString tooDeep = QStringLiteral("JSON nested too deeply");
        // An array level takes two bytes, so 512 * 1024 levels come to one megabyte. The values
        // sit under type and exportedAt, header fields that the preview returns as text.
        QTest::newRow("nested arrays") << ("{\"type\": " + nestedArrays(512 * 1024) + "}") << tooDeep;
        QTest::newRow("nested objects") << ("{\"exportedAt\": " + nestedObjects(1024 * 1024 / 6) + "}") << tooDeep;
        // A valid phrase comes first, so the depth limit is also shown to hold inside a later
        // record and not just in the header fields.
        QTest::newRow("nesting inside a phrase's text")
            << (R"({"phrases": [{"text": "a"}, {"text": )" + nestedArrays(512 * 1024) + "}]}") << tooDeep;
    }

    void failedJsonImportLeavesTheLibraryAsItWas()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QList<Phrase> phrases = m_repository->getAll();
        const QList<Tag> tags = m_repository->getTags();
        writeFile(QStringLiteral("in.json"), content);

        // Backup and replace are both on, the mode that overwrites the most, so a partial write
        // would be seen in the comparisons below.
        const QString failure = failureOf(importJson(QStringLiteral("in.json"), true, true));

        QVERIFY2(failure.startsWith(message), qPrintable(failure));
        QCOMPARE(m_repository->getAll(), phrases);
        QCOMPARE(m_repository->getTags(), tags);
    }

    void missingFileFailsThePreview()
    {
        // failureOf gives an empty string when the task succeeds. The exact message is not
        // compared; it is enough that there is one.
        QVERIFY(!failureOf(m_service->previewJson(file(QStringLiteral("none.json")))).isEmpty());
        QVERIFY(!failureOf(m_service->previewCsv(file(QStringLiteral("none.csv")))).isEmpty());
        QCOMPARE(m_repository->getAll().size(), 4);
    }

    void importCommitsWhatThePreviewRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed");
        QTest::newRow("json rewritten") << QStringLiteral("in.json") << false;
        QTest::newRow("json removed") << QStringLiteral("in.json") << true;
        QTest::newRow("csv rewritten") << QStringLiteral("in.csv") << false;
        QTest::newRow("csv removed") << QStringLiteral("in.csv") << true;
    }

    // The file changes on disk while the preview is shown: the library gets what the user saw.
    void importCommitsWhatThePreviewRead()
    {
        QFETCH(QString, name);
        QFETCH(bool, removed);
        const bool json = name.endsWith(QStringLiteral(".json"));
        // The parameter hides the text() helper inside this lambda. The stated return type makes
        // both branches return an owned QByteArray, whatever type the concatenation itself has.
        const auto content = [json](const QByteArray &text) -> QByteArray {
            if (json)
                return "{\"phrases\": [{\"text\": \"" + text + "\"}]}";
            // A single row without a header is enough: the first row is read as data when it is
            // not a header.
            return text + "\r\n";
        };
        writeFile(name, content("previewed"));
        // Called after waitFor has finished the preview and before the import starts. An import
        // that opened the file again would fail if it was removed, or store the second text if it
        // was rewritten.
        const auto changeTheFile = [&] {
            if (removed)
                QVERIFY(QFile::remove(file(name)));
            else
                writeFile(name, content("written after the preview"));
        };

        if (json) {
            PreparedJsonImport prepared = QCoro::waitFor(m_service->previewJson(file(name)));
            changeTheFile();
            QCoro::waitFor(m_service->importJson(std::move(prepared), false, true));
        } else {
            PreparedCsvImport prepared = QCoro::waitFor(m_service->previewCsv(file(name)));
            changeTheFile();
            QCoro::waitFor(m_service->importCsv(std::move(prepared), true));
        }

        QCOMPARE(textsOf(m_repository->getAll()), QStringList{QStringLiteral("previewed")});
    }

    // Backup -------------------------------------------------------------------------------------

    void backupCarriesTheElevenSettingsAndRestoresThem()
    {
        // Covers strings, doubles, integers, booleans and integer lists. The settings not set here
        // must appear in the file as null.
        m_settings->put(settings::themeModeKey(), RecordValue::fromString(QStringLiteral("dark")));
        m_settings->put(settings::cardHeightKey(), RecordValue::fromDouble(230.0));
        m_settings->put(settings::columnsKey(), RecordValue::fromInt(3));
        m_settings->put(settings::autoResortKey(), RecordValue::fromBool(false));
        m_settings->put(settings::recentColorValuesKey(), RecordValue::fromIntList({0xFF112233, 0xFF445566}));
        // The install id is set so that its absence from the expected text below means something:
        // it belongs to this installation and is not carried in a backup.
        m_settings->put(settings::updateInstallIdKey(), RecordValue::fromString(QString(32, u'a')));
        QCoro::waitFor(m_service->exportJson(file(QStringLiteral("backup.json")), true));

        const QJsonObject root = QJsonDocument::fromJson(readFile(QStringLiteral("backup.json"))).object();
        QCOMPARE(root.value(QStringLiteral("type")).toString(), QStringLiteral("backup"));
        const QByteArray bytes = readFile(QStringLiteral("backup.json"));
        const qsizetype settingsAt = bytes.indexOf("\"settings\": {");
        // Settings follow the records, so the slice taken from settingsAt runs to the end of the
        // file and also fixes the closing braces and the lack of a final newline.
        QVERIFY(settingsAt > bytes.indexOf("\"phrases\": ["));
        // Colours are written as unsigned decimals: 0xFF112233 is 4279312947. The height stays
        // 230.0 and not 230, which keeps its type visible as a double.
        QCOMPARE(bytes.mid(settingsAt),
                 QByteArray("\"settings\": {\n    \"themeMode\": \"dark\",\n    \"accentColor\": null,\n"
                            "    \"cardHeight\": 230.0,\n    \"cardTextScale\": null,\n    \"density\": null,\n"
                            "    \"columns\": 3,\n    \"autoResort\": false,\n    \"clearFiltersOnUsage\": null,\n"
                            "    \"historyLimit\": null,\n    \"recentColorValues\": [\n      4279312947,\n"
                            "      4282668390\n    ],\n    \"homeViewMode\": null\n  }\n}"));

        // Two settings that the backup holds are changed and must come back. The history limit is
        // null in the backup, so the 100 stored here has to survive the restore.
        m_settings->put(settings::themeModeKey(), RecordValue::fromString(QStringLiteral("light")));
        m_settings->put(settings::columnsKey(), RecordValue::fromInt(1));
        m_settings->put(settings::historyLimitKey(), RecordValue::fromInt(100));
        m_repository->addPhrase(QStringLiteral("after the backup"), {});
        QCoro::waitFor(importJson(QStringLiteral("backup.json"), true, true));

        QCOMPARE(m_settings->get(settings::themeModeKey()), RecordValue::fromString(QStringLiteral("dark")));
        QCOMPARE(m_settings->get(settings::columnsKey()), RecordValue::fromInt(3));
        QCOMPARE(m_settings->get(settings::recentColorValuesKey()), RecordValue::fromIntList({0xFF112233, 0xFF445566}));
        // Keys the backup holds as null keep their stored values.
        QCOMPARE(m_settings->get(settings::historyLimitKey()), RecordValue::fromInt(100));
        // The phrase added after the backup is gone, since the restore replaces the records as
        // well.
        QCOMPARE(m_repository->getAll().size(), 4);
    }

    void restoreWritesOnlySettingsOfTheRightType()
    {
        m_settings->put(settings::columnsKey(), RecordValue::fromInt(2));
        // The settings are judged one by one, so a bad value does not stop the others. The string
        // "3" is refused for columns and 1.5 for the history limit, while the integer 1 is
        // accepted for density and stored as the double 1.0.
        writeFile(QStringLiteral("in.json"), R"({"type": "backup", "settings": {"columns": "3", "density": 1,
            "homeViewMode": "images", "historyLimit": 1.5}})");
        QCoro::waitFor(importJson(QStringLiteral("in.json"), true, true));
        QCOMPARE(m_settings->get(settings::columnsKey()), RecordValue::fromInt(2));
        QCOMPARE(m_settings->get(settings::densityKey()), RecordValue::fromDouble(1.0));
        QCOMPARE(m_settings->get(settings::homeViewModeKey()), RecordValue::fromString(QStringLiteral("images")));
        // A refused value is not replaced by a default; the key stays absent.
        QVERIFY(!m_settings->get(settings::historyLimitKey()));
    }

    void settingsAreAppliedOnlyWhenRestoringABackup()
    {
        // This file does hold settings, so it is the false backup flag that keeps them from being
        // applied.
        writeFile(QStringLiteral("in.json"), R"({"settings": {"themeMode": "dark"}, "phrases": [{"text": "x"}]})");
        QCoro::waitFor(importJson(QStringLiteral("in.json"), false, false));
        QVERIFY(!m_settings->get(settings::themeModeKey()));

        // A phrase export restored as a backup replaces the records and leaves the settings alone.
        m_settings->put(settings::themeModeKey(), RecordValue::fromString(QStringLiteral("light")));
        QCoro::waitFor(m_service->exportJson(file(QStringLiteral("phrases.json")), false));
        QCoro::waitFor(importJson(QStringLiteral("phrases.json"), true, true));
        QCOMPARE(m_settings->get(settings::themeModeKey()), RecordValue::fromString(QStringLiteral("light")));
        // Four seeded phrases plus "x" from the first import. The export contains all five, so
        // replacing gives five again.
        QCOMPARE(m_repository->getAll().size(), 5);
    }

    void failedRecordsLeaveTheSettingsUntouched()
    {
        writeFile(QStringLiteral("in.json"), R"({"phrases": [{"id": "", "text": "x"}], "settings": {"themeMode": "dark"}})");
        // The settings in this file are valid and the backup flag is on, so they stay unset just
        // because the records failed. Writing settings before the records were accepted would
        // break this.
        QVERIFY(failureOf(importJson(QStringLiteral("in.json"), true, true)).startsWith(QStringLiteral("Invalid id")));
        QVERIFY(!m_settings->get(settings::themeModeKey()));
    }

    void previewsABackup()
    {
        QCoro::waitFor(m_service->exportJson(file(QStringLiteral("backup.json")), true));
        const ImportPreview preview =
            QCoro::waitFor(m_service->previewJson(file(QStringLiteral("backup.json")))).preview;
        QCOMPARE(preview.phrasesCount, 4);
        QCOMPARE(preview.tagsCount, 2);
        QCOMPARE(preview.type, QStringLiteral("backup"));
        QVERIFY(preview.hasSettings);
        // The stamp is shown as the text in the file, not as a parsed date.
        QCOMPARE(preview.exportedAt, std::optional<QString>(QStringLiteral("2025-02-01T08:00:00.250")));
        // The preview counts all four phrases but samples only the first three, with their padding
        // intact.
        QCOMPARE(preview.sampleTexts.size(), 3);
        QCOMPARE(preview.sampleTexts.at(2), QStringLiteral("  padded  "));
    }

    // CSV ----------------------------------------------------------------------------------------

    void csvExportThenReplaceKeepsTextsCountersTagNamesAndDates()
    {
        const QList<Phrase> before = m_repository->getAll();
        const QList<Tag> tagsBefore = m_repository->getTags();
        QCoro::waitFor(m_service->exportCsv(file(QStringLiteral("phrases.csv"))));
        // The byte order mark tells spreadsheet programs that the text is UTF-8. The hex escape BF
        // ends at the t because that is not a hex digit; a first column name starting with a to f
        // would be swallowed by the escape.
        QVERIFY(readFile(QStringLiteral("phrases.csv"))
                    .startsWith("\xEF\xBB\xBFtext;usageCount;totalUsageCount;tags;createdAt;updatedAt\r\n"));

        QCoro::waitFor(importCsv(QStringLiteral("phrases.csv"), true));

        const QList<Phrase> after = m_repository->getAll();
        const QList<Tag> tagsAfter = m_repository->getTags();
        QCOMPARE(textsOf(after), textsOf(before));
        QCOMPARE(namesOf(tagsAfter), (QStringList{QStringLiteral("Work"), text("Дом 🏠")}));
        for (qsizetype i = 0; i < before.size(); ++i) {
            QCOMPARE(after[i].usageCount(), before[i].usageCount());
            QCOMPARE(after[i].totalUsageCount(), before[i].totalUsageCount());
            // CSV has no column for the history, the ids or the tag colours, so these are not
            // compared with the values from before.
            QVERIFY(after[i].usageHistory().isEmpty());
            QCOMPARE(after[i].createdAt(), before[i].createdAt());
            QCOMPARE(after[i].updatedAt(), before[i].updatedAt());
            // Tags are compared by name because the replace creates them anew under other ids.
            QCOMPARE(tagNamesOf(after[i], tagsAfter), tagNamesOf(before[i], tagsBefore));
        }
        // QDateTime equality compares moments in time, so the check above would pass for a local
        // time too. This one shows that the UTC marking itself survives.
        QCOMPARE(after[2].updatedAt().timeSpec(), Qt::UTC);
        for (const Tag &tag : tagsAfter)
            QCOMPARE(tag.colorValue(), defaultTagColorFor(tag.name()));
    }

    void csvAppendDuplicatesEveryPhraseWithoutHistory()
    {
        QCoro::waitFor(m_service->exportCsv(file(QStringLiteral("phrases.csv"))));
        const QList<Tag> tags = m_repository->getTags();
        QCoro::waitFor(importCsv(QStringLiteral("phrases.csv"), false));

        const QList<Phrase> after = m_repository->getAll();
        QCOMPARE(after.size(), 8);
        QCOMPARE(m_repository->getTags(), tags);
        for (qsizetype i = 0; i < 4; ++i) {
            QCOMPARE(after[4 + i].text(), after[i].text());
            QVERIFY(after[4 + i].usageHistory().isEmpty());
        }
        // The names in the file resolve to the library's own tags, so the copy has the same ids in
        // the same order, without new tags.
        QCOMPARE(after[4].tagIds(), after[0].tagIds());
    }

    void csvTagNamesMeetExistingTagsByNormalisedNameOnAppendOnly()
    {
        // The file spells two names in two ways each, and " Work " also has padding. On append,
        // NEW is created by the first row and "new" in the second row joins it.
        writeFile(QStringLiteral("in.csv"), "one;1;1;NEW|work\r\ntwo;0;0;new| Work |x|y\r\n");

        QCoro::waitFor(importCsv(QStringLiteral("in.csv"), false));
        QCOMPARE(namesOf(m_repository->getTags()).size(), 5); // NEW, x, y created; work joined Work
        const QList<Phrase> phrases = m_repository->getAll();
        const QList<Tag> tags = m_repository->getTags();
        QCOMPARE(tagNamesOf(phrases.at(4), tags), (QStringList{QStringLiteral("NEW"), QStringLiteral("Work")}));
        QCOMPARE(tagNamesOf(phrases.at(5), tags),
                 (QStringList{QStringLiteral("NEW"), QStringLiteral("Work"), QStringLiteral("x"), QStringLiteral("y")}));

        // On replace the library's tags play no part and case counts: NEW, work, new, Work, x and
        // y become six tags. Padding is still trimmed, so " Work " is stored as Work.
        QCoro::waitFor(importCsv(QStringLiteral("in.csv"), true));
        QCOMPARE(namesOf(m_repository->getTags()),
                 (QStringList{QStringLiteral("NEW"), QStringLiteral("Work"), QStringLiteral("new"), QStringLiteral("work"),
                              QStringLiteral("x"), QStringLiteral("y")}));
    }

    void csvWithoutPhraseRowsChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("replace");
        // With nothing to import, even a replace leaves the library alone, so picking a file
        // without phrases does not wipe it.
        QTest::newRow("header only, replace") << QByteArray("text;usageCount\r\n") << true;
        QTest::newRow("blank rows, replace") << QByteArray("\r\n ; ;\r\n\r") << true;
        QTest::newRow("empty, append") << QByteArray() << false;
    }

    void csvWithoutPhraseRowsChangesNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, replace);
        const QList<Phrase> phrases = m_repository->getAll();
        writeFile(QStringLiteral("in.csv"), content);
        QCoro::waitFor(importCsv(QStringLiteral("in.csv"), replace));
        QCOMPARE(m_repository->getAll(), phrases);
    }

    void csvImportsLoneCarriageReturnsAndCommaFiles()
    {
        // A lone carriage return ends a row, but inside quotes it belongs to the text. The blank
        // row between the two returns is skipped. Commas do not separate fields, so "a,1,2" is one
        // text with no counters.
        writeFile(QStringLiteral("in.csv"), "a,1,2\rb;3\r\r\"c\rd\";1;1\r");
        QCoro::waitFor(importCsv(QStringLiteral("in.csv"), true));
        const QList<Phrase> phrases = m_repository->getAll();
        QCOMPARE(textsOf(phrases), (QStringList{QStringLiteral("a,1,2"), QStringLiteral("b"), QStringLiteral("c\rd")}));
        // Row "b;3" has no total column, so the total is taken from the usage count of 3.
        QCOMPARE(phrases[1].totalUsageCount(), 3);
    }

    void csvTagNameWithABarBecomesTwoTags()
    {
        // The first tag in id order is Work. The bar also joins tag names in the tags column and
        // is not escaped there, so "A|B" is split on import and three tags result from two.
        m_repository->updateTag(m_repository->getTags().first(), QStringLiteral("A|B"), 0xFF000000);
        QCoro::waitFor(m_service->exportCsv(file(QStringLiteral("phrases.csv"))));
        QCoro::waitFor(importCsv(QStringLiteral("phrases.csv"), true));
        QCOMPARE(namesOf(m_repository->getTags()), (QStringList{QStringLiteral("A"), QStringLiteral("B"), text("Дом 🏠")}));
    }

    void csvPreviewCountsRowsAndTagNames()
    {
        QCoro::waitFor(m_service->exportCsv(file(QStringLiteral("phrases.csv"))));
        const ImportPreview preview =
            QCoro::waitFor(m_service->previewCsv(file(QStringLiteral("phrases.csv")))).preview;
        // The header row is not counted as a phrase, and the two tags are counted once each
        // although Work is linked by two phrases.
        QCOMPARE(preview.phrasesCount, 4);
        QCOMPARE(preview.tagsCount, 2);
        QCOMPARE(preview.type, QStringLiteral("csv"));
        // The quoted separator, the doubled quotes and the line break inside the field are all
        // read back into one text.
        QCOMPARE(preview.sampleTexts.first(), text("Hello; \"world\"\r\nsecond line"));
    }

    void csvWithABrokenQuoteFailsAndChangesNothing()
    {
        QByteArray content("text;usageCount\r\n");
        for (int line = 2; line < 12; ++line)
            content += "phrase " + QByteArray::number(line) + ";1\r\n";
        content += "\"never closed;1\r\nlast;1\r\n";
        writeFile(QStringLiteral("in.csv"), content);
        // The message names the line where the quote opens, not the end of the file where the
        // parser runs out of input. The ten good rows before it are not stored either.
        QCOMPARE(failureOf(importCsv(QStringLiteral("in.csv"), true)), QStringLiteral("Unclosed quote at line 12"));
        QCOMPARE(m_repository->getAll().size(), 4);
    }

    void windows1251CsvImportsAndSaysSo()
    {
        // "Привет, мир;2;3;Дом" as Excel saves it for Russian.
        writeFile(QStringLiteral("in.csv"), "\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0;2;3;\xc4\xee\xec\r\n");
        const ImportPreview preview = QCoro::waitFor(m_service->previewCsv(file(QStringLiteral("in.csv")))).preview;
        // The bytes are not valid UTF-8, since cf would need a continuation byte and f0 is not
        // one. The CSV reader then decodes them as Windows-1251 and reports it, where the JSON
        // import fails.
        QCOMPARE(preview.encoding, std::optional(QStringLiteral("Windows-1251")));
        QCOMPARE(preview.sampleTexts, QStringList{text("Привет, мир")});

        QCoro::waitFor(importCsv(QStringLiteral("in.csv"), false));
        const QList<Phrase> phrases = m_repository->getAll();
        QCOMPARE(phrases.size(), 5);
        QCOMPARE(phrases.last().text(), text("Привет, мир"));
        QCOMPARE(phrases.last().totalUsageCount(), 3);
        // The seeded tag has an emoji after the same word, so the names differ and the row gets a
        // tag of its own.
        QCOMPARE(tagNamesOf(phrases.last(), m_repository->getTags()), QStringList{text("Дом")});
    }

    // Appending the library's own export: the preview counts the phrases already there (by trimmed
    // text), and skipping them adds only the new ones.
    void appendCountsAndSkipsPhrasesAlreadyThere_data()
    {
        QTest::addColumn<bool>("csv");
        QTest::addColumn<bool>("skip");
        // The file holds five phrases and the library four of them, so skipping adds one and not
        // skipping adds five.
        QTest::addColumn<int>("added");
        QTest::newRow("JSON, skipping") << false << true << 1;
        QTest::newRow("JSON, adding all") << false << false << 5;
        QTest::newRow("CSV, skipping") << true << true << 1;
        QTest::newRow("CSV, adding all") << true << false << 5;
    }

    void appendCountsAndSkipsPhrasesAlreadyThere()
    {
        QFETCH(bool, csv);
        QFETCH(bool, skip);
        QFETCH(int, added);
        const QString name = csv ? QStringLiteral("phrases.csv") : QStringLiteral("phrases.json");
        // One more phrase in the file than in the library, and one library text with other padding.
        m_repository->addPhrase(QStringLiteral("only in the file"), {});
        // The export has to come before the deletion and the edit below, since these create the
        // difference between file and library.
        QCoro::waitFor(csv ? m_service->exportCsv(file(name)) : m_service->exportJson(file(name), false));
        m_repository->deletePhrase(m_repository->getAll().last().id());
        const Phrase padded = m_repository->getAll().at(2);
        // The file still has "  padded  " while the library now has "padded". The preview should
        // count the pair as the same phrase, which gives four repeats and not three.
        m_repository->updatePhrase(padded, QStringLiteral("padded"), padded.tagIds());
        const QList<Phrase> before = m_repository->getAll();

        // Starts at a value no count can have, so a branch that failed to set it would not pass by
        // chance.
        qint64 counted = -1;
        if (csv) {
            PreparedCsvImport prepared = QCoro::waitFor(m_service->previewCsv(file(name)));
            counted = prepared.preview.duplicatesCount;
            QCoro::waitFor(m_service->importCsv(std::move(prepared), false, skip));
        } else {
            PreparedJsonImport prepared = QCoro::waitFor(m_service->previewJson(file(name)));
            counted = prepared.preview.duplicatesCount;
            QCoro::waitFor(m_service->importJson(std::move(prepared), false, false, skip));
        }
        QCOMPARE(counted, 4);

        const QList<Phrase> after = m_repository->getAll();
        QCOMPARE(after.size(), before.size() + added);
        // Skipping leaves the phrases already present as they are; it does not update them from
        // the file, so "padded" does not get its padding back.
        QCOMPARE(after.mid(0, before.size()), before);
        QCOMPARE(after.last().text(), QStringLiteral("only in the file"));
    }

    void replaceIgnoresRepeats()
    {
        QCoro::waitFor(m_service->exportCsv(file(QStringLiteral("phrases.csv"))));
        PreparedCsvImport prepared = QCoro::waitFor(m_service->previewCsv(file(QStringLiteral("phrases.csv"))));
        // The preview compares with the library before it is known whether the import will replace
        // or append, so it reports all four as repeats.
        QCOMPARE(prepared.preview.duplicatesCount, 4);
        // Skipping is asked for together with replace and must have no effect. If it applied, the
        // four repeats would be left out and the library would end up empty.
        QCoro::waitFor(m_service->importCsv(std::move(prepared), true, true));
        QCOMPARE(m_repository->getAll().size(), 4);
    }
};

// Starts a QCoreApplication without a GUI, which gives QCoro::waitFor an event loop to run. The
// moc output is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestPhraseTransfer)
#include "tst_phrase_transfer.moc"
