/*
 * Runs an image library's zip export, preview and import end to end on real files in a temporary
 * folder, and checks both the resulting cards and what is left on disk. Tests start from the small
 * library that init seeds; the archive is then either exported by the service or built entry by
 * entry with libzip, which allows content an export would not write. An import takes two steps:
 * the preview yields a prepared object, and that object is moved into the import. Repository,
 * service and tests share one manually advanced clock and one images folder, so times and file
 * names can be predicted. Failures come back as message text, empty for success.
 */
#include "core/features/images/data/StoreImageRepository.h"
#include "core/features/labels/RepositoryTestStores.h"
#include "core/features/transfer/ImageExportImportService.h"
#include "core/features/transfer/TransferTestSupport.h"
#include "core/logging/LoggerFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

#include <zip.h>

using namespace quorvel;
using quorvel::test::LoggerFixture;
using quorvel::test::RepositoryTestStores;
using quorvel::test::failureOf;
using quorvel::test::idsOf;
using quorvel::test::nestedArrays;
using quorvel::test::nestedObjects;

namespace {

using Entries = QList<std::pair<QString, QByteArray>>;

// Bytes that differ per seed and do not compress, like real image data.
QByteArray imageBytes(int seed, qsizetype size = 4096)
{
    // The bytes start uninitialised because the loop below writes every one of them.
    QByteArray bytes(size, Qt::Uninitialized);
    // An xorshift generator: the same seed and size give the same bytes again, so a test can
    // rebuild the expected content instead of keeping it. The state must not be zero, since shifts
    // and xors of zero stay zero and the output would then compress to almost nothing; the small
    // seeds used here keep it well away from that.
    quint32 state = 2463534242u + static_cast<quint32>(seed);
    for (char &byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state);
    }
    // Tests tell images apart by seed alone: at the default size each one is 4096 bytes long, so a
    // comparison of lengths would not notice a mix-up.
    return bytes;
}

// Writes an archive with libzip itself, so that tests can build archives the program never would.
void writeZip(const QString &path, const Entries &entries)
{
    // An existing file of this name is replaced, which lets a test write a second archive over one
    // that was already previewed. The checks are QtTest macros, so a failure here marks the test
    // as failed but returns from this helper only.
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    QVERIFY(archive != nullptr);
    for (const auto &[name, data] : entries) {
        // The final 0 tells libzip not to take ownership of the buffer. It reads the data when the
        // archive is closed, so the entries must outlive that call; they do, because the caller
        // holds them.
        zip_source_t *source = zip_source_buffer(archive, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
        // No overwrite flag is given, so adding a second entry with the same name makes libzip
        // return a negative index and fails the check.
        QVERIFY(zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) >= 0);
    }
    // Compression and writing happen in this call. Before it there is no finished archive on disk,
    // so its result has to be checked as well.
    QCOMPARE(zip_close(archive), 0);
}

// What an archive holds, read independently of the service. The two lists run in parallel in the
// archive's own order, which is what lets a test check that the manifest comes last; the hash
// gives the unpacked bytes by entry name.
struct ZipListing
{
    QStringList names;
    QList<qint32> methods;
    QHash<QString, QByteArray> contents;
};

// Reads each entry whole, using the size from its directory record. An archive that can't be
// opened gives an empty listing, so the caller's comparison of names or counts is what fails.
ZipListing listZip(const QString &path)
{
    ZipListing listing;
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (archive == nullptr)
        return listing;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        const QString name = QString::fromUtf8(stat.name);
        listing.names.append(name);
        listing.methods.append(stat.comp_method);
        QByteArray data(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
        zip_file_t *file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        zip_fread(file, data.data(), stat.size);
        zip_fclose(file);
        listing.contents.insert(name, data);
    }
    // The archive was only read, so it is dropped without the write step that closing would bring.
    zip_discard(archive);
    return listing;
}

// Both arguments are pasted in as raw JSON text, not as values. A test can therefore pass a filter
// of the wrong type or very deep nesting, and must itself supply the brackets: "[]" for an empty
// list.
QByteArray manifest(const QByteArray &filters, const QByteArray &images)
{
    return R"({"version": 1, "type": "images", "exportedAt": "2024-06-01T10:00:00.000", "filters": )" + filters +
           R"(, "images": )" + images + "}";
}

// The texts are put between quotes without escaping, so a backslash must arrive already escaped
// for JSON: the C++ literal "..\\\\win.png" becomes ..\\win.png in the manifest and is decoded to
// ..\win.png. The filter ids are raw JSON, and the description is null in every object built here.
QByteArray imageObject(const QByteArray &id, const QByteArray &title, const QByteArray &fileName,
                       const QByteArray &filterIds = "[]")
{
    return R"({"id": ")" + id + R"(", "title": ")" + title + R"(", "description": null, "filterIds": )" + filterIds +
           R"(, "fileName": ")" + fileName + R"("})";
}

// Paths relative to the folder, sorted so that a listing taken before an import can be compared
// with one taken after it. Hidden files and subfolders are included, so leftovers there show up
// too. A folder that doesn't exist gives an empty list.
QStringList filesIn(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// A file that can't be opened reads as empty, the same as a file of no bytes. Comparisons are
// therefore made with content known to be non-empty, where a missing file fails the test.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps the order of the cards, so one comparison checks titles and order together.
QStringList titlesOf(const QList<ImageCard> &cards)
{
    QStringList titles;
    for (const ImageCard &card : cards)
        titles.append(card.title());
    return titles;
}

} // namespace

// Each test gets new stores, a new temporary folder and a newly seeded library, so tests may
// damage records, files or limits without affecting the next one. The thread pool is the
// exception: it is shared by all tests and handed to each service as a plain pointer, so it has to
// outlive them.
class TestImageArchive : public QObject
{
    Q_OBJECT

    QThreadPool m_pool;
    // Optional so that init can build it anew for each test and cleanup can end it at a chosen
    // moment, after the objects that may still log.
    std::optional<LoggerFixture> m_log;
    // Holds the records, the clock and the switches that make writes fail. The repository is built
    // on these stores, so it must be released before them.
    std::unique_ptr<RepositoryTestStores> m_stores;
    // Holds the archives and, in a subfolder, the library's images. It is not reset in cleanup:
    // the next init puts a new folder in its place, and that deletes the old one.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Shared with the service, which imports into the same repository the tests read, so results
    // are visible without reloading.
    std::shared_ptr<StoreImageRepository> m_repository;
    // Replaced in the middle of a test when other limits are needed; the library behind it stays
    // as it is.
    std::unique_ptr<ImageExportImportService> m_service;

    // A subfolder, so an image written outside it but within the temporary folder can still be
    // noticed by a test.
    QString imagesDir() const { return m_dir->filePath(QStringLiteral("images")); }
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Builds a repository over the current stores. Besides init, a test calls it after reopening
    // the stores, to see the library as a new repository would load it. The folder is passed as a
    // function that uses this object, so the test object must outlive the repository.
    std::shared_ptr<StoreImageRepository> makeRepository()
    {
        StoreImageRepository::Environment environment;
        environment.clock = m_stores->clock;
        environment.imagesDir = [this] { return imagesDir(); };
        return std::make_shared<StoreImageRepository>(m_stores->images(), m_stores->imageFilters(),
                                                      m_stores->labelRepository(), environment);
    }

