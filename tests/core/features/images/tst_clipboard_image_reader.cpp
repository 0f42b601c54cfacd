/*
 * Checks how ClipboardImageReader gets one image out of a mime source, with a local image file
 * ahead of image bytes and a fixed order among byte formats. A data row pairs a FakeContent with
 * an Expected: mime() turns the first into a real QMimeData, the reader runs on it, and check()
 * compares the attachment with the second. File references point into one temporary folder that
 * initTestCase() fills, which Qt Test runs before the other tests. Further tests show where a drop
 * and a clipboard read differ, and look at file names and offered formats alone.
 */
#include "core/features/images/editor/ClipboardImageReader.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace quorvel;
using namespace Qt::StringLiterals;

namespace {

// What one mime source offers: file references, named text, and bytes by format.
struct FakeContent
{
    QStringList files; // relative to the fixture folder; "http:..." kept as written
    // May hold $DIR, which mime() replaces with the file URL of the fixture folder. When empty, no
    // text is set at all.
    QString text;
    QList<std::pair<QString, QByteArray>> bytes;
};

// Expected outcome: none, a path (relative to the fixture folder) or bytes with a file name.
struct Expected
{
    enum class Kind { none, path, bytes } kind = Kind::none;
    QString pathOrName;
    QByteArray bytes;
};

} // namespace

// QTest::addColumn() and QFETCH pass row values through Qt's meta-type system, so both structs
// have to be declared to it.
Q_DECLARE_METATYPE(FakeContent)
Q_DECLARE_METATYPE(Expected)

class TestClipboardImageReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsInTheOrderOfKinds_data();
    void readsInTheOrderOfKinds();
    void dropTriesEveryFileThenTheBytes();
    void clipboardLooksAtItsFirstFileOnly();
    void recognisesImageExtensions_data();
    void recognisesImageExtensions();
    void acceptsDragsThatOfferAnImageKind();

private:
    [[nodiscard]] QString file(const QString &relative) const { return m_dir.filePath(relative); }
    [[nodiscard]] std::unique_ptr<QMimeData> mime(const FakeContent &content) const;
    void check(const std::optional<ImageAttachment> &actual, const Expected &expected) const;

    // Deletes the folder and its files when the test object is destroyed, so the tests share the
    // fixture and need no clean-up of their own.
    QTemporaryDir m_dir;
};

void TestClipboardImageReader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath(u"my.photos"_s));
    // A folder named like an image. Its extension alone would pass, so the reader has to notice
    // that it is not a file.
    QVERIFY(QDir(m_dir.path()).mkpath(u"folder.png"_s));
    // gone.png is not in this list, so rows that name it describe a file reference with no file
    // behind it.
    for (const QString &name : {u"picture.png"_s, u"HOLIDAY.JPG"_s, u"notes.txt"_s, u"my.photos/picture"_s,
                               u"second.webp"_s}) {
        QFile out(file(name));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("x");
    }
}

std::unique_ptr<QMimeData> TestClipboardImageReader::mime(const FakeContent &content) const
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString &each : content.files) {
        // A relative name becomes a file URL inside the fixture folder; a name that starts with
        // "http" goes in unchanged as a remote link.
        urls.append(each.startsWith(u"http") ? QUrl(each) : QUrl::fromLocalFile(file(each)));
    }
    if (!urls.isEmpty()) {
        data->setUrls(urls);
    }
    if (!content.text.isEmpty()) {
        QString text = content.text;
        text.replace(u"$DIR"_s, QUrl::fromLocalFile(m_dir.path()).toString());
        data->setText(text);
    }
    for (const auto &[format, bytes] : content.bytes) {
        // Empty bytes are set as well, which lets a row offer a format that has no data behind it.
        data->setData(format, bytes);
    }
    return data;
}

void TestClipboardImageReader::check(const std::optional<ImageAttachment> &actual, const Expected &expected) const
{
    switch (expected.kind) {
    case Expected::Kind::none:
        // The message may be built even when the check passes, so the name is read only if there
        // is an attachment.
        QVERIFY2(!actual, qPrintable(actual ? actual->fileName() : QString()));
        break;
    case Expected::Kind::path:
        // On failure QVERIFY returns from check(), which keeps the lines below from reading an
        // empty optional. The calling test function still goes on.
        QVERIFY(actual);
        QCOMPARE(actual->path(), std::optional<QString>(file(expected.pathOrName)));
        QCOMPARE(actual->fileName(), expected.pathOrName.section(u'/', -1));
        QVERIFY(!actual->bytes());
        break;
    case Expected::Kind::bytes:
        QVERIFY(actual);
        QCOMPARE(actual->fileName(), expected.pathOrName);
        QCOMPARE(actual->bytes(), std::optional<QByteArray>(expected.bytes));
        QVERIFY(!actual->path());
        break;
    }
}

