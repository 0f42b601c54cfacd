/*
 * Tests the path of a picture from file to tile, clipboard and large preview. The first group
 * checks the arithmetic that turns a requested size into a decode size and a cache key; the next
 * copies files and looks at both the clipboard and the notices. The cache tests then run real
 * decodes through a counting wrapper to see when work is shared, dropped or repeated, and the last
 * ones open the preview dialog over a plain window. Copies and dialogs are coroutines and previews
 * arrive by signal, so the tests have to let the event loop run before they check results.
 */
#include "core/ui_state/SnackBarCenter.h"
#include "ui/dialogs/BlurDialog.h"
#include "ui/features/images/presentation/card/FittedResizeImage.h"
#include "ui/features/images/presentation/card/ImageCardCopy.h"
#include "ui/features/images/presentation/card/ImagePreviewCache.h"
#include "ui/features/images/presentation/card/ImagePreviewDialog.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <atomic>
#include <limits>
#include <memory>

using namespace quorvel;
using namespace quorvel::ui;

namespace {

// Returns an empty string when the file can't be written, so a caller can tell a failed setup from
// a failed test.
QString writeImage(const QTemporaryDir &dir, const QString &name, QSize size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = dir.filePath(name);
    if (!image.save(path, format)) {
        return {};
    }
    return path;
}

// Reads just the notices held in the state at this moment; one that has already gone is not in the
// list.
QStringList autoSnacks(const SnackBarCenter &notices)
{
    QStringList messages;
    for (const SnackUiAutoItem &item : notices.state().value().autoItems) {
        messages.append(item.message);
    }
    return messages;
}

// A cache whose decodes are counted; they run the real decoder.
struct CountingCache
{
    // Declared before the cache because members are initialised in that order and the cache's
    // decoder copies this pointer. Shared ownership keeps the counter alive for as long as any
    // copy of the decoder exists.
    std::shared_ptr<std::atomic<int>> decodes = std::make_shared<std::atomic<int>>(0);
    ImagePreviewCache cache;

    explicit CountingCache(qsizetype budget = ImagePreviewCache::defaultBudgetBytes)
        : cache(budget, [count = decodes](const FittedResizeImage &image) {
              // The count is atomic since decodes run on workers while the test thread reads it.
              ++*count;
              return image.decode();
          })
    {
    }

    // Requests until the preview arrives or the decode is known to have failed.
    QImage awaitPreview(const QString &path, QSizeF size, ImageFit fit)
    {
        // The first request either returns a stored preview or leaves a decode pending, whose end
        // is announced by the signal awaited below.
        QImage image = cache.preview(path, size, fit);
        if (!image.isNull()) {
            return image;
        }
        QSignalSpy ready(&cache, &ImagePreviewCache::previewReady);
        // A null image from here means that no signal came within five seconds. Tests that expect
        // a failed decode therefore also check hasFailed.
        if (!ready.wait(5000)) {
            return {};
        }
        // The signal is only a notice; the picture itself is fetched by asking again with the same
        // arguments.
        return cache.preview(path, size, fit);
    }
};

} // namespace

