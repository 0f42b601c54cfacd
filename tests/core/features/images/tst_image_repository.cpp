/*
 * Checks that StoreImageRepository keeps image files on disk and records in the stores in step,
 * above all when a write fails halfway. Each test gets new stores, a clock moved by hand and a
 * ProbeFileSystem, which does real file work but can count and refuse copies and writes. Ids and
 * file versions come from that clock, so the tests can predict file names and must advance it
 * where names have to differ. Filters live in the label store or, in legacy mode, in a store of
 * their own, and makeRepository() chooses between the two.
 */
#include "core/features/images/data/ImageFileNames.h"
#include "core/features/images/data/ImagesFolder.h"
#include "core/features/images/data/LocalImageFileSystem.h"
#include "core/features/images/data/StoreImageRepository.h"
#include "core/features/labels/RepositoryTestStores.h"
#include "core/logging/LoggerFixture.h"
#include "core/storage/views/StoreRecords.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace quorvel;
using quorvel::test::RepositoryTestStores;
using quorvel::test::idsOf;

namespace {

// The real disk, with a count of copies and writes and switches that make them fail.
class ProbeFileSystem final : public ImageFileSystem
{
public:
    void makeFolder(const QString &path) override { m_local.makeFolder(path); }
    void copyFile(const QString &source, const QString &target) override
    {
        // Counted before the switch is looked at, so a refused copy counts as an attempt too.
        // writeFile() does the same.
        ++copies;
        if (failCopy)
            throw FileSystemError(QStringLiteral("Cannot read the image file"), source, 5);
        // Reached only when the switch is off. The error above is thrown before the disk is
        // touched, so a refused copy leaves no partial file.
        m_local.copyFile(source, target);
    }
    void writeFile(const QString &target, const QByteArray &bytes) override
    {
        ++writes;
        if (failWrite)
            throw FileSystemError(QStringLiteral("Cannot write the image file"), target, 28);
        m_local.writeFile(target, bytes);
    }
    [[nodiscard]] bool exists(const QString &path) const override { return m_local.exists(path); }
    bool removeFile(const QString &path) override { return m_local.removeFile(path); }

    int copies = 0;
    int writes = 0;
    bool failCopy = false;
    bool failWrite = false;

private:
    LocalImageFileSystem m_local;
};

// A file that cannot be opened reads as empty. The tests therefore compare with non-empty
// contents, which a missing file can never match.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Creates the parent folders first, because QFile does not, and a test may place a file before
    // the repository has made its images folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed open marks the test as failed but returns from this helper only, not from its
    // caller.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QDateTime at(int day)
{
    // The day has to exist in March; any other number gives an invalid QDateTime.
    return QDateTime(QDate(2023, 3, day), QTime(9, 0));
}

ImageFilter filter(const QString &id, const QString &name = QStringLiteral("f"))
{
    return ImageFilter(id, name, 0xFF101010, at(1), at(1));
}

} // namespace

class TestImageRepository : public QObject
{
    Q_OBJECT

    std::unique_ptr<RepositoryTestStores> m_stores;
    std::shared_ptr<RecordStore> m_images;
    std::shared_ptr<ProbeFileSystem> m_files;
    std::unique_ptr<StoreImageRepository> m_repository;
    // The repository gets a function that reads this member when called, not a copy of the path.
    QString m_imagesDir;

    // In legacy mode the repository gets no label repository, and that null pointer is what
    // switches it to the separate filter store.
    void makeRepository(bool legacy)
    {
        // Without this line the new repository would be built while the old one is still alive on
        // the same stores, since the assignment destroys the old object last.
        m_repository.reset();
        m_repository = std::make_unique<StoreImageRepository>(
            m_images, m_stores->imageFilters(), legacy ? nullptr : m_stores->labelRepository(),
            StoreImageRepository::Environment{m_stores->clock, [this] { return m_imagesDir; }, m_files});
    }