void TestClipboardImageReader::readsInTheOrderOfKinds_data()
{
    QTest::addColumn<FakeContent>("content");
    QTest::addColumn<Expected>("expected");

    const QByteArray png("PNG bytes");
    const QByteArray jpeg("JPEG bytes");
    const auto path = [](const QString &relative) { return Expected{Expected::Kind::path, relative, {}}; };
    const auto bytes = [](const QString &name, const QByteArray &data) {
        return Expected{Expected::Kind::bytes, name, data};
    };
    const auto png_ = [&png] { return std::pair(u"image/png"_s, png); };

    QTest::newRow("file reference beats PNG bytes")
        << FakeContent{{u"picture.png"_s}, {}, {png_()}} << path(u"picture.png"_s);
    // JPEG is added first, so a reader that simply took the first format on offer would return it.
    // The same trick is used in the GIF, BMP and TIFF rows below.
    QTest::newRow("PNG beats JPEG") << FakeContent{{}, {}, {{u"image/jpeg"_s, jpeg}, png_()}}
                                    << bytes(u"image.png"_s, png);
    QTest::newRow("JPEG bytes without a name") << FakeContent{{}, {}, {{u"image/jpeg"_s, jpeg}}}
                                               << bytes(u"image.jpg"_s, jpeg);
    QTest::newRow("empty image data is none") << FakeContent{{}, {}, {{u"image/png"_s, {}}}} << Expected{};
    QTest::newRow("empty PNG falls through to JPEG")
        << FakeContent{{}, {}, {{u"image/png"_s, {}}, {u"image/jpeg"_s, jpeg}}} << bytes(u"image.jpg"_s, jpeg);
    QTest::newRow("upper-case .JPG path") << FakeContent{{u"HOLIDAY.JPG"_s}, {}, {}} << path(u"HOLIDAY.JPG"_s);
    // The file exists, but its name has no dot. Searching the whole path for the last dot would
    // find the one in "my.photos".
    QTest::newRow("dot only in a folder name")
        << FakeContent{{u"my.photos/picture"_s}, {}, {}} << Expected{};
    QTest::newRow("folder with an image extension") << FakeContent{{u"folder.png"_s}, {}, {}} << Expected{};
    QTest::newRow("text file is no image") << FakeContent{{u"notes.txt"_s}, {}, {}} << Expected{};
    QTest::newRow("text file with image data takes the data")
        << FakeContent{{u"notes.txt"_s}, {}, {png_()}} << bytes(u"image.png"_s, png);
    // The reference to a missing file must not end the search: the GIF bytes are still taken,
    // under a name made from their format.
    QTest::newRow("missing file is skipped")
        << FakeContent{{u"gone.png"_s}, {}, {{u"image/gif"_s, "GIF"}}} << bytes(u"image.gif"_s, "GIF");
    QTest::newRow("web link is skipped") << FakeContent{{u"http://example.org/a.png"_s}, {}, {}} << Expected{};
    QTest::newRow("named file URI in text") << FakeContent{{}, u"$DIR/HOLIDAY.JPG"_s, {}} << path(u"HOLIDAY.JPG"_s);
    QTest::newRow("plain text is no image") << FakeContent{{}, u"hello"_s, {}} << Expected{};
    QTest::newRow("WebP") << FakeContent{{}, {}, {{u"image/webp"_s, "W"}}} << bytes(u"image.webp"_s, "W");
    QTest::newRow("GIF before BMP") << FakeContent{{}, {}, {{u"image/bmp"_s, "B"}, {u"image/gif"_s, "G"}}}
                                    << bytes(u"image.gif"_s, "G");
    QTest::newRow("BMP before TIFF") << FakeContent{{}, {}, {{u"image/tiff"_s, "T"}, {u"image/bmp"_s, "B"}}}
                                     << bytes(u"image.bmp"_s, "B");
    QTest::newRow("TIFF") << FakeContent{{}, {}, {{u"image/tiff"_s, "T"}}} << bytes(u"image.tiff"_s, "T");
    QTest::newRow("Windows JFIF format") << FakeContent{{}, {}, {{u"application/x-qt-windows-mime;value=\"JFIF\""_s, jpeg}}}
                                         << bytes(u"image.jpg"_s, jpeg);
    QTest::newRow("other image types are not read") << FakeContent{{}, {}, {{u"image/svg+xml"_s, "<svg/>"}}}
                                                    << Expected{};
    QTest::newRow("nothing at all") << FakeContent{} << Expected{};
}