    // The limits are taken by value: changing the caller's copy later has no effect until this is
    // called again. Without an argument the service gets the default limits.
    void makeService(ArchiveLimits limits = ArchiveLimits())
    {
        m_service = std::make_unique<ImageExportImportService>(
            m_repository, [this] { return imagesDir(); }, m_stores->clock, BackgroundWorker(&m_pool), limits);
    }

    // Moves the clock before each image, so no two cards share a creation time and their order is
    // well defined. The step is in microseconds: two filter steps of 10 and four images of 1000
    // add up to 4020, which the export test finds as .004020 in the export time.
    ImageCard addImage(const QString &fileName, const QString &title, int seed, const QStringList &filterIds = {},
                       const std::optional<QString> &description = std::nullopt)
    {
        m_stores->clock->advance(1000);
        return m_repository->addImage(ImageAttachment::fromBytes(imageBytes(seed), fileName), title, description,
                                      filterIds);
    }

    // Three filters and four images of four types; one image has a description and two filters.
    void seedLibrary()
    {
        // The details are chosen for later checks: an upper-case extension, characters outside the
        // basic plane, quotes that need escaping in JSON, spaces around a description, a filter no
        // image uses, and one image naming a filter id that doesn't exist. Many tests rely on
        // there being exactly four images, in this order.
        const ImageFilter cats = m_repository->addFilter(QStringLiteral("Cats"), 0xFF22C55E);
        m_stores->clock->advance(10);
        const ImageFilter work = m_repository->addFilter(QStringLiteral("Работа 🐈"), 0xFF6366F1);
        m_stores->clock->advance(10);
        m_repository->addFilter(QStringLiteral("unused"), 0xFF000000);
        addImage(QStringLiteral("cat.PNG"), QStringLiteral("cat"), 1, {cats.id()}, QStringLiteral("  a grey cat "));
        addImage(QStringLiteral("photo.jpeg"), QStringLiteral("Фото 📷"), 2, {work.id(), cats.id()});
        addImage(QStringLiteral("anim.gif"), QStringLiteral("Anim"), 3);
        addImage(QStringLiteral("pic.webp"), QStringLiteral("Pic \"quoted\""), 4, {QStringLiteral("gone")});
    }

    // Always writes the name that importArchive reads, replacing whatever was there.
    void writeArchive(const Entries &entries) { writeZip(path(QStringLiteral("in.zip")), entries); }

    // As the settings dialog runs an import: the preview opens the archive and reads its manifest,
    // and the import takes the images from what the preview opened.
    QCoro::Task<void> previewThenImport(QString name, bool replace)
    {
        // The name is a by-value parameter because a coroutine can suspend: a reference to the
        // caller's temporary string might be gone when the body resumes, while a copy lives in the
        // coroutine's frame.
        QCoro::Task<PreparedImageImport> previewing = m_service->previewZip(path(name));
        PreparedImageImport prepared = co_await std::move(previewing);
        // The prepared import is moved, not copied, so a preview serves one import. A test that
        // imports twice must preview twice, which importArchive does by running both steps on each
        // call.
        QCoro::Task<void> importing = m_service->importZip(std::move(prepared), replace);
        co_await std::move(importing);
    }