    // Lists plain files in name order. A folder that does not exist gives an empty list, so "no
    // file left" also holds before anything was stored.
    QStringList imageFiles() const { return QDir(m_imagesDir).entryList(QDir::Files, QDir::Name); }
    // Paths in cards use the separators of the platform, so the expected paths have to be
    // converted before they are compared.
    QString imagePath(const QString &name) const { return QDir::toNativeSeparators(QDir(m_imagesDir).filePath(name)); }
    // Reads the record from the store, past the repository, to show what was really written.
    ImageCard stored(const QString &id) const { return recordIn<ImageCard>(*m_images, id).value(); }
    // Tells where filters belong in a mode. Called with the opposite mode it gives the store that
    // must stay untouched.
    std::shared_ptr<RecordStore> filterStore(bool legacy) { return legacy ? m_stores->imageFilters() : m_stores->labels(); }

    ImageCard addFromBytes(const QByteArray &bytes, const QString &title = QStringLiteral("t"))
    {
        const ImageCard card = m_repository->addImage(ImageAttachment::fromBytes(bytes, QStringLiteral("pic.png")),
                                                      title, std::nullopt, {});
        // The id of a card is the clock's time in microseconds, so two cards added at the same
        // time would share one id. If addImage() throws, the clock stays where it is.
        m_stores->clock->advance(1);
        return card;
    }

private Q_SLOTS:
    void init()
    {
        m_stores = std::make_unique<RepositoryTestStores>();
        m_images = m_stores->images();
        m_files = std::make_shared<ProbeFileSystem>();
        m_imagesDir = m_stores->path(QStringLiteral("data/images"));
        // Tests start in label mode; those that run in both modes call makeRepository() again with
        // the value from their row.
        makeRepository(false);
    }

    void cleanup()
    {
        // The repository goes first because it uses the stores, then the handle to the images
        // store, and last the fixture that owns the folder and the clock.
        m_repository.reset();
        m_images.reset();
        m_stores.reset();
    }

    // File names and folders