class TestImageCard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the function of the same name without _data once for each row added here.
    void snapRoundsUpToSteps_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("expected");
        QTest::newRow("1") << 1.0 << 64;
        QTest::newRow("exact step") << 64.0 << 64;
        QTest::newRow("65") << 65.0 << 128;
        // 200.5 / 64 is about 3.13, which goes up to 4 steps, or 256.
        QTest::newRow("200.5") << 200.5 << 256;
        // Rounding up alone would give 157 steps, or 10048; the upper limit of 8192 is 128 steps.
        QTest::newRow("10000 clamped") << 10000.0 << 8192;
        QTest::newRow("huge finite") << 1e300 << 8192;
        QTest::newRow("0") << 0.0 << 64;
        QTest::newRow("negative") << -300.0 << 64;
        // Infinity gives the smallest step, not the largest, unlike the huge finite value above.
        // Values that are not finite are treated as no usable size.
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 64;
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 64;
    }
    void snapRoundsUpToSteps()
    {
        QFETCH(double, x);
        QFETCH(int, expected);
        QCOMPARE(FittedResizeImage::snap(x), expected);
    }

    void fittedDecodeSize_data()
    {
        QTest::addColumn<QSize>("intrinsic");
        QTest::addColumn<QSize>("target");
        QTest::addColumn<ImageFit>("fit");
        QTest::addColumn<QSize>("expected");
        // Cover takes the larger of the two scales: 192 / 4000 = 0.048 and 192 / 3000 = 0.064.
        // With 0.064 the result is 256 × 192, which fills the tile and overhangs in width.
        // Contain, in the next row, takes 0.048 and gives 192 × 144.
        QTest::newRow("photo in a 184 px tile, cover")
            << QSize(4000, 3000) << QSize(192, 192) << ImageFit::cover << QSize(256, 192);
        QTest::newRow("photo, contain") << QSize(4000, 3000) << QSize(192, 192) << ImageFit::contain << QSize(192, 144);
        // Cover would need a scale of 192 / 50 = 3.84; scales above 1 are not used, so the picture
        // keeps its own size.
        QTest::newRow("small picture never enlarged")
            << QSize(100, 50) << QSize(192, 192) << ImageFit::cover << QSize(100, 50);
        // The scale is 192 / 300 = 0.64, so the height becomes 1920. Cover puts no limit on the
        // longer side.
        QTest::newRow("tall, cover") << QSize(300, 3000) << QSize(192, 192) << ImageFit::cover << QSize(192, 1920);
        QTest::newRow("half rounds away from zero")
            << QSize(3, 1000) << QSize(64, 64) << ImageFit::contain << QSize(1, 64);
        // The scale of 0.0064 leaves a height far below one pixel. It is held at 1, as a side of 0
        // would make the size empty.
        QTest::newRow("thin side kept at 1") << QSize(10000, 1) << QSize(64, 64) << ImageFit::contain << QSize(64, 1);
        // A default QSize is invalid and offers no proportions to keep, so the target is used as
        // it stands.
        QTest::newRow("unknown size decodes at target")
            << QSize() << QSize(192, 128) << ImageFit::cover << QSize(192, 128);
    }
    void fittedDecodeSize()
    {
        QFETCH(QSize, intrinsic);
        QFETCH(QSize, target);
        QFETCH(ImageFit, fit);
        QFETCH(QSize, expected);
        QCOMPARE(FittedResizeImage::fittedDecodeSize(intrinsic, target, fit), expected);
    }

    void keysDifferInEveryPart()
    {
        const FittedResizeImageKey key = FittedResizeImage(QStringLiteral("/a.png"), 192, 192, ImageFit::cover).key();
        // 184 and 130 both snap up to 192, so a tile that is resized a little keeps its key and
        // its decoded picture.
        QCOMPARE(FittedResizeImage(QStringLiteral("/a.png"), QSizeF(184, 130), ImageFit::cover).key(), key);
        // Equal keys must have equal hashes, or a hash lookup would miss a stored entry.
        QCOMPARE(qHash(FittedResizeImage(QStringLiteral("/a.png"), QSizeF(184, 130), ImageFit::cover).key()),
                 qHash(key));
        // From here on each key differs from the first in exactly one part: path, width, height or
        // fit.
        QVERIFY(FittedResizeImage(QStringLiteral("/b.png"), 192, 192, ImageFit::cover).key() != key);
        QVERIFY(FittedResizeImage(QStringLiteral("/a.png"), 256, 192, ImageFit::cover).key() != key);
        QVERIFY(FittedResizeImage(QStringLiteral("/a.png"), 192, 256, ImageFit::cover).key() != key);
        QVERIFY(FittedResizeImage(QStringLiteral("/a.png"), 192, 192, ImageFit::contain).key() != key);
    }

    void copyFormatByFileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QString>("windowsName");
        QTest::newRow("upper-case JPEG") << QStringLiteral("/p/Photo.JPEG") << QStringLiteral("Photo.JPEG")
                                         << QStringLiteral("jpeg") << QStringLiteral("image/jpeg")
                                         << QStringLiteral("JFIF");
        // Backslashes separate folders whatever platform the test runs on, and only the last dot
        // starts the extension.
        QTest::newRow("jpg, Windows path")
            << QStringLiteral("C:\\Users\\me\\a.b.jpg") << QStringLiteral("a.b.jpg") << QStringLiteral("jpg")
            << QStringLiteral("image/jpeg") << QStringLiteral("JFIF");
        QTest::newRow("png") << QStringLiteral("x/y.png") << QStringLiteral("y.png") << QStringLiteral("png")
                             << QStringLiteral("image/png") << QStringLiteral("PNG");
        QTest::newRow("gif") << QStringLiteral("g.gif") << QStringLiteral("g.gif") << QStringLiteral("gif")
                             << QStringLiteral("image/gif") << QStringLiteral("GIF");
        QTest::newRow("tif") << QStringLiteral("/s.tif") << QStringLiteral("s.tif") << QStringLiteral("tif")
                             << QStringLiteral("image/tiff") << QStringLiteral("TIFF");
        QTest::newRow("tiff") << QStringLiteral("/s.TIFF") << QStringLiteral("s.TIFF") << QStringLiteral("tiff")
                              << QStringLiteral("image/tiff") << QStringLiteral("TIFF");
        QTest::newRow("bmp has no Windows name") << QStringLiteral("/b.bmp") << QStringLiteral("b.bmp")
                                                 << QStringLiteral("bmp") << QStringLiteral("image/bmp") << QString();
        // With both kinds of separator in one path, the name starts after whichever comes last.
        QTest::newRow("webp has no Windows name")
            << QStringLiteral("mixed/dir\\w.webp") << QStringLiteral("w.webp") << QStringLiteral("webp")
            << QStringLiteral("image/webp") << QString();
        // The extension is still found, but no image format belongs to it. An empty MIME type in
        // these rows stands for no format at all.
        QTest::newRow("heic: reference only") << QStringLiteral("/p/scan.heic") << QStringLiteral("scan.heic")
                                              << QStringLiteral("heic") << QString() << QString();
        QTest::newRow("no dot") << QStringLiteral("/p/README") << QStringLiteral("README") << QString() << QString()
                                << QString();
        QTest::newRow("dot last") << QStringLiteral("/p/odd.") << QStringLiteral("odd.") << QString() << QString()
                                  << QString();
        // The name is cut off before the dot is looked for, so the dot in the folder name doesn't
        // count.
        QTest::newRow("dot only in a folder")
            << QStringLiteral("/p.png/file") << QStringLiteral("file") << QString() << QString() << QString();
    }
    void copyFormatByFileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, fileName);
        QFETCH(QString, extension);
        QFETCH(QString, mimeType);
        QFETCH(QString, windowsName);
        QCOMPARE(ImageCardCopy::_fileName(path), fileName);
        // Works on the expected name from the row, which the line before has just shown to equal
        // the real one.
        QCOMPARE(ImageCardCopy::_extension(fileName), extension);
        const std::optional<ImageCopyFormat> format = ImageCardCopy::_resolveCopyFormat(extension);
        QCOMPARE(format.has_value(), !mimeType.isEmpty());
        if (format) {
            QCOMPARE(format->mimeType, mimeType);
            QCOMPARE(format->windowsFormatName, windowsName);
        }
    }

    void copyPutsReferenceAndBytesOnClipboard()
    {
        QTemporaryDir dir;
        // The upper-case ending and the Cyrillic name check that the type is found regardless of
        // case and that the path survives as a URL.
        const QString png = writeImage(dir, QStringLiteral("Кот.PNG"), QSize(8, 6), "PNG");
        QVERIFY(!png.isEmpty());
        QFile file(png);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();

        SnackBarCenter notices;
        // waitFor runs the event loop until the coroutine has finished, so the clipboard can be
        // read straight afterwards.
        QVERIFY(QCoro::waitFor(ImageCardCopy::copyImageToClipboard(png, notices)));
        const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime != nullptr);
        QCOMPARE(mime->urls(), QList<QUrl>{QUrl::fromLocalFile(png)});
        // The bytes must equal those of the file, so the picture is passed on as stored and not
        // encoded again.
        QCOMPARE(mime->data(QStringLiteral("image/png")), bytes);
        QVERIFY(autoSnacks(notices).contains(QStringLiteral("Изображение скопировано.")));
    }

    // Another program may hold the clipboard or take it at once; the copy says so instead of claiming success.
    void copyThatTheClipboardDoesNotKeepFails()
    {
        QTemporaryDir dir;
        const QString png = writeImage(dir, QStringLiteral("кот.png"), QSize(8, 6), "PNG");
        QClipboard *clipboard = QGuiApplication::clipboard();
        bool taken = false;
        const QMetaObject::Connection takeOver = QObject::connect(clipboard, &QClipboard::dataChanged, [&] {
            // setText changes the clipboard and so raises dataChanged again. The flag is set
            // before the call and lets the handler act just once, which prevents endless
            // recursion.
            if (!taken) {
                taken = true;
                clipboard->setText(QStringLiteral("чужое"));
            }
        });
        SnackBarCenter notices;
        const bool copied = QCoro::waitFor(ImageCardCopy::copyImageToClipboard(png, notices));
        // Disconnected before the first check, because a failing QVERIFY returns from the function
        // and the handler refers to local variables.
        QObject::disconnect(takeOver);
        QVERIFY(taken);
        QVERIFY(!copied);
        // Comparing the whole list also proves that no success notice was shown beside the
        // failure.
        QCOMPARE(autoSnacks(notices), QStringList{QStringLiteral("Не удалось скопировать изображение.")});
    }

    void copyOfUnknownTypeWritesOnlyTheReference()
    {
        QTemporaryDir dir;
        const QString heic = dir.filePath(QStringLiteral("scan.heic"));
        QFile file(heic);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The content doesn't matter here: the file has to exist, and its type is decided by the
        // name.
        file.write("not really heic");
        file.close();

        SnackBarCenter notices;
        QVERIFY(QCoro::waitFor(ImageCardCopy::copyImageToClipboard(heic, notices)));
        const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(mime->urls(), QList<QUrl>{QUrl::fromLocalFile(heic)});
        // The file is offered as a reference alone, so a program that pastes it gets no image data
        // under a made-up type.
        for (const QString &format : mime->formats()) {
            QVERIFY2(!format.startsWith(u"image/"), qPrintable(format));
        }
    }

    void copyOfMissingFileWritesNothing_data()
    {
        QTest::addColumn<QString>("path");
        // An empty path and a path to nothing must end in the same way, with the same notice.
        QTest::newRow("empty path") << QString();
        QTest::newRow("gone") << QStringLiteral("/nonexistent/folder/gone.png");
    }
    void copyOfMissingFileWritesNothing()
    {
        QFETCH(QString, path);
        // The clipboard takes ownership of this object in setMimeData, so the test must not delete
        // it.
        auto *before = new QMimeData;
        before->setText(QStringLiteral("keep"));
        QGuiApplication::clipboard()->setMimeData(before);

        SnackBarCenter notices;
        QVERIFY(!QCoro::waitFor(ImageCardCopy::copyImageToClipboard(path, notices)));
        QVERIFY(autoSnacks(notices).contains(QStringLiteral("Файл изображения не найден.")));
        // The earlier content is still there, which shows that the file is checked before the
        // clipboard is touched.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("keep"));
    }

    void cacheDecodesOnceAtTheFittedSize()
    {
        QTemporaryDir dir;
        const QString path = writeImage(dir, QStringLiteral("photo.png"), QSize(400, 300), "PNG");
        CountingCache f;
        // A 184-pixel tile: the target snaps to 192 × 192, and cover fills it.
        QVERIFY(f.cache.preview(path, QSizeF(184, 184), ImageFit::cover).isNull());
        // 190 × 170 also snaps to 192 × 192. The second request joins the decode already pending,
        // so the count below stays at 1.
        QVERIFY(f.cache.preview(path, QSizeF(190, 170), ImageFit::cover).isNull());
        QCOMPARE(f.cache.pendingCount(), 1);
        const QImage image = f.awaitPreview(path, QSizeF(184, 184), ImageFit::cover);
        // 400 × 300 at a scale of 192 / 300 = 0.64 gives 256 × 192.
        QCOMPARE(image.size(), QSize(256, 192));
        QCOMPARE(f.cache.preview(path, QSizeF(192, 192), ImageFit::cover).size(), QSize(256, 192));
        QCOMPARE(f.decodes->load(), 1);

        // The fit is part of the key, so this needs a second decode although the file and the
        // target are the same. The scale is now 192 / 400 = 0.48, which gives 192 × 144.
        const QImage contained = f.awaitPreview(path, QSizeF(184, 184), ImageFit::contain);
        QCOMPARE(contained.size(), QSize(192, 144));
        QCOMPARE(f.decodes->load(), 2);
    }

    void evictDropsEveryPreviewOfThePath()
    {
        QTemporaryDir dir;
        const QString first = writeImage(dir, QStringLiteral("a.png"), QSize(200, 100), "PNG");
        const QString other = writeImage(dir, QStringLiteral("b.png"), QSize(200, 100), "PNG");
        CountingCache f;
        QVERIFY(!f.awaitPreview(first, QSizeF(64, 64), ImageFit::cover).isNull());
        // Another target size makes a second entry for the same path, so the eviction below has
        // two to remove.
        QVERIFY(!f.awaitPreview(first, QSizeF(128, 128), ImageFit::cover).isNull());
        QVERIFY(!f.awaitPreview(other, QSizeF(64, 64), ImageFit::cover).isNull());
        QCOMPARE(f.decodes->load(), 3);

        f.cache.evict(first);
        // The other file is asked for first and must still be stored: eviction goes by path and
        // doesn't empty the cache.
        QVERIFY(!f.cache.preview(other, QSizeF(64, 64), ImageFit::cover).isNull());
        // This null result also starts a new decode, which the next line waits for. Together they
        // add one decode to the three before.
        QVERIFY(f.cache.preview(first, QSizeF(64, 64), ImageFit::cover).isNull());
        QVERIFY(!f.awaitPreview(first, QSizeF(64, 64), ImageFit::cover).isNull());
        QCOMPARE(f.decodes->load(), 4);
    }

    void failedDecodeIsRememberedUntilEvicted()
    {
        QTemporaryDir dir;
        const QString broken = dir.filePath(QStringLiteral("broken.png"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();

        CountingCache f;
        QVERIFY(f.awaitPreview(broken, QSizeF(64, 64), ImageFit::cover).isNull());
        QVERIFY(f.cache.hasFailed(broken, QSizeF(64, 64), ImageFit::cover));
        // Asking again for a file that failed gives null without starting work, so nothing is
        // pending and the count stays at 1. Otherwise each repaint of a broken card could decode
        // it again.
        QVERIFY(f.cache.preview(broken, QSizeF(64, 64), ImageFit::cover).isNull());
        QCOMPARE(f.cache.pendingCount(), 0);
        QCOMPARE(f.decodes->load(), 1);

        // The file is replaced by a real picture under the same name.
        QVERIFY(QFile::remove(broken));
        QVERIFY(!writeImage(dir, QStringLiteral("broken.png"), QSize(10, 10), "PNG").isEmpty());
        // The path is unchanged, so the cache can't tell from the key that the file is new. The
        // remembered failure has to be evicted before the picture is tried again.
        f.cache.evict(broken);
        QVERIFY(!f.cache.hasFailed(broken, QSizeF(64, 64), ImageFit::cover));
        QCOMPARE(f.awaitPreview(broken, QSizeF(64, 64), ImageFit::cover).size(), QSize(10, 10));
        // An empty path counts as failed without having been requested, so a caller need not wait
        // for a signal.
        QVERIFY(f.cache.hasFailed(QString(), QSizeF(64, 64), ImageFit::cover));
    }

    void skippedDecodesAreDroppedAndRequestedAgain()
    {
        QTemporaryDir dir;
        QStringList paths;
        for (int i = 0; i < 3; ++i) {
            paths.append(writeImage(dir, QStringLiteral("s%1.png").arg(i), QSize(32, 32), "PNG"));
        }
        // Both workers wait at the gate, so the third file stays queued.
        auto gate = std::make_shared<QSemaphore>(0);
        auto decodes = std::make_shared<std::atomic<int>>(0);
        // The decoder holds the gate and the counter by shared pointer, so both outlive the test's
        // own variables if a worker still uses them.
        ImagePreviewCache cache(ImagePreviewCache::defaultBudgetBytes, [gate, decodes](const FittedResizeImage &image) {
            gate->acquire();
            ++*decodes;
            return image.decode();
        });
        QSignalSpy ready(&cache, &ImagePreviewCache::previewReady);
        for (const QString &path : paths) {
            QVERIFY(cache.preview(path, QSizeF(64, 64), ImageFit::cover).isNull());
        }
        // Only the third request is dropped. The first two are already at the gate and are kept by
        // name.
        cache.keepPendingOnly({paths[0], paths[1]});
        QCOMPARE(cache.pendingCount(), 2);
        // Three permits for two expected decodes: had the third file stayed in the queue, it could
        // run as well and would show up in the counts below.
        gate->release(3);
        QTRY_COMPARE(ready.count(), 2);
        QTRY_COMPARE(cache.pendingCount(), 0);
        QCOMPARE(decodes->load(), 2);
        // A dropped request is not a failure. If it were remembered as one, the card would never
        // get its picture when it scrolls back into view.
        QVERIFY(!cache.hasFailed(paths[2], QSizeF(64, 64), ImageFit::cover));

        QVERIFY(cache.preview(paths[2], QSizeF(64, 64), ImageFit::cover).isNull());
        gate->release(1);
        // Polls by asking again. Requests made while the decode is pending must not add to it, as
        // the final count of 3 confirms.
        QTRY_VERIFY(!cache.preview(paths[2], QSizeF(64, 64), ImageFit::cover).isNull());
        QCOMPARE(decodes->load(), 3);
    }

    void cacheStaysWithinItsBudget()
    {
        QTemporaryDir dir;
        // Each preview is 64 × 64 × 4 bytes; the budget holds two of them.
        const qsizetype one = 64 * 64 * 4;
        // The budget is 2 × 16384 + 100 = 32868 bytes. Two previews take 32768 and fit; a third
        // would bring the total to 49152, so one has to go.
        CountingCache f(2 * one + 100);
        QStringList paths;
        for (int i = 0; i < 3; ++i) {
            paths.append(writeImage(dir, QStringLiteral("p%1.png").arg(i), QSize(64, 64), "PNG"));
            // Each preview is awaited before the next is requested, which fixes the order of use
            // and so decides which one is dropped.
            QVERIFY(!f.awaitPreview(paths.last(), QSizeF(64, 64), ImageFit::cover).isNull());
            QVERIFY(f.cache.usedBytes() <= f.cache.budgetBytes());
        }
        // The least recently used one went; the two newest stay.
        QVERIFY(f.cache.preview(paths[0], QSizeF(64, 64), ImageFit::cover).isNull());
        QVERIFY(!f.cache.preview(paths[2], QSizeF(64, 64), ImageFit::cover).isNull());
        QVERIFY(!f.cache.preview(paths[1], QSizeF(64, 64), ImageFit::cover).isNull());
    }

    void previewBoxFollowsTheWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("box");
        // The box leaves 48 pixels of the window free in each direction: 1000 - 48 = 952 and 700 -
        // 48 = 652.
        QTest::newRow("ordinary") << QSize(1000, 700) << QSize(952, 652);
        // 288 - 48 = 240 is just the minimum width, while 200 - 48 = 152 is raised to the minimum
        // height of 200.
        QTest::newRow("at the minimum") << QSize(288, 200) << QSize(240, 200);
        // The minimum of 240 × 200 would stick out of this window, so the window's own size has
        // the last word.
        QTest::newRow("smaller than the minimum box") << QSize(200, 150) << QSize(200, 150);
    }
    void previewBoxFollowsTheWindow()
    {
        QFETCH(QSize, window);
        QFETCH(QSize, box);
        QCOMPARE(ImagePreviewDialog::boxFor(window), box);
    }

    void largePreviewShowsThePictureAndClosesOnClick()
    {
        QTemporaryDir dir;
        const QString path = writeImage(dir, QStringLiteral("wide.jpg"), QSize(2000, 1000), "JPEG");
        QWidget host;
        host.resize(1000, 700);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        bool finished = false;
        // Everything comes in as a parameter because parameters are copied into the coroutine's
        // frame, whereas captures would live in the lambda object. The flag is passed by pointer
        // and must outlive the dialog.
        auto open = [](QWidget *host, QString path, bool *finished) -> QCoro::Task<void> {
            QCoro::Task<void> preview = showImagePreview(host, std::move(path));
            co_await std::move(preview);
            *finished = true;
        };
        open(&host, path, &finished);
        ImagePreviewDialog *dialog = nullptr;
        // The assignment sits inside the macro because QTRY_VERIFY evaluates its expression again
        // on each try, so the search is repeated until the dialog exists.
        QTRY_VERIFY((dialog = host.findChild<ImagePreviewDialog *>()) != nullptr);
        // The picture arrives after the dialog does, so the size can't be checked until the
        // picture has an area.
        QTRY_VERIFY(!dialog->pictureRect().isEmpty());
        QVERIFY(!dialog->showsPlaceholder());
        // 2:1, fitted into the 952 × 652 box.
        QCOMPARE(dialog->sizeHint(), QSize(952, 476));

        QTest::mouseClick(dialog, Qt::LeftButton, {}, dialog->rect().center());
        // The flag is set only once the awaited task has ended, so this proves that the caller of
        // the preview is resumed. The surrounding dialog may go a little later and is waited for
        // separately.
        QTRY_VERIFY(finished);
        QTRY_VERIFY(host.findChild<BlurDialog *>() == nullptr);
    }

    void largePreviewOfMissingFileShowsPlaceholder()
    {
        QWidget host;
        host.resize(600, 500);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto open = [](QWidget *host) -> QCoro::Task<void> {
            QCoro::Task<void> preview = showImagePreview(host, QString());
            co_await std::move(preview);
        };
        open(&host);
        ImagePreviewDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = host.findChild<ImagePreviewDialog *>()) != nullptr);
        // Checked without waiting: an empty path has nothing to load, so the placeholder must be
        // there as soon as the dialog is. A click has to close it just as it closes a real
        // picture.
        QVERIFY(dialog->showsPlaceholder());
        QTest::mouseClick(dialog, Qt::LeftButton, {}, dialog->rect().center());
        QTRY_VERIFY(host.findChild<BlurDialog *>() == nullptr);
    }
};

// Supplies main with an application object, which the widgets and the clipboard need. The moc file
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestImageCard)
#include "tst_image_card.moc"