    // Empty text means that both steps succeeded. A failure of the preview and one of the import
    // look the same here, so tests that care which step refuses call the preview on its own.
    QString importArchive(bool replace) { return failureOf(previewThenImport(QStringLiteral("in.zip"), replace)); }

private Q_SLOTS:
    // The order matters: the repository takes its clock and stores from m_stores, the service
    // takes the repository, and seeding writes through the repository into the temporary folder.
    // Each needs the ones before it.
    void init()
    {
        m_log.emplace();
        AppLogger::init();
        m_stores = std::make_unique<RepositoryTestStores>();
        // A fixed start time makes the export time and the version in image file names
        // predictable.
        m_stores->clock->setLocal(QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
        m_dir = std::make_unique<QTemporaryDir>();
        m_repository = makeRepository();
        makeService();
        seedLibrary();
    }

    // Releases in the opposite order to init: the service lets go of its share of the repository,
    // then the repository goes before the stores it refers to.
    void cleanup()
    {
        m_service.reset();
        m_repository.reset();
        m_stores.reset();
        m_log.reset();
    }

    // Export --------------------------------------------------------------------------------------

    void exportWritesDeflatedFilesAndTheManifestLast()
    {
        // A failed export would leave this wait hanging, since waitFor doesn't return from a task
        // that throws. Where failure is the expected result, the tests go through failureOf
        // instead.
        QCoro::waitFor(m_service->exportZip(path(QStringLiteral("out.zip"))));

        const ZipListing listing = listZip(path(QStringLiteral("out.zip")));
        const QList<ImageCard> cards = m_repository->getAll();
        QStringList expected;
        // In the order of the seeded images. The file added as cat.PNG is exported with a
        // lower-case extension, while jpeg stays jpeg and is not shortened to jpg.
        const QStringList extensions{QStringLiteral("png"), QStringLiteral("jpeg"), QStringLiteral("gif"),
                                     QStringLiteral("webp")};
        for (qsizetype i = 0; i < cards.size(); ++i)
            expected.append(QStringLiteral("files/") + cards[i].id() + u'.' + extensions[i]);
        expected.append(QStringLiteral("images.json"));
        // Compares the full list in archive order, so an extra entry, a missing one or a manifest
        // that isn't last fails here.
        QCOMPARE(listing.names, expected);
        for (const qint32 method : listing.methods)
            QCOMPARE(method, qint32{ZIP_CM_DEFLATE});
        for (qsizetype i = 0; i < cards.size(); ++i)
            QCOMPARE(listing.contents.value(expected[i]), readAll(cards[i].imagePath()));

        const QByteArray manifestBytes = listing.contents.value(QStringLiteral("images.json"));
        // The start is compared as text because a parsed QJsonObject no longer shows key order or
        // indentation. The time is noon plus the 4020 microseconds the clock moved during seeding.
        QVERIFY(manifestBytes.startsWith("{\n  \"version\": 1,\n  \"type\": \"images\",\n  \"exportedAt\": "
                                         "\"2025-03-01T12:00:00.004020\",\n  \"filters\": [\n    {\n      \"id\": "));
        // Matches one image object by its first four keys in their written order, each on a line
        // of its own. It must be found once per image, so four times; a changed order or
        // indentation lowers the count.
        const QRegularExpression imageKeys(QStringLiteral(
            R"(\{\n      "id": [^\n]+,\n      "title": [^\n]+,\n      "description": [^\n]+,\n      "filterIds": \[)"));
        QCOMPARE(QString::fromUtf8(manifestBytes).count(imageKeys), 4);
        const QJsonObject root = QJsonDocument::fromJson(manifestBytes).object();
        QCOMPARE(root.value(QStringLiteral("filters")).toArray().size(), 3);
        const QJsonObject first = root.value(QStringLiteral("images")).toArray().first().toObject();
        // The manifest stores the bare file name, while the archive entry has "files/" in front of
        // it. The import joins the two again.
        QCOMPARE(first.value(QStringLiteral("fileName")).toString(), cards[0].id() + QStringLiteral(".png"));
        QCOMPARE(first.value(QStringLiteral("description")).toString(), QStringLiteral("a grey cat"));
        // The third image has no description. The key must be present with null: a key left out
        // would read as undefined, for which isNull is false.
        QVERIFY(root.value(QStringLiteral("images")).toArray().at(2).toObject().value(QStringLiteral("description")).isNull());
    }

    void exportLeavesOutImagesWhoseFileHasGone()
    {
        // Removes only the file, behind the repository's back; the card stays in the library.
        const ImageCard gone = m_repository->getAll().at(1);
        QVERIFY(QFile::remove(gone.imagePath()));

        QCoro::waitFor(m_service->exportZip(path(QStringLiteral("out.zip"))));

        const ZipListing listing = listZip(path(QStringLiteral("out.zip")));
        // Three remaining images and the manifest. The missing image must be absent from both the
        // entries and the manifest, or an import would look for an entry that isn't there.
        QCOMPARE(listing.names.size(), 4);
        QVERIFY(!listing.names.join(u' ').contains(gone.id()));
        QVERIFY(!listing.contents.value(QStringLiteral("images.json")).contains(gone.id().toUtf8()));
        QVERIFY(LoggerFixture::readText(*AppLogger::logFilePath())
                    .contains(QStringLiteral("[storage] export image skipped (missing file): ") + gone.imagePath()));
    }

    void exportToAnUnwritablePlaceFails()
    {
        // The parent folders don't exist, so the archive can't be created. Only the start of the
        // message is compared, because what follows comes from further down.
        const QString failure = failureOf(m_service->exportZip(path(QStringLiteral("missing/folder/out.zip"))));
        QVERIFY2(failure.startsWith(QStringLiteral("Zip encode failed")), qPrintable(failure));
    }

    // Round trips ---------------------------------------------------------------------------------

    void exportThenReplaceRestoresCardsFiltersAndFiles()
    {
        QCoro::waitFor(m_service->exportZip(path(QStringLiteral("out.zip"))));
        const QList<ImageCard> cards = m_repository->getAll();
        const QList<ImageFilter> filters = m_repository->getFilters();
        // The contents are read before the library changes, because the replace removes the
        // present files and writes the imported ones under other names.
        QHash<QString, QByteArray> bytesById;
        for (const ImageCard &card : cards)
            bytesById.insert(card.id(), readAll(card.imagePath()));
        // The library now differs from the archive both ways: one archived card is missing and one
        // card is not in the archive. The replace has to bring back the first and remove the
        // second.
        m_repository->deleteImage(cards[0].id());
        addImage(QStringLiteral("new.bmp"), QStringLiteral("added later"), 9);

        QVERIFY(failureOf(previewThenImport(QStringLiteral("out.zip"), true)).isEmpty());

        const QList<ImageCard> restored = m_repository->getAll();
        // Same ids in the same order. A replace keeps the archive's ids, whereas an append gives
        // new ones.
        QCOMPARE(idsOf(restored), idsOf(cards));
        QCOMPARE(m_repository->getFilters(), filters);
        for (qsizetype i = 0; i < cards.size(); ++i) {
            QCOMPARE(restored[i].title(), cards[i].title());
            QCOMPARE(restored[i].description(), cards[i].description());
            QCOMPARE(restored[i].createdAt(), cards[i].createdAt());
            QCOMPARE(restored[i].updatedAt(), cards[i].updatedAt());
            QCOMPARE(readAll(restored[i].imagePath()), bytesById.value(cards[i].id()));
            // Image paths are rebuilt inside this library's folder. The file name starts with the
            // card's id and a dash, followed by the version of this import.
            QCOMPARE(QFileInfo(restored[i].imagePath()).absolutePath(), QFileInfo(imagesDir()).absoluteFilePath());
            QVERIFY(QFileInfo(restored[i].imagePath()).fileName().startsWith(cards[i].id() + QStringLiteral("-")));
        }
        QCOMPARE(restored[1].filterIds(), cards[1].filterIds());
        QVERIFY(restored[3].filterIds().isEmpty()); // an id that names no filter is dropped
        // The files of the replaced cards are gone; only the imported ones are left.
        QCOMPARE(filesIn(imagesDir()).size(), 4);
    }

    void appendAddsCopiesWithNumberedTitlesAndMergedFilters()
    {
        QCoro::waitFor(m_service->exportZip(path(QStringLiteral("out.zip"))));
        const QList<ImageCard> before = m_repository->getAll();
        const QList<ImageFilter> filters = m_repository->getFilters();

        QVERIFY(failureOf(previewThenImport(QStringLiteral("out.zip"), false)).isEmpty());

        const QList<ImageCard> after = m_repository->getAll();
        // Four cards from before and four copies behind them. The filters stay as they were
        // because each archived filter has the name of one already present and is merged into it.
        QCOMPARE(after.size(), 8);
        QCOMPARE(m_repository->getFilters(), filters);
        QCOMPARE(titlesOf(after.mid(4)), (QStringList{QStringLiteral("cat (2)"), QStringLiteral("Фото 📷 (2)"),
                                                      QStringLiteral("Anim (2)"), QStringLiteral("Pic \"quoted\" (2)")}));
        // Copy 4 + i comes from card i, so the archive's order is kept. Each copy has an id of its
        // own and the same image bytes. The fourth comes without filters, since the id it names
        // belongs to none.
        for (qsizetype i = 0; i < 4; ++i) {
            QVERIFY(!idsOf(before).contains(after[4 + i].id()));
            QCOMPARE(readAll(after[4 + i].imagePath()), readAll(before[i].imagePath()));
            QCOMPARE(after[4 + i].filterIds(), i == 3 ? QStringList() : before[i].filterIds());
        }
        // Each copy has a file of its own, so deleting a card later can't take the image of
        // another.
        QCOMPARE(filesIn(imagesDir()).size(), 8);
    }

    // Appending the library's own export: the preview finds the images whose file is already there
    // (an edited copy is new), and skipping them adds only the rest.
    void appendCountsAndSkipsImagesAlreadyThere_data()
    {
        // The export holds four images and one card is changed afterwards, so three count as
        // already there. Skipping adds the one that is left; adding all brings in four.
        QTest::addColumn<bool>("skip");
        QTest::addColumn<int>("added");
        QTest::newRow("skipping") << true << 1;
        QTest::newRow("adding all") << false << 4;
    }

    void appendCountsAndSkipsImagesAlreadyThere()
    {
        QFETCH(bool, skip);
        QFETCH(int, added);
        QCoro::waitFor(m_service->exportZip(path(QStringLiteral("out.zip"))));
        // The same size, other bytes: no repeat.
        const ImageCard changed = m_repository->getAll().at(2);
        // The title stays "Anim" and only the bytes change, to another seed of the same length. A
        // comparison by title or by size would wrongly count this image as already there.
        m_repository->updateImage(changed, ImageAttachment::fromBytes(imageBytes(5), QStringLiteral("anim.gif")),
                                  changed.title(), changed.description(), changed.filterIds());
        // Guards the premise: with different lengths the test would pass even if contents were
        // never compared.
        QCOMPARE(QFileInfo(m_repository->getAll().at(2).imagePath()).size(), imageBytes(3).size());
        const QList<ImageCard> before = m_repository->getAll();

        PreparedImageImport prepared = QCoro::waitFor(m_service->previewZip(path(QStringLiteral("out.zip"))));
        // Counted by the preview, before the choice to skip is made, so both rows expect the same
        // number.
        QCOMPARE(prepared.preview.duplicatesCount, 3);
        QCoro::waitFor(m_service->importZip(std::move(prepared), false, skip));

        const QList<ImageCard> after = m_repository->getAll();
        QCOMPARE(after.size(), before.size() + added);
        // An append leaves the existing cards untouched and in front, the changed one included.
        QCOMPARE(after.mid(0, before.size()), before);
        if (skip) {
            // The edited card still holds the title "Anim", so the archived one becomes "Anim (2)"
            // and carries the exported bytes, seed 3, not the edited ones.
            QCOMPARE(titlesOf(after.mid(4)), QStringList{QStringLiteral("Anim (2)")});
            QCOMPARE(readAll(after.last().imagePath()), imageBytes(3));
        } else {
            // Without skipping, the last card added is the fourth image of the export, made from
            // seed 4.
            QCOMPARE(readAll(after.last().imagePath()), imageBytes(4));
        }
        QCOMPARE(filesIn(imagesDir()).size(), 4 + added);
    }

    // On append the seeded "cat" already holds the title, as letter case is ignored, so numbering
    // goes on with 2 and 3. On replace the old titles don't count, and the first image keeps the
    // plain "Cat".
    void duplicateTitlesGetNumbers_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("append") << false << QStringList{QStringLiteral("Cat (2)"), QStringLiteral("Cat (3)")};
        QTest::newRow("replace") << true << QStringList{QStringLiteral("Cat"), QStringLiteral("Cat (2)")};
    }