    void extensionsFromNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::newRow("upper case") << QStringLiteral("photo.JPEG") << QStringLiteral("jpeg");
        // Only the text after the last dot counts, so "archive.tar.gz" gives gz and not tar.gz.
        QTest::newRow("last dot wins") << QStringLiteral("archive.tar.gz") << QStringLiteral("gz");
        QTest::newRow("no dot") << QStringLiteral("README") << QStringLiteral("png");
        QTest::newRow("ends in a dot") << QStringLiteral("photo.") << QStringLiteral("png");
        // An extension that is too long is not cut to size but replaced by png; five characters,
        // as in the next row, are still accepted.
        QTest::newRow("longer than 5") << QStringLiteral("x.verylongext") << QStringLiteral("png");
        QTest::newRow("exactly 5") << QStringLiteral("x.abcd5") << QStringLiteral("abcd5");
        // Letters and digits stay and the rest is dropped: "j-p-g" becomes jpg. In the next row
        // nothing is left, and png takes its place.
        QTest::newRow("other characters removed") << QStringLiteral("a.j-p-g") << QStringLiteral("jpg");
        QTest::newRow("nothing left") << QStringLiteral("a.жпг") << QStringLiteral("png");
        QTest::newRow("only an extension") << QStringLiteral(".webp") << QStringLiteral("webp");
        QTest::newRow("empty") << QString() << QStringLiteral("png");
    }

    void extensionsFromNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QCOMPARE(resolveExtensionFromName(name), extension);
        // The same name behind a folder must give the same answer, so the path in front has no
        // influence. For the empty name this is a path that ends in a separator.
        QCOMPARE(resolveExtension(ImageAttachment::fromPath(QStringLiteral("C:\\pics\\") + name)), extension);
    }

    void storedNames()
    {
        // Without a version the name is the id alone. With one, a hyphen and the number follow,
        // which lets two pictures of one card exist side by side.
        QCOMPARE(storedImageFileName(QStringLiteral("17"), QStringLiteral("jpg")), QStringLiteral("17.jpg"));
        QCOMPARE(storedImageFileName(QStringLiteral("17"), QStringLiteral("jpg"), 1700000000000123),
                 QStringLiteral("17-1700000000000123.jpg"));
    }

    void imagesFolderFollowsTheDataFolder_data()
    {
        QTest::addColumn<QString>("dataDir");
        QTest::addColumn<QString>("appData");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("expected");
        // The override wins over APPDATA and HOME although both are set, and loses the blanks and
        // the tab around it.
        QTest::newRow("override, trimmed") << QStringLiteral("  /srv/ferl \t") << QStringLiteral("/appdata") << QStringLiteral("/home/u")
                                           << QStringLiteral("/srv/ferl/images");
        // A blank override counts as not set, so the next source in line is used.
        QTest::newRow("blank override, APPDATA") << QStringLiteral("   ") << QStringLiteral("/appdata") << QStringLiteral("/home/u")
                                                 << QStringLiteral("/appdata/Ferl/images");
        QTest::newRow("HOME") << QString() << QString() << QStringLiteral("/home/u") << QStringLiteral("/home/u/.ferl/images");
        // The last resort is the working folder itself, with no application folder in between.
        QTest::newRow("nothing set") << QString() << QString() << QString() << QStringLiteral("/work/dir/images");
    }

    void imagesFolderFollowsTheDataFolder()
    {
        QFETCH(QString, dataDir);
        QFETCH(QString, appData);
        QFETCH(QString, home);
        QFETCH(QString, expected);
        // Stands in for the process environment, so the result does not depend on the variables of
        // the machine that runs the test.
        test::FakeLogEnvironment environment;
        environment.variables.insert("FERL_DATA_DIR", dataDir);
        environment.variables.insert("APPDATA", appData);
        environment.variables.insert("HOME", home);
        environment.working = QStringLiteral("/work/dir");
        QCOMPARE(resolveImagesDirFor(environment), QDir::toNativeSeparators(expected));
    }

    // Adding

    void addImageWritesBytesUnderTheId_data()
    {
        QTest::addColumn<std::optional<QString>>("description");
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::newRow("trimmed") << std::optional<QString>(QStringLiteral(" cat ")) << std::optional<QString>(QStringLiteral("cat"));
        QTest::newRow("blank") << std::optional<QString>(QStringLiteral("  ")) << std::optional<QString>();
        QTest::newRow("none") << std::optional<QString>() << std::optional<QString>();
    }

    void addImageWritesBytesUnderTheId()
    {
        QFETCH(std::optional<QString>, description);
        QFETCH(std::optional<QString>, stored);
        const ImageCard card = m_repository->addImage(ImageAttachment::fromBytes("PNGDATA", QStringLiteral("Shot.PNG")),
                                                      QStringLiteral(" Title "), description, {QStringLiteral("f1")});
        // The clock has not been advanced since the call, so it still shows the time from which
        // the id was made.
        const QString id = QString::number(m_stores->clock->nowMicroseconds());
        QCOMPARE(card.id(), id);
        // The title is stored as given, with its spaces, while the description is trimmed. Callers
        // that want a clean title have to trim it themselves.
        QCOMPARE(card.title(), QStringLiteral(" Title "));
        QCOMPARE(card.description(), stored);
        // The extension of "Shot.PNG" is stored in lower case; the rest of the given name is not
        // used.
        QCOMPARE(card.imagePath(), imagePath(id + QStringLiteral(".png")));
        QCOMPARE(card.filterIds(), QStringList({QStringLiteral("f1")}));
        QCOMPARE(card.createdAt(), m_stores->clock->nowLocal());
        QCOMPARE(readFile(card.imagePath()), QByteArray("PNGDATA"));
        // The row value named stored hides the method of the same name, so the method needs this->
        // here.
        QCOMPARE(this->stored(id), card);
    }

    void addImageCopiesAFile()
    {
        const QString source = m_stores->path(QStringLiteral("incoming/holiday.JPG"));
        writeFile(source, "JPEGDATA");
        const ImageCard card = m_repository->addImage(ImageAttachment::fromPath(source), QStringLiteral("t"), std::nullopt, {});
        QCOMPARE(QFileInfo(card.imagePath()).fileName(), card.id() + QStringLiteral(".jpg"));
        QCOMPARE(readFile(card.imagePath()), QByteArray("JPEGDATA"));
        // The source must still be there afterwards: the repository copies the file and does not
        // move it.
        QCOMPARE(readFile(source), QByteArray("JPEGDATA"));
    }

    void addImageFromTheTargetItselfMakesNoCopy()
    {
        // Works out the name that the next card will get, so that the attachment can point at the
        // very file the repository is about to write.
        const QString id = QString::number(m_stores->clock->nowMicroseconds());
        const QString target = imagePath(id + QStringLiteral(".png"));
        writeFile(target, "ALREADY");
        const ImageCard card = m_repository->addImage(ImageAttachment::fromPath(target), QStringLiteral("t"), std::nullopt, {});
        // Copying a file onto itself could fail or empty it, so the repository has to leave the
        // copy out.
        QCOMPARE(m_files->copies, 0);
        QCOMPARE(card.imagePath(), target);
        QCOMPARE(readFile(target), QByteArray("ALREADY"));
    }

    void emptyAttachmentsAreRefused_data()
    {
        QTest::addColumn<bool>("fromPath");
        QTest::newRow("no bytes") << false;
        QTest::newRow("empty path") << true;
    }

    void emptyAttachmentsAreRefused()
    {
        QFETCH(bool, fromPath);
        const ImageAttachment empty = fromPath ? ImageAttachment::fromPath(QString())
                                               : ImageAttachment::fromBytes(QByteArray(), QStringLiteral("a.png"));
        // Gives updateImage() a real card to work on, and gives both attempts something that must
        // survive them.
        const ImageCard existing = addFromBytes("OLD");
        // The first pass tries addImage(), the second updateImage(); both must refuse the
        // attachment with the same message.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                if (attempt == 0)
                    m_repository->addImage(empty, QStringLiteral("t"), std::nullopt, {});
                else
                    m_repository->updateImage(existing, empty, QStringLiteral("t"), std::nullopt, {});
                QFAIL("no error");
            } catch (const ArgumentError &error) {
                QCOMPARE(error.message(), QStringLiteral("Image attachment is empty."));
            }
        }
        QCOMPARE(m_repository->getAll(), QList<ImageCard>({existing}));
        // The file has to be checked apart from the record, since a refused update could keep the
        // card and still lose or add a file.
        QCOMPARE(imageFiles(), QStringList({QFileInfo(existing.imagePath()).fileName()}));
    }

    void failedCopyWritesNoRecord()
    {
        const QString source = m_stores->path(QStringLiteral("in.png"));
        writeFile(source, "DATA");
        // The source exists and is readable, so the error can come only from the switch in
        // ProbeFileSystem.
        m_files->failCopy = true;
        QVERIFY_THROWS_EXCEPTION(FileSystemError,
                                 m_repository->addImage(ImageAttachment::fromPath(source), QStringLiteral("t"), std::nullopt, {}));
        QCOMPARE(m_images->size(), 0);
        QVERIFY(imageFiles().isEmpty());
    }

    void unreadableSourceWritesNoRecord()
    {
        // Here the probe's switches stay off, and the error comes from the real file system when
        // it finds no source.
        const QString missing = m_stores->path(QStringLiteral("no-such-file.png"));
        QVERIFY_THROWS_EXCEPTION(FileSystemError,
                                 m_repository->addImage(ImageAttachment::fromPath(missing), QStringLiteral("t"), std::nullopt, {}));
        QCOMPARE(m_images->size(), 0);
        QVERIFY(imageFiles().isEmpty());
    }

    void failedRecordWriteRemovesTheNewFile()
    {
        // The picture is on disk before its record is written. When the record fails, that file
        // would belong to no card, so the repository has to delete it again.
        m_stores->failWrites(QStringLiteral("imagesBox"));
        QVERIFY_THROWS_EXCEPTION(FileSystemError, addFromBytes("DATA"));
        QCOMPARE(m_images->size(), 0);
        QVERIFY(imageFiles().isEmpty());
    }

    // Updating

    void updateImageStoresANewVersionAndDropsTheOld()
    {
        const ImageCard card = addFromBytes("OLD");
        m_stores->clock->advance(500);

        m_repository->updateImage(card, ImageAttachment::fromBytes("NEW", QStringLiteral("new.webp")), QStringLiteral("t2"),
                                  QStringLiteral("d"), {QStringLiteral("f")});

        const ImageCard after = stored(card.id());
        // The version in the new name is the time of the update, read here before the clock moves
        // again.
        const QString version = QString::number(m_stores->clock->nowMicroseconds());
        // The new picture never reuses the old name: after "id.png" comes "id-version.webp". The
        // old file can thus stay until the new record is written.
        QCOMPARE(after.imagePath(), imagePath(card.id() + u'-' + version + QStringLiteral(".webp")));
        QCOMPARE(readFile(after.imagePath()), QByteArray("NEW"));
        QVERIFY(!QFileInfo::exists(card.imagePath()));
        QCOMPARE(imageFiles().size(), 1);
        QCOMPARE(after.title(), QStringLiteral("t2"));
        QCOMPARE(after.description(), std::optional<QString>(QStringLiteral("d")));
        QCOMPARE(after.updatedAt(), m_stores->clock->nowLocal());
        QCOMPARE(after.createdAt(), card.createdAt());
    }

    void updateImageWithoutAttachmentKeepsTheFile()
    {
        const ImageCard card = m_repository->addImage(ImageAttachment::fromBytes("X", QStringLiteral("a.png")), QStringLiteral("t"),
                                                      QStringLiteral("about"), {});
        // No attachment means that the picture is kept, but a blank description does clear the old
        // one.
        m_repository->updateImage(card, std::nullopt, QStringLiteral("renamed"), QStringLiteral("   "), {});
        const ImageCard after = stored(card.id());
        QCOMPARE(after.imagePath(), card.imagePath());
        QCOMPARE(after.description(), std::nullopt);
        QCOMPARE(after.title(), QStringLiteral("renamed"));
        QCOMPARE(readFile(card.imagePath()), QByteArray("X"));
        // The one write comes from addImage(); the update must not have written the picture again.
        QCOMPARE(m_files->writes, 1);
    }

    void updatesWithinOneMicrosecondNeverOverwriteAFile()
    {
        const ImageCard card = addFromBytes("V0");
        m_repository->updateImage(card, ImageAttachment::fromBytes("V1", QStringLiteral("a.png")), QStringLiteral("t"), std::nullopt, {});
        // The first update has used up the name made from the current time, so first points at a
        // file with the very version that a second update would pick.
        const ImageCard first = stored(card.id());
        // The clock has not moved: the second version must still get a name of its own.
        m_stores->failWrites(QStringLiteral("imagesBox"));
        // With the record failing, the card still points at V1. If V2 had taken the same name, it
        // would have overwritten V1, or the clean-up after the error would have deleted it.
        QVERIFY_THROWS_EXCEPTION(FileSystemError,
                                 m_repository->updateImage(first, ImageAttachment::fromBytes("V2", QStringLiteral("a.png")),
                                                           QStringLiteral("t"), std::nullopt, {}));
        QCOMPARE(readFile(first.imagePath()), QByteArray("V1"));
    }

    void failedRecordWriteKeepsTheOldCardAndFile()
    {
        const ImageCard card = addFromBytes("OLD");
        m_stores->clock->advance(10);
        m_stores->failWrites(QStringLiteral("imagesBox"));
        QVERIFY_THROWS_EXCEPTION(FileSystemError,
                                 m_repository->updateImage(card, ImageAttachment::fromBytes("NEW", QStringLiteral("n.png")),
                                                           QStringLiteral("t2"), std::nullopt, {}));
        // The old card must come back unchanged as a whole, including its title and update time.
        QCOMPARE(stored(card.id()), card);
        QCOMPARE(readFile(card.imagePath()), QByteArray("OLD"));
        // Only the old name may be left: the file with the new bytes was written before the record
        // failed and has to be removed.
        QCOMPARE(imageFiles(), QStringList({QFileInfo(card.imagePath()).fileName()}));
    }

    // Deleting

    void deleteImageRemovesItsFile()
    {
        const ImageCard card = addFromBytes("X");
        const ImageCard other = addFromBytes("Y");
        m_repository->deleteImage(card.id());
        QVERIFY(!m_images->containsKey(card.id()));
        QVERIFY(!QFileInfo::exists(card.imagePath()));
        QVERIFY(QFileInfo::exists(other.imagePath()));

        // Deleting an id that is not there throws no error and changes nothing.
        m_repository->deleteImage(QStringLiteral("unknown"));
        QCOMPARE(m_repository->getAll(), QList<ImageCard>({other}));
    }

    void aFileSharedByAnotherCardStays()
    {
        const ImageCard card = addFromBytes("SHARED");
        // A second card with the same image path, as imported data may contain. putImages() stores
        // the path as it is.
        const ImageCard twin(QStringLiteral("twin"), QStringLiteral("twin"), std::nullopt, card.imagePath(), {}, at(1), at(1));
        m_repository->putImages({twin});
        m_repository->deleteImage(card.id());
        QCOMPARE(readFile(card.imagePath()), QByteArray("SHARED"));
        // With the second card the last user of the file goes, and only now may the file be
        // deleted.
        m_repository->deleteImage(twin.id());
        QVERIFY(!QFileInfo::exists(card.imagePath()));
    }

    // Replacing everything

    void replaceAllKeepsFilesThatNewCardsUse()
    {
        const ImageCard reused = addFromBytes("REUSED");
        const ImageCard dropped = addFromBytes("DROPPED");
        // The card that used this file is itself replaced. Its file may stay only because a new
        // card with another id points to it.
        const ImageCard incoming(QStringLiteral("100"), QStringLiteral("new"), std::nullopt, reused.imagePath(), {}, at(2), at(2));

        m_repository->replaceAll({filter(QStringLiteral("f1"))}, {incoming});

        QCOMPARE(m_repository->getAll(), QList<ImageCard>({incoming}));
        QCOMPARE(readFile(reused.imagePath()), QByteArray("REUSED"));
        // No new card uses this path, so the file goes together with its card.
        QVERIFY(!QFileInfo::exists(dropped.imagePath()));
        QCOMPARE(idsOf(m_repository->getFilters()), QStringList({QStringLiteral("f1")}));
    }

    void replaceAllChecksEveryIdFirst_data()
    {
        QTest::addColumn<bool>("inCards");
        QTest::addColumn<QString>("badId");
        QTest::newRow("card id of 256 characters") << true << QString(256, u'1');
        QTest::newRow("non-ASCII card id") << true << QStringLiteral("картинка");
        QTest::newRow("non-ASCII filter id") << false << QStringLiteral("фильтр");
    }

    void replaceAllChecksEveryIdFirst()
    {
        QFETCH(bool, inCards);
        QFETCH(QString, badId);
        const ImageCard old = addFromBytes("OLD");
        m_repository->putFilter(filter(QStringLiteral("oldFilter")));
        // The write positions of both stores are noted, because equal contents would not reveal a
        // write that was undone afterwards.
        const qint64 imagesWritten = m_images->writeOffset();
        const qint64 labelsWritten = m_stores->labels()->writeOffset();
        QList<ImageCard> cards;
        QList<ImageFilter> filters;
        // Just one of the two lists holds a bad id. With a bad filter id the list of cards is
        // empty, so replacing cards before checking filters would already have deleted the old
        // card.
        if (inCards)
            cards.append(ImageCard(badId, QStringLiteral("t"), std::nullopt, QStringLiteral("/x.png"), {}, at(1), at(1)));
        else
            filters.append(filter(badId));
        try {
            m_repository->replaceAll(filters, cards);
            QFAIL("no error");
        } catch (const FormatError &error) {
            QCOMPARE(error.message(), QStringLiteral("Invalid id: ") + badId);
        }
        QCOMPARE(m_images->writeOffset(), imagesWritten);
        QCOMPARE(m_stores->labels()->writeOffset(), labelsWritten);
        QCOMPARE(readFile(old.imagePath()), QByteArray("OLD"));
    }

    // Cards and filters are in two stores; a replace writes the new cards, deletes the old ones,
    // writes the new filters and deletes the old ones. When any of these batches fails, the old
    // collection is written back and keeps its files.
    void replaceAllThatFailsLeavesTheOldCollection_data()
    {
        QTest::addColumn<bool>("legacy");
        QTest::addColumn<int>("failingBatch");
        // Two modes with four batches each give eight rows, so every step of the replace fails
        // once in each mode.
        for (const bool legacy : {false, true}) {
            for (int batch = 1; batch <= 4; ++batch) {
                QTest::addRow("%s, batch %d", legacy ? "legacy" : "labels", batch) << legacy << batch;
            }
        }
    }

    void replaceAllThatFailsLeavesTheOldCollection()
    {
        QFETCH(bool, legacy);
        QFETCH(int, failingBatch);
        makeRepository(legacy);
        const ImageFilter oldFilter = m_repository->addFilter(QStringLiteral("old"), 0xFF000001);
        const ImageCard kept = addFromBytes("KEPT");
        const ImageCard dropped = addFromBytes("DROPPED");
        // Points to the file of an old card, so after the failure that file is wanted by the old
        // collection and by no new one.
        const ImageCard incoming(QStringLiteral("100"), QStringLiteral("new"), std::nullopt, kept.imagePath(),
                                 {QStringLiteral("f1")}, at(2), at(2));
        // Taken before the failure is armed; after the error the collection is compared with these
        // lists, order included.
        const QList<ImageCard> cards = m_repository->getAll();
        const QList<ImageFilter> filters = m_repository->getFilters();
        QCOMPARE(filters, QList<ImageFilter>{oldFilter});

        // Armed after the set-up, so the batch numbers refer to the writes of the replace and not
        // to those that created the old cards.
        m_stores->failBatch(failingBatch);
        try {
            m_repository->replaceAll({filter(QStringLiteral("f1"))}, {incoming});
            QFAIL("no error");
        } catch (const FileSystemError &error) {
            // The caller gets the error of the failed batch; the successful write-back must not
            // hide it.
            QVERIFY(error.message().startsWith(QStringLiteral("Disk full")));
        }

        QCOMPARE(m_repository->getAll(), cards);
        QCOMPARE(m_repository->getFilters(), filters);
        QCOMPARE(readFile(kept.imagePath()), QByteArray("KEPT"));
        // This file belongs to no new card. It is still there only if files are deleted after all
        // the batches have succeeded.
        QCOMPARE(readFile(dropped.imagePath()), QByteArray("DROPPED"));
        // What the store files hold after the write-back is the old collection too.
        m_repository.reset();
        // The handle has to go along with the repository before the stores are opened again, so
        // nothing holds on to the old objects. What is read afterwards comes from the files.
        m_images.reset();
        m_stores->reopen();
        m_images = m_stores->images();
        makeRepository(legacy);
        QCOMPARE(m_repository->getAll(), cards);
        QCOMPARE(m_repository->getFilters(), filters);
    }

    // Filters

    void filterNamesMustNotBeBlank_data() { test::addModeRows(); }

    void filterNamesMustNotBeBlank()
    {
        QFETCH(bool, legacy);
        makeRepository(legacy);
        // The position in the store of the current mode is enough to show that neither attempt
        // wrote anything.
        const qint64 written = filterStore(legacy)->writeOffset();
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                if (attempt == 0)
                    m_repository->addFilter(QStringLiteral(" \t "), 1);
                else
                    m_repository->updateFilter(filter(QStringLiteral("f")), QString(), 1);
                QFAIL("no error");
            } catch (const ArgumentError &error) {
                QCOMPARE(error.message(), QStringLiteral("Filter name cannot be empty."));
            }
        }
        QCOMPARE(filterStore(legacy)->writeOffset(), written);
    }

    void filtersLiveInTheStoreOfTheMode_data() { test::addModeRows(); }

    void filtersLiveInTheStoreOfTheMode()
    {
        QFETCH(bool, legacy);
        makeRepository(legacy);
        QCOMPARE(m_repository->isLegacyMode(), legacy);
        // Names of filters are trimmed when stored, unlike the titles of images.
        const ImageFilter added = m_repository->addFilter(QStringLiteral(" Cats "), 0xFFFF0000);
        QCOMPARE(added.name(), QStringLiteral("Cats"));
        QCOMPARE(m_repository->getFilters(), QList<ImageFilter>({added}));
        QCOMPARE(filterStore(legacy)->size(), 1);
        // The store of the other mode must stay empty, or the filter would turn up when the mode
        // is switched.
        QCOMPARE(filterStore(!legacy)->size(), 0);

        m_repository->replaceAll({filter(QStringLiteral("a")), filter(QStringLiteral("b"))}, {});
        QCOMPARE(idsOf(m_repository->getFilters()), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    }

    void deleteFilterCascadesWithOneTime_data() { test::addModeRows(); }

    void deleteFilterCascadesWithOneTime()
    {
        QFETCH(bool, legacy);
        makeRepository(legacy);
        const ImageFilter gone = m_repository->addFilter(QStringLiteral("gone"), 1);
        m_stores->clock->advance(1);
        const ImageFilter kept = m_repository->addFilter(QStringLiteral("kept"), 1);
        m_stores->clock->advance(1);
        // The three cards cover the cases: a has both filters, b only the one to be deleted, and c
        // only the one that stays.
        const ImageCard a = m_repository->addImage(ImageAttachment::fromBytes("A", QStringLiteral("a.png")), QStringLiteral("a"),
                                                   std::nullopt, {gone.id(), kept.id()});
        m_stores->clock->advance(1);
        const ImageCard b = m_repository->addImage(ImageAttachment::fromBytes("B", QStringLiteral("b.png")), QStringLiteral("b"),
                                                   std::nullopt, {gone.id()});
        m_stores->clock->advance(1);
        const ImageCard c = m_repository->addImage(ImageAttachment::fromBytes("C", QStringLiteral("c.png")), QStringLiteral("c"),
                                                   std::nullopt, {kept.id()});
        // Puts the deletion well after the creation of the cards, so an update time equal to the
        // clock can come only from the deletion.
        m_stores->clock->advance(60'000'000);
        // Created after the set-up, so it counts the changes of the deletion alone.
        QSignalSpy events(m_images.get(), &RecordStore::changed);

        m_repository->deleteFilter(gone.id());

        // One event each for a and b. A third one would mean that c was rewritten although it
        // never had the filter.
        QCOMPARE(events.size(), 2);
        QCOMPARE(stored(a.id()).filterIds(), QStringList({kept.id()}));
        QVERIFY(stored(b.id()).filterIds().isEmpty());
        QCOMPARE(stored(a.id()).updatedAt(), m_stores->clock->nowLocal());
        // Both cards carry the same time, so the cascade counts as one change.
        QCOMPARE(stored(b.id()).updatedAt(), m_stores->clock->nowLocal());
        // Compares the whole card, so even a new update time on c would fail the test.
        QCOMPARE(stored(c.id()), c);
        QCOMPARE(idsOf(m_repository->getFilters()), QStringList({kept.id()}));
    }

    void imagesViewFollowsTheStore()
    {
        const ListListenable<ImageCard> &view = m_repository->imagesListenable();
        QSignalSpy spy(&view, &ListListenableBase::changed);
        // Keeps the pointer to the list as it was before the change, for the comparison below.
        const auto before = view.value();
        const ImageCard card = addFromBytes("X");
        QCOMPARE(spy.size(), 1);
        QCOMPARE(*view.value(), QList<ImageCard>({card}));
        // A change puts a new list in place of the old one, so whoever looks at the view can
        // notice it by comparing pointers.
        QVERIFY(view.value() != before);
        QCOMPARE(m_repository->filtersListenable().value()->size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestImageRepository)
#include "tst_image_repository.moc"