void TestClipboardImageReader::readsInTheOrderOfKinds()
{
    QFETCH(FakeContent, content);
    QFETCH(Expected, expected);
    const std::unique_ptr<QMimeData> data = mime(content);
    check(ClipboardImageReader::readImage(*data), expected);
    // One item dropped reads the same way.
    check(ClipboardImageReader::readDroppedImage(*data), expected);
}

void TestClipboardImageReader::dropTriesEveryFileThenTheBytes()
{
    // The first file is no image, so the result can only come from looking at the second one.
    const std::unique_ptr<QMimeData> twoFiles = mime({{u"notes.txt"_s, u"second.webp"_s}, {}, {}});
    check(ClipboardImageReader::readDroppedImage(*twoFiles), {Expected::Kind::path, u"second.webp"_s, {}});

    // Neither reference yields an image, one being text and the other missing, so the drop falls
    // back to the PNG bytes.
    const std::unique_ptr<QMimeData> noImageFile = mime({{u"notes.txt"_s, u"gone.png"_s}, {}, {{u"image/png"_s, "P"}}});
    check(ClipboardImageReader::readDroppedImage(*noImageFile), {Expected::Kind::bytes, u"image.png"_s, "P"});
}

void TestClipboardImageReader::clipboardLooksAtItsFirstFileOnly()
{
    const std::unique_ptr<QMimeData> twoFiles = mime({{u"notes.txt"_s, u"second.webp"_s}, {}, {}});
    // The same two files give a result when dropped. A clipboard read stops at notes.txt and
    // returns nothing, although second.webp would do.
    check(ClipboardImageReader::readImage(*twoFiles), {});
}

void TestClipboardImageReader::recognisesImageExtensions_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("image");

    // The rows expect an answer from the path text alone; no file is created for them, and both
    // slash styles occur.
    QTest::newRow("png") << u"C:\\pics\\a.png"_s << true;
    QTest::newRow("upper case") << u"/pics/A.JPG"_s << true;
    QTest::newRow("mixed case tiff") << u"a.TiFf"_s << true;
    for (const QString &ext : {u"jpeg"_s, u"webp"_s, u"gif"_s, u"bmp"_s, u"tif"_s}) {
        QTest::newRow(qPrintable(ext)) << (u"a."_s + ext) << true;
    }
    QTest::newRow("no dot") << u"/pics/picture"_s << false;
    QTest::newRow("dot at the end") << u"/pics/picture."_s << false;
    QTest::newRow("dot only in a folder") << u"/my.png/picture"_s << false;
    // Only the part after the last dot decides: "a.png.txt" is a txt file here, whatever stands
    // before it.
    QTest::newRow("last extension counts") << u"a.png.txt"_s << false;
    QTest::newRow("svg is not read") << u"a.svg"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestClipboardImageReader::recognisesImageExtensions()
{
    QFETCH(QString, path);
    QFETCH(bool, image);
    QCOMPARE(ClipboardImageReader::isImageFilePath(path), image);
}

void TestClipboardImageReader::acceptsDragsThatOfferAnImageKind()
{
    // A text file is accepted at this stage although reading it gives no image. The check goes by
    // the kind of content on offer, not by the file's extension.
    QVERIFY(ClipboardImageReader::offersAcceptedKind(*mime({{u"notes.txt"_s}, {}, {}})));
    QVERIFY(ClipboardImageReader::offersAcceptedKind(*mime({{}, {}, {{u"image/tiff"_s, "T"}}})));
    // Plain text does not make a drag acceptable, even though the reader can take a file URI out
    // of text, as the $DIR row shows.
    QVERIFY(!ClipboardImageReader::offersAcceptedKind(*mime({{}, u"just text"_s, {}})));
    QVERIFY(!ClipboardImageReader::offersAcceptedKind(*mime({{}, {}, {{u"image/svg+xml"_s, "S"}}})));
}

QTEST_GUILESS_MAIN(TestClipboardImageReader)
#include "tst_clipboard_image_reader.moc"