    void duplicateTitlesGetNumbers()
    {
        QFETCH(bool, replace);
        QFETCH(QStringList, titles);
        // Two entries whose titles are equal once the spaces around the first are trimmed.
        writeArchive({{QStringLiteral("files/a.png"), imageBytes(1)},
                      {QStringLiteral("files/b.png"), imageBytes(2)},
                      {QStringLiteral("images.json"),
                       manifest("[]", "[" + imageObject("a", " Cat ", "a.png") + "," + imageObject("b", "Cat", "b.png") +
                                          "]")}});
        QCOMPARE(importArchive(replace), QString());
        // On append the four seeded cards come first and are skipped here; on replace the imported
        // ones are the whole library.
        QCOMPARE(titlesOf(m_repository->getAll()).mid(replace ? 0 : 4), titles);
    }

    void filtersMergeByNormalisedNameOnAppendOnly()
    {
        // Differs from the archive's "Work" in case, and is written with spaces around it. The two
        // still have to be recognised as the same name.
        m_repository->addFilter(QStringLiteral(" work "), 0xFF010203);
        const QList<ImageFilter> before = m_repository->getFilters();
        const QByteArray content = manifest(R"([{"id": "f_1", "name": "Work", "colorValue": 5,
                                                 "createdAt": "2024-01-01T00:00:00.000"}])",
                                            "[" + imageObject("a", "A", "a.png", R"(["f_1", "nope"])") + "]");
        writeArchive({{QStringLiteral("files/a.png"), imageBytes(1)}, {QStringLiteral("images.json"), content}});

        QCOMPARE(importArchive(false), QString());
        // The merge changes nothing on the library's side: its filter keeps its own id, name and
        // colour, and the archive's colour 5 is dropped.
        QCOMPARE(m_repository->getFilters(), before);
        const QString workId = before.at(idsOf(before).size() - 1).id();
        // The archive's f_1 is translated to the id of the library's own filter; "nope" matches no
        // filter and is left out.
        QCOMPARE(m_repository->getAll().last().filterIds(), QStringList{workId});

        // The same archive again, now replacing: the library's filters go, and the archive's one
        // is taken over with its id, colour and creation time.
        QCOMPARE(importArchive(true), QString());
        const QList<ImageFilter> replaced = m_repository->getFilters();
        QCOMPARE(replaced.size(), 1);
        QCOMPARE(replaced[0].id(), QStringLiteral("f_1"));
        QCOMPARE(replaced[0].name(), QStringLiteral("Work"));
        QCOMPARE(replaced[0].colorValue(), 5u);
        // The archived time has no zone and is read as local time, which is also what this
        // QDateTime holds.
        QCOMPARE(replaced[0].createdAt(), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        QCOMPARE(m_repository->getAll().first().filterIds(), QStringList{QStringLiteral("f_1")});
    }

    // An id is kept if it has 1 to 64 characters out of letters, digits, underscore and dash. The
    // rows with 64 and 65 characters stand on both sides of the limit. Ids become part of file
    // names, which is why a dot or a slash rules one out.
    void onlySafeIdsSurviveAReplace_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<bool>("kept");
        QTest::newRow("safe") << QByteArray("Safe_id-1") << true;
        QTest::newRow("64 characters") << QByteArray(64, 'a') << true;
        QTest::newRow("65 characters") << QByteArray(65, 'a') << false;
        QTest::newRow("dot") << QByteArray("a.b") << false;
        QTest::newRow("slash") << QByteArray("a/b") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void onlySafeIdsSurviveAReplace()
    {
        QFETCH(QByteArray, id);
        QFETCH(bool, kept);
        writeArchive({{QStringLiteral("files/x.gif"), imageBytes(1)},
                      {QStringLiteral("images.json"), manifest("[]", "[" + imageObject(id, "X", "x.gif") + "]")}});

        QCOMPARE(importArchive(false), QString());
        // An append gives a new id even when the archive's own would be acceptable.
        QVERIFY(m_repository->getAll().last().id() != QString::fromUtf8(id));
        QCOMPARE(importArchive(true), QString());
        const ImageCard card = m_repository->getAll().first();
        // Only the id is at stake: the image itself is imported either way, under a new id if its
        // own was turned down. The new id must fit the same pattern, which the next check covers.
        QCOMPARE(card.id() == QString::fromUtf8(id), kept);
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9A-Za-z_-]{1,64}$")).match(card.id()).hasMatch(),
                 qPrintable(card.id()));
    }

    // On a file system that ignores letter case (Windows, macOS) "Abc-1.png" and "abc-1.png" are one
    // file: the second image would overwrite the first, and deleting either card would take the
    // other's image. The names are compared case-folded, so this runs the same on Linux.
    void idsThatDifferOnlyInCaseGetFilesOfTheirOwn_data()
    {
        QTest::addColumn<QStringList>("ids");
        // Files already in the images folder; %1 is the version every file of the import carries.
        QTest::addColumn<QStringList>("filesOnDisk");
        // The ids from the archive that survive. A card whose file name would collide gets a new
        // id instead, so it is missing from this list but not from the library.
        QTest::addColumn<QStringList>("keptIds");
        // The first spelling wins: "Abc" takes its file name, and "abc" would fold to the same
        // one, so it gets a new id.
        QTest::newRow("two spellings in one archive")
            << QStringList{QStringLiteral("Abc"), QStringLiteral("abc")} << QStringList()
            << QStringList{QStringLiteral("Abc")};
        QTest::newRow("three spellings in one archive")
            << QStringList{QStringLiteral("ABC"), QStringLiteral("abc"), QStringLiteral("aBc")} << QStringList()
            << QStringList{QStringLiteral("ABC")};
        // The file on disk belongs to no card, yet it still claims the name: ABC-<version>.png
        // folds to the same text as abc-<version>.png.
        QTest::newRow("a file of another spelling on disk")
            << QStringList{QStringLiteral("ABC")} << QStringList{QStringLiteral("abc-%1.png")} << QStringList();
        // The extension is folded too, so the comparison has to cover the whole file name and not
        // just the id.
        QTest::newRow("a file with an upper-case extension on disk")
            << QStringList{QStringLiteral("abc")} << QStringList{QStringLiteral("ABC-%1.PNG")} << QStringList();
        // The counter-example: names that stay different after folding keep their ids, so ids
        // aren't replaced more often than needed.
        QTest::newRow("ids that differ in more than case")
            << QStringList{QStringLiteral("Abc"), QStringLiteral("abd")} << QStringList{QStringLiteral("xyz-%1.png")}
            << QStringList{QStringLiteral("Abc"), QStringLiteral("abd")};
    }

    void idsThatDifferOnlyInCaseGetFilesOfTheirOwn()
    {
        QFETCH(QStringList, ids);
        QFETCH(QStringList, filesOnDisk);
        QFETCH(QStringList, keptIds);
        Entries entries;
        QByteArray images;
        for (qsizetype i = 0; i < ids.size(); ++i) {
            // Image i is stored as f<i>.png, titled T<i> and filled from seed 100 + i. The title
            // is how a card is traced back to its source once its id may have changed.
            const QByteArray fileName = "f" + QByteArray::number(i) + ".png";
            entries.append({QStringLiteral("files/") + QString::fromUtf8(fileName), imageBytes(100 + int(i))});
            images += (i == 0 ? "" : ",") + imageObject(ids[i].toUtf8(), "T" + QByteArray::number(i), fileName);
        }
        entries.append({QStringLiteral("images.json"), manifest("[]", "[" + images + "]")});
        writeArchive(entries);
        // Read just before the import, so the planted files carry the version the imported files
        // will get. Moving the clock between here and the import would give different names, and
        // the collision rows would no longer test anything.
        const QString version = QString::number(m_stores->clock->nowMicroseconds());
        QVERIFY(QDir().mkpath(imagesDir()));
        for (const QString &name : filesOnDisk) {
            QFile file(QDir(imagesDir()).filePath(name.arg(version)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("already here");
        }

        QCOMPARE(importArchive(true), QString());

        const QList<ImageCard> cards = m_repository->getAll();
        QCOMPARE(cards.size(), ids.size());
        // Starts with the names already on disk and grows with each card, so one check covers
        // collisions with old files and among the imported ones.
        QSet<QString> foldedNames;
        for (const QString &name : filesOnDisk)
            foldedNames.insert(name.arg(version).toCaseFolded());
        QStringList kept;
        for (const ImageCard &card : cards) {
            const QString name = QFileInfo(card.imagePath()).fileName();
            QVERIFY2(!foldedNames.contains(name.toCaseFolded()), qPrintable(name));
            foldedNames.insert(name.toCaseFolded());
            // "T2" gives 2, the position in ids and the offset of the image's seed. Comparing the
            // bytes shows that no image was written over another.
            const int index = card.title().mid(1).toInt();
            QCOMPARE(readAll(card.imagePath()), imageBytes(100 + index));
            if (card.id() == ids[index])
                kept.append(card.id());
        }
        QCOMPARE(kept, keptIds);
        // The planted files belong to no card of the replaced library, so the replace must leave
        // them with their content.
        for (const QString &name : filesOnDisk)
            QCOMPARE(readAll(QDir(imagesDir()).filePath(name.arg(version))), QByteArray("already here"));
    }

    // Hostile and damaged archives ----------------------------------------------------------------

    void entryNamesNeverBecomePaths()
    {
        // The import looks an entry up under "files/" followed by the manifest's file name, so
        // "/abs/root.png" finds "files//abs/root.png". These names serve as lookup keys alone;
        // where the image is stored follows from the card's id. The image titled "Missing" names
        // an entry that isn't there and is left out.
        writeArchive({{QStringLiteral("files/../escape.png"), imageBytes(1)},
                      {QStringLiteral("files//abs/root.png"), imageBytes(2)},
                      {QStringLiteral("files/..\\win.png"), imageBytes(3)},
                      {QStringLiteral("images.json"),
                       manifest("[]", "[" + imageObject("a", "Up", "../escape.png") + "," +
                                          imageObject("../../b", "Abs", "/abs/root.png") + "," +
                                          imageObject("c", "Win", "..\\\\win.png") + "," +
                                          imageObject("d", "Missing", "../../../etc/passwd.png") + "]")}});

        QCOMPARE(importArchive(true), QString());

        const QList<ImageCard> cards = m_repository->getAll();
        QStringList titles = titlesOf(cards);
        // Sorted, since the order of the cards is not what this test is about.
        titles.sort();
        QCOMPARE(titles, (QStringList{QStringLiteral("Abs"), QStringLiteral("Up"), QStringLiteral("Win")}));
        const QString folder = QFileInfo(imagesDir()).absoluteFilePath();
        // A card id, a dash, the version and the extension. The image whose id was "../../b" must
        // have been given a new id to fit.
        const QRegularExpression newName(QStringLiteral("^[0-9A-Za-z_-]+-\\d+\\.png$"));
        for (const ImageCard &card : cards) {
            QCOMPARE(QFileInfo(card.imagePath()).absolutePath(), folder);
            QVERIFY2(newName.match(QFileInfo(card.imagePath()).fileName()).hasMatch(), qPrintable(card.imagePath()));
        }
        // The bytes of the entry with the odd name did arrive, so the image was really found and
        // not merely given a card.
        QCOMPARE(readAll(cards.at(titlesOf(cards).indexOf(QStringLiteral("Up"))).imagePath()), imageBytes(1));
        // Lists the whole temporary folder, not just the images folder. "../escape.png" taken as a
        // path from the images folder would end up right beside it, which the last check rules
        // out.
        QCOMPARE(filesIn(m_dir->path()).filter(QStringLiteral("images/")).size(), 3);
        QVERIFY(!QFile::exists(path(QStringLiteral("escape.png"))));
    }

    void unsupportedTypesAndMissingEntriesAreSkipped()
    {
        // One image per reason to be passed over: unsupported type, entry of no bytes, entry not
        // in the archive, no file name, blank title. The last of these points to a usable file, so
        // only its title can be the cause.
        writeArchive({{QStringLiteral("files/a.tiff"), imageBytes(1)},
                      {QStringLiteral("files/b.jpg"), imageBytes(2)},
                      {QStringLiteral("files/empty.png"), QByteArray()},
                      {QStringLiteral("images.json"),
                       manifest("[]", "[" + imageObject("a", "Tiff", "a.tiff") + "," + imageObject("b", "Jpg", "b.jpg") +
                                          "," + imageObject("c", "Empty", "empty.png") + "," +
                                          imageObject("d", "Absent", "absent.png") + "," +
                                          imageObject("e", "No file", "") + "," + imageObject("f", "  ", "b.jpg") + "]")}});

        // Unusable images don't fail the import: the rest is brought in and the result counts as
        // success.
        QCOMPARE(importArchive(true), QString());
        QCOMPARE(titlesOf(m_repository->getAll()), QStringList{QStringLiteral("Jpg")});
        QVERIFY(LoggerFixture::readText(*AppLogger::logFilePath())
                    .contains(QStringLiteral("[storage] import image skipped (unsupported type): tiff")));
    }

    void unreadableArchivesFailWithoutTouchingTheLibrary_data()
    {
        // A row uses one of the first two columns. With entries a real archive is written; without
        // them the raw bytes become the file, which gives the rows that aren't zip files at all.
        QTest::addColumn<QByteArray>("fileBytes");
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QString>("message");
        const Entries none;
        QTest::newRow("not a zip") << QByteArray("just some text, not an archive") << none
                                   << QStringLiteral("Not a zip archive");
        QTest::newRow("empty file") << QByteArray("") << none << QStringLiteral("Not a zip archive");
        QTest::newRow("no manifest") << QByteArray()
                                     << Entries{{QStringLiteral("files/a.png"), imageBytes(1)},
                                                {QStringLiteral("manifest.json"), QByteArray("{}")}}
                                     << QStringLiteral("Images manifest not found");
        // The manifest is looked up by its exact name at the top level, so one inside a folder
        // doesn't count.
        QTest::newRow("manifest in a folder") << QByteArray() << Entries{{QStringLiteral("x/images.json"), "{}"}}
                                              << QStringLiteral("Images manifest not found");
        QTest::newRow("manifest not utf-8") << QByteArray()
                                            << Entries{{QStringLiteral("images.json"), "{\"exportedAt\": \"\xff\"}"}}
                                            << QStringLiteral("Invalid UTF-8 text");
        QTest::newRow("manifest malformed") << QByteArray() << Entries{{QStringLiteral("images.json"), "{\"images\": ["}}
                                            << QStringLiteral("[json.exception.parse_error");
        QTest::newRow("filter colour of wrong type")
            << QByteArray() << Entries{{QStringLiteral("images.json"), manifest(R"([{"name": "a", "colorValue": "blue"}])", "[]")}}
            << QStringLiteral("Invalid value of \"colorValue\"");
        // About a megabyte each; the decoded values are turned into text recursively.
        const QString tooDeep = QStringLiteral("JSON nested too deeply");
        // Each level takes two bytes, an opening and a closing bracket, so 512 * 1024 levels make
        // 1 MiB of text.
        QTest::newRow("nested arrays") << QByteArray()
                                       << Entries{{QStringLiteral("images.json"),
                                                   "{\"exportedAt\": " + nestedArrays(512 * 1024) + "}"}}
                                       << tooDeep;
        // A level of {"a":} takes six bytes, so 1024 * 1024 / 6 = 174762 levels come to about the
        // same size.
        QTest::newRow("nested objects")
            << QByteArray()
            << Entries{{QStringLiteral("images.json"), manifest("[{\"name\": " + nestedObjects(1024 * 1024 / 6) + "}]", "[]")}}
            << tooDeep;
        // Here the nesting sits inside a single image, so the depth has to be checked over the
        // whole manifest, not just in its header or filters.
        QTest::newRow("nesting inside an image's filter ids")
            << QByteArray()
            << Entries{{QStringLiteral("files/a.png"), imageBytes(1)},
                       {QStringLiteral("images.json"),
                        manifest("[]", "[" + imageObject("a", "A", "a.png", nestedArrays(512 * 1024)) + "]")}}
            << tooDeep;
    }

    void unreadableArchivesFailWithoutTouchingTheLibrary()
    {
        QFETCH(QByteArray, fileBytes);
        QFETCH(Entries, entries);
        QFETCH(QString, message);
        if (entries.isEmpty()) {
            QFile file(path(QStringLiteral("in.zip")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fileBytes);
        } else {
            writeArchive(entries);
        }
        // Taken after the archive is written and before the first attempt, to compare with at the
        // end. The archive lies outside the images folder and so isn't part of the file list.
        const QList<ImageCard> cards = m_repository->getAll();
        const QStringList files = filesIn(imagesDir());

        // The preview alone must already refuse, so the user learns of it before choosing how to
        // import. Messages are compared by their start, as a parser adds its own details.
        QVERIFY2(failureOf(m_service->previewZip(path(QStringLiteral("in.zip")))).startsWith(message), qPrintable(message));
        for (const bool replace : {false, true}) {
            const QString failure = importArchive(replace);
            QVERIFY2(failure.startsWith(message), qPrintable(failure));
        }
        QCOMPARE(m_repository->getAll(), cards);
        QCOMPARE(filesIn(imagesDir()), files);
    }

    void zipBombStopsBeforeItIsUnpacked()
    {
        // 64 MiB of zeros deflate to about 64 KiB.
        const QByteArray zeros(64 * 1024 * 1024, '\0');
        writeArchive({{QStringLiteral("files/bomb.png"), zeros},
                      {QStringLiteral("images.json"), manifest("[]", "[" + imageObject("a", "Bomb", "bomb.png") + "]")}});
        // Guards the premise: the file itself is under 1 MiB, so its size on disk can't be the
        // reason for the refusal.
        QVERIFY(QFileInfo(path(QStringLiteral("in.zip"))).size() < 1024 * 1024);
        const QStringList files = filesIn(imagesDir());

        ArchiveLimits limits;
        // The entry unpacks to 64 MiB, over this total of 16 MiB. The limit for a single entry is
        // still the default one.
        limits.maxTotalBytes = 16 * 1024 * 1024;
        makeService(limits);
        QVERIFY(importArchive(true).startsWith(QStringLiteral("Archive too large when unpacked")));
        // The total limit remains set, so the entry now exceeds both, 64 MiB against 1 and against
        // 16. The message names the entry, so that limit is the one reported.
        limits.maxEntryBytes = 1024 * 1024;
        makeService(limits);
        QVERIFY(importArchive(false).startsWith(QStringLiteral("Archive entry too large: files/bomb.png")));
        QCOMPARE(filesIn(imagesDir()), files);
        QCOMPARE(m_repository->getAll().size(), 4);
    }

    void manifestBombIsRefused()
    {
        QByteArray padded = manifest("[]", "[]");
        // Spaces after the closing brace keep the JSON valid, so nothing but the size of about 8
        // MiB can cause the refusal.
        padded.append(QByteArray(8 * 1024 * 1024, ' '));
        writeArchive({{QStringLiteral("images.json"), padded}});
        ArchiveLimits limits;
        limits.maxManifestBytes = 1024 * 1024;
        makeService(limits);
        // The manifest has its own limit, and the reason is wrapped in a message about the
        // manifest so that it isn't taken for a problem with an image.
        QVERIFY(failureOf(m_service->previewZip(path(QStringLiteral("in.zip"))))
                    .startsWith(QStringLiteral("Images manifest invalid: Archive entry too large")));
    }

    void tooManyEntriesAreRefusedBeforeTheDirectoryIsRead()
    {
        Entries entries;
        for (int i = 0; i < 50; ++i)
            entries.append({QStringLiteral("files/%1.png").arg(i), QByteArray("x")});
        // The manifest counts as an entry too, so 50 files give the 51 in the message.
        entries.append({QStringLiteral("images.json"), manifest("[]", "[]")});
        writeArchive(entries);
        ArchiveLimits limits;
        limits.maxEntries = 20;
        makeService(limits);
        QCOMPARE(failureOf(m_service->previewZip(path(QStringLiteral("in.zip")))),
                 QStringLiteral("Archive has too many entries: 51"));
    }

    void forgedEntryCountIsRefusedBeforeLibzipReadsTheDirectory()
    {
        writeArchive({{QStringLiteral("images.json"), manifest("[]", "[]")}});
        QByteArray archive = readAll(path(QStringLiteral("in.zip")));
        // The record that ends a zip directory. It stands at the end of the file, so the search
        // runs from the back and can't stop at the same bytes inside earlier data.
        const qsizetype end = archive.lastIndexOf(QByteArray("PK\x05\x06"));
        QVERIFY(end > 0);
        // Offsets 8 and 10 hold the number of entries on this disk and in total, each as 16 bits
        // in little-endian order. Both are changed so that they agree with each other, while the
        // archive really has one entry.
        qToLittleEndian<quint16>(60000, archive.data() + end + 8);
        qToLittleEndian<quint16>(60000, archive.data() + end + 10);
        QFile file(path(QStringLiteral("in.zip")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(archive);
        // Closing flushes the buffered bytes; the preview opens the file by name and must see
        // them.
        file.close();

        ArchiveLimits limits;
        limits.maxEntries = 1000;
        makeService(limits);
        // The message gives the claimed number and not the real one, which shows that the count
        // was taken from the end record.
        QCOMPARE(failureOf(m_service->previewZip(path(QStringLiteral("in.zip")))),
                 QStringLiteral("Archive has too many entries: 60000"));
    }

    void entryThatInflatesBeyondItsDeclaredSizeFailsAndLeavesNoFile()
    {
        // The first image is sound; the second one's directory claims 1000 bytes but it inflates to
        // 64 KiB. The import must stop at the declared size and remove the first image's file again.
        writeArchive({{QStringLiteral("files/good.png"), imageBytes(1)},
                      {QStringLiteral("files/liar.png"), QByteArray(64 * 1024, 'z')},
                      {QStringLiteral("images.json"),
                       manifest("[]", "[" + imageObject("a", "Good", "good.png") + "," +
                                          imageObject("b", "Liar", "liar.png") + "]")}});
        QByteArray archive = readAll(path(QStringLiteral("in.zip")));
        const QByteArray name("files/liar.png");
        // A zip entry states its size twice: in the local header before its data and in the
        // central directory. The unpacked size is at offset 22 or 24 and the name at 30 or 46.
        // Both are set to 1000, so the two records agree and only unpacking reveals the
        // difference.
        for (const auto &[signature, sizeOffset, nameOffset] :
             {std::tuple<QByteArray, int, int>{QByteArray("PK\x03\x04"), 22, 30},
              std::tuple<QByteArray, int, int>{QByteArray("PK\x01\x02"), 24, 46}}) {
            for (qsizetype at = archive.indexOf(signature); at >= 0; at = archive.indexOf(signature, at + 1)) {
                // Comparing the name picks the right entry, and also passes over places in the
                // compressed data that happen to look like a signature.
                if (archive.mid(at + nameOffset, name.size()) == name)
                    qToLittleEndian<quint32>(1000, archive.data() + at + sizeOffset);
            }
        }
        QFile file(path(QStringLiteral("in.zip")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(archive);
        file.close();
        const QStringList files = filesIn(imagesDir());

        const QString failure = importArchive(false);

        QVERIFY2(failure.startsWith(QStringLiteral("Archive entry damaged: files/liar.png")), qPrintable(failure));
        // The append was under way when it failed, so an equal listing means the first image's
        // file was taken back, not that nothing had been written.
        QCOMPARE(filesIn(imagesDir()), files);
        QCOMPARE(m_repository->getAll().size(), 4);
    }

    void failedRecordWriteRemovesTheWrittenFiles_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("append") << false;
        QTest::newRow("replace") << true;
    }

    void failedRecordWriteRemovesTheWrittenFiles()
    {
        QFETCH(bool, replace);
        // Exported under the name importArchive reads, so the archive is a valid one and the
        // failed write is the only cause of failure.
        QCoro::waitFor(m_service->exportZip(path(QStringLiteral("in.zip"))));
        const QStringList files = filesIn(imagesDir());
        // Image files are written before their records, so when the records can't be stored the
        // new files have no card and must be removed.
        m_stores->failWrites(QStringLiteral("imagesBox"));

        QVERIFY(importArchive(replace).startsWith(QStringLiteral("Disk full")));

        // Writing is allowed again before the comparison, so the rest of the test and the cleanup
        // work with normal stores.
        m_stores->allowWrites();
        QCOMPARE(filesIn(imagesDir()), files);
        QCOMPARE(m_repository->getAll().size(), 4);
    }

    // A replace writes four batches: the new cards, the deletion of the old ones, the new filters
    // and the deletion of the old ones. Whichever fails, the library is either the old one or the
    // new one, each card with its file and its filters.
    void replaceThatFailsPartWayLeavesOneWholeLibrary_data()
    {
        // Counted from 1. With four batches in a replace, a failing fifth is never reached, so
        // that row is the plain success.
        QTest::addColumn<int>("failingBatch");
        // If true, the batches after the failing one fail too, including those that would write
        // the old library back.
        QTest::addColumn<bool>("andLater");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("new cards") << 1 << false << QStringLiteral("old");
        QTest::newRow("deletion of the old cards") << 2 << false << QStringLiteral("old");
        QTest::newRow("new filters") << 3 << false << QStringLiteral("old");
        QTest::newRow("deletion of the old filters") << 4 << false << QStringLiteral("old");
        QTest::newRow("none") << 5 << false << QStringLiteral("new");
        // Then not even the old library can be written back; no card may lose its image.
        QTest::newRow("every batch from the new filters on") << 3 << true << QStringLiteral("mixed");
    }

    void replaceThatFailsPartWayLeavesOneWholeLibrary()
    {
        QFETCH(int, failingBatch);
        QFETCH(bool, andLater);
        QFETCH(QString, outcome);
        writeArchive({{QStringLiteral("files/n1.png"), imageBytes(11)},
                      {QStringLiteral("files/n2.jpg"), imageBytes(12)},
                      {QStringLiteral("images.json"),
                       manifest(R"([{"id": "nf", "name": "New", "colorValue": 1}])",
                                "[" + imageObject("n1", "One", "n1.png", R"(["nf"])") + "," +
                                    imageObject("n2", "Two", "n2.jpg") + "]")}});
        const QList<ImageCard> cards = m_repository->getAll();
        const QList<ImageFilter> filters = m_repository->getFilters();
        const QStringList files = filesIn(imagesDir());
        // Keyed by path rather than by card, because an undone replace must leave the old cards
        // pointing to the same files with the same content.
        QHash<QString, QByteArray> bytesOf;
        for (const ImageCard &card : cards)
            bytesOf.insert(card.imagePath(), readAll(card.imagePath()));
        // Previewed before the failure is set up, so the counting of batches starts with the
        // writes of the import itself.
        PreparedImageImport prepared = QCoro::waitFor(m_service->previewZip(path(QStringLiteral("in.zip"))));

        m_stores->failBatch(failingBatch, andLater);
        const QString failure = failureOf(m_service->importZip(std::move(prepared), true));
        m_stores->allowWrites();

        // The mixed outcome reports a failure as well; only a complete replace gives empty text.
        QCOMPARE(failure.isEmpty(), outcome == QStringLiteral("new"));
        // Run twice, on the repository in use and on one loaded anew. For every outcome each card
        // must have its file; for "mixed" that is all that is required. The checks return from the
        // lambda only, so the test goes on after a failed one.
        const auto requireWholeLibrary = [&](const StoreImageRepository &repository) {
            const QStringList filterIds = idsOf(repository.getFilters());
            for (const ImageCard &card : repository.getAll())
                QVERIFY2(QFileInfo::exists(card.imagePath()), qPrintable(card.imagePath()));
            if (outcome == QStringLiteral("old")) {
                QCOMPARE(repository.getAll(), cards);
                QCOMPARE(repository.getFilters(), filters);
                for (const ImageCard &card : cards)
                    QCOMPARE(readAll(card.imagePath()), bytesOf.value(card.imagePath()));
            } else if (outcome == QStringLiteral("new")) {
                QCOMPARE(idsOf(repository.getAll()), (QStringList{QStringLiteral("n1"), QStringLiteral("n2")}));
                QCOMPARE(filterIds, QStringList{QStringLiteral("nf")});
                // The filter link is checked together with the filter, since cards and filters are
                // written in separate batches and could come apart.
                QCOMPARE(repository.getAll().at(0).filterIds(), QStringList{QStringLiteral("nf")});
                QCOMPARE(readAll(repository.getAll().at(1).imagePath()), imageBytes(12));
            }
        };
        requireWholeLibrary(*m_repository);
        // Cards alone don't show leftovers: an undone replace must also have removed the new
        // images, and a finished one the old images. For "mixed" the files aren't counted, as
        // cards of either library may remain.
        if (outcome == QStringLiteral("old"))
            QCOMPARE(filesIn(imagesDir()), files);
        else if (outcome == QStringLiteral("new"))
            QCOMPARE(filesIn(imagesDir()).size(), 2);
        // The store files say the same as the stores in memory.
        m_stores->reopen();
        requireWholeLibrary(*makeRepository());
    }

    void importTakesTheImagesOfThePreviewedArchive_data()
    {
        QTest::addColumn<bool>("removed");
        QTest::newRow("another archive under its name") << false;
        QTest::newRow("archive removed") << true;
    }

    // The archive changes on disk while the preview is shown: the import brings what was previewed.
    void importTakesTheImagesOfThePreviewedArchive()
    {
        // Both rows expect the same result, since neither change on disk may reach an import that
        // is already prepared.
        QFETCH(bool, removed);
        writeArchive(
            {{QStringLiteral("files/a.png"), imageBytes(1)},
             {QStringLiteral("images.json"), manifest("[]", "[" + imageObject("a", "Previewed", "a.png") + "]")}});
        PreparedImageImport prepared = QCoro::waitFor(m_service->previewZip(path(QStringLiteral("in.zip"))));
        QCOMPARE(prepared.preview.imagesCount, 1);

        if (removed) {
            QVERIFY(QFile::remove(path(QStringLiteral("in.zip"))));
        } else {
            // Another title and another seed, so a card or image taken from the later archive
            // would be recognised.
            writeArchive({{QStringLiteral("files/b.png"), imageBytes(2)},
                          {QStringLiteral("images.json"),
                           manifest("[]", "[" + imageObject("b", "Written later", "b.png") + "]")}});
        }
        QVERIFY(failureOf(m_service->importZip(std::move(prepared), true)).isEmpty());

        const QList<ImageCard> cards = m_repository->getAll();
        QCOMPARE(titlesOf(cards), QStringList{QStringLiteral("Previewed")});
        // Seed 1 is the previewed image. Checking the bytes as well as the title shows that the
        // manifest and the image data come from the same archive.
        QCOMPARE(readAll(cards.first().imagePath()), imageBytes(1));
    }

    // Preview -------------------------------------------------------------------------------------

    void previewCountsTitledImagesAndDistinctFilterNames()
    {
        // Two of the three images count, as one title is blank. Of the five filters, "A" and " a "
        // are the same name, "  " is blank and 7 is no filter object, which leaves two. No image
        // files are in the archive, so the numbers come from the manifest alone.
        writeArchive({{QStringLiteral("images.json"),
                       manifest(R"([{"name": "A"}, {"name": " a "}, {"name": "B"}, {"name": "  "}, 7])",
                                "[" + imageObject("1", "One", "x.png") + "," + imageObject("2", " ", "y.png") + "," +
                                    imageObject("3", "Three", "z.png") + "]")}});
        const ImageImportPreview preview =
            QCoro::waitFor(m_service->previewZip(path(QStringLiteral("in.zip")))).preview;
        // The export time is passed on as the text in the manifest, without being converted to a
        // date.
        QCOMPARE(preview, (ImageImportPreview{2, 2, QStringLiteral("2024-06-01T10:00:00.000")}));
    }
};

// Runs the slots with a core application only, so no display is needed. The class is declared in a
// source file, so its generated meta-object code has to be included below.
QTEST_GUILESS_MAIN(TestImageArchive)
#include "tst_image_archive.moc"
