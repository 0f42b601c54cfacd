/*
 * Drives the image editor dialog through a real window and checks what the user would see and what
 * the dialog hands back. Tests open the editor through a fixture with a request, act on it by
 * clicks, keys, clipboard contents, synthetic drag events or direct calls, then read its state,
 * its notices and, after closing, the fixture's result. Loading, encoding, focus and layout settle
 * through the event loop, so checks on them are retried instead of made at once. The picture and
 * text files are made once and shared, while the clipboard is emptied before every test. One test
 * reads clipboard data through the reader alone, without a dialog.
 */
#include "ImageEditorFixture.h"
#include "core/features/images/editor/ImageEditorLayout.h"
#include "core/features/images/editor/ImageEditorState.h"
#include "ui/features/images/presentation/editor/ClipboardPictureReader.h"
#include "ui/features/images/presentation/editor/ImageDropArea.h"
#include "ui/widgets/EditorHeader.h"
#include "ui/widgets/LabelChip.h"
#include "ui/widgets/LabelChipsPanel.h"
#include "ui/widgets/SaveButton.h"
#include "ui/widgets/TitleBarIconButton.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCoro/QCoroTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QThreadPool>

using namespace quorvel;
using namespace quorvel::ui;
using namespace Qt::StringLiterals;
using test::ImageEditorFixture;
using test::makeFilter;
using test::SnackRecorder;

namespace {

// Encodes a plain red picture in memory. The same size gives the same bytes in one run, which lets
// a test compare a pasted attachment with a fresh call.
QByteArray pngBytes(QSize size = QSize(40, 30))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The description is padded with spaces on purpose: the editing test expects it back as "На окне",
// without them. Both dates are fixed, so the card does not depend on the clock.
ImageCard storedCard(const QString &imagePath, const QStringList &filterIds = {})
{
    const QDateTime created(QDate(2024, 3, 1), QTime(10, 0));
    return ImageCard(u"card-1"_s, u"Кот"_s, u" На окне "_s, imagePath, filterIds, created, created);
}

// The mouse events are delivered before this returns, so effects that need no event loop can be
// checked on the next line.
void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// The key goes straight to the given widget, whatever holds the focus; callers for whom focus
// matters set it and wait for it first.
void pressPaste(QWidget *target)
{
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
}

// Finds the label by its object name. If the label is absent the result is an empty string, so the
// comparison in the test fails instead of a null pointer being followed.
QString headerTitle(const ImageEditorContent *editor)
{
    const auto *label = editor->header()->findChild<QLabel *>(u"imageEditorTitle"_s);
    return label != nullptr ? label->text() : QString();
}

} // namespace

// Qt Test finds the tests as private slots, so a test declared outside that section would not run.
// A slot ending in _data supplies the rows for the slot of the same name, and initTestCase() runs
// once before them.
class TestImageEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void newImageNeedsTitleAndPicture();
    void editingKeepsStoredPictureAndPassesDescription();
    void closeAndCancelYieldNothing();
    void ctrlVTakesImageOrPastesText_data();
    void ctrlVTakesImageOrPastesText();
    void pasteButtonTellsWhatWentWrong();
    void clipboardReadingOrder_data();
    void clipboardReadingOrder();
    void pastedBitmapBecomesPngBytes();
    void pastedBitmapGivesWayToALaterPicture();
    void dropsTakeFilesAndData();
    void dropHoverFollowsTheDrag();
    void previewFollowsThePicture();
    void pickingAFileOpensAnImageDialogAndTakesThePath();
    void tagsToggleAndCreatedTagsJoinSelected();
    void lateAnswersAfterClosingChangeNothing();
    void followsTheWindowWhileOpen();
    void columnsFollowTheWindow_data();
    void columnsFollowTheWindow();

private:
    // Deletes the directory with its files when the test object goes, so the paths below are valid
    // for the whole run.
    QTemporaryDir m_dir;
    QString m_png;
    // Upper-case extension, to check that pictures are recognised whatever the case of their
    // suffix.
    QString m_upperJpg;
    // An existing file that is no picture: drops must refuse it, while picking it by hand is
    // accepted.
    QString m_text;
};

void TestImageEditor::initTestCase()
{
    // Without a usable directory the files below could not be written. A failure here makes Qt
    // Test skip the test functions.
    QVERIFY(m_dir.isValid());
    m_png = m_dir.filePath(u"cat.png"_s);
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(m_png, "PNG"));
    m_upperJpg = m_dir.filePath(u"HOLIDAY.JPG"_s);
    QVERIFY(image.save(m_upperJpg, "JPG"));
    m_text = m_dir.filePath(u"notes.txt"_s);
    // Closed, and so flushed to disk, when it leaves this function, before the first test reads
    // it.
    QFile text(m_text);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("notes");
}

void TestImageEditor::init()
{
    // The clipboard is shared by the whole process, so what one test or data row left there would
    // otherwise be offered to the next. Init runs again before each row.
    QGuiApplication::clipboard()->clear();
}

void TestImageEditor::newImageNeedsTitleAndPicture()
{
    ImageEditorFixture fixture;
    ImageEditorContent *editor = fixture.open({});
    QVERIFY(editor);
    SnackRecorder snacks(fixture.notices);
    // The dialog holds the keyboard from the start, so that Ctrl+V works at once.
    QTRY_VERIFY(editor->hasFocus());
    QCOMPARE(headerTitle(editor), u"Новое изображение"_s);
    QCOMPARE(editor->header()->closeButton()->toolTip(), u"Закрыть"_s);
    QCOMPARE(editor->tagsPanel()->addButton()->toolTip(), u"Добавить тег"_s);
    QVERIFY(editor->tagsPanel()->showsEmptyHint());

    // Enter in the title moves on to the next control.
    editor->titleField()->setFocus();
    QTRY_VERIFY(editor->titleField()->hasFocus());
    QTest::keyClick(editor->titleField(), Qt::Key_Return);
    QVERIFY(!editor->titleField()->hasFocus());
    QVERIFY(editor->isAncestorOf(QApplication::focusWidget()));

    // A title without a picture comes first, then a picture without a title, so each refusal has
    // one cause and its own message.
    editor->titleField()->setText(u"  Закат  "_s);
    click(editor->saveButton());
    QCOMPARE(snacks.messages, QStringList{u"Нужно выбрать изображение."_s});
    QVERIFY(!fixture.closed);

    editor->handlePickedFile(m_png);
    // A title of spaces counts as empty, so it is refused like a missing one.
    editor->titleField()->setText(u"   "_s);
    click(editor->saveButton());
    QCOMPARE(snacks.messages.last(), u"Введите название."_s);
    QVERIFY(!fixture.closed);
    // Everything entered stays.
    QCOMPARE(editor->state().pendingImage()->path(), std::optional<QString>(m_png));

    editor->titleField()->setText(u"  Закат  "_s);
    click(editor->saveButton());
    // The result is read after the fixture reports closing, since closing need not be finished
    // when the click returns.
    QTRY_VERIFY(fixture.closed);
    QVERIFY(fixture.result);
    QCOMPARE(fixture.result->title, u"Закат"_s);
    // A description left blank comes back as no value, not as an empty string.
    QCOMPARE(fixture.result->description, std::nullopt);
    QCOMPARE(fixture.result->attachment, std::optional<ImageAttachment>(ImageAttachment::fromPath(m_png)));
    QVERIFY(fixture.result->filterIds.isEmpty());
}

void TestImageEditor::editingKeepsStoredPictureAndPassesDescription()
{
    ImageEditorFixture fixture;
    ImageEditorRequest request;
    // The card names f2 before f1. The result below must keep that order, although by name
    // "Животные" would precede "Природа".
    request.filters = {makeFilter(u"f2"_s, u"Природа"_s), makeFilter(u"f1"_s, u"Животные"_s)};
    request.image = storedCard(m_png, {u"f2"_s, u"f1"_s});
    ImageEditorContent *editor = fixture.open(request);
    QVERIFY(editor);
    QCOMPARE(headerTitle(editor), u"Редактировать изображение"_s);
    QCOMPARE(editor->titleField()->text(), u"Кот"_s);
    QTRY_COMPARE(editor->dropArea()->preview().kind, EditorPreview::Kind::picture);

    click(editor->saveButton());
    QTRY_VERIFY(fixture.closed);
    QVERIFY(fixture.result);
    // No attachment in the result means the stored picture is kept; a new picture would arrive
    // here as a value.
    QCOMPARE(fixture.result->attachment, std::nullopt);
    QCOMPARE(fixture.result->description, std::optional<QString>(u"На окне"_s));
    QCOMPARE(fixture.result->filterIds, (QStringList{u"f2"_s, u"f1"_s}));
}

void TestImageEditor::closeAndCancelYieldNothing()
{
    // A fresh dialog is needed for each button, as the first click closes the one it is in. Title
    // and picture are filled in so that the input would be valid, and the missing result can come
    // from the button alone.
    for (const QString &name : {u"imageEditorCancel"_s, u"imageEditorClose"_s}) {
        ImageEditorFixture fixture;
        ImageEditorContent *editor = fixture.open({});
        QVERIFY(editor);
        editor->titleField()->setText(u"Кот"_s);
        editor->handlePickedFile(m_png);
        auto *button = editor->findChild<QAbstractButton *>(name);
        QVERIFY2(button, qPrintable(name));
        click(button);
        QTRY_VERIFY(fixture.closed);
        QVERIFY(!fixture.result);
    }
}

void TestImageEditor::ctrlVTakesImageOrPastesText_data()
{
    QTest::addColumn<bool>("imageOnClipboard");
    QTest::addColumn<bool>("focusInTitle");
    QTest::addColumn<QString>("expectedTitle");
    QTest::addColumn<bool>("expectPicture");

    // The title starts as "Кот " and the clipboard text is "вставка", so a text paste gives "Кот
    // вставка". In the other rows the title must stay "Кот ", trailing space included.
    QTest::newRow("text, focus in the title: text pasted") << false << true << u"Кот вставка"_s << false;
    QTest::newRow("text, focus elsewhere: nothing") << false << false << u"Кот "_s << false;
    QTest::newRow("image, focus in the title: image taken") << true << true << u"Кот "_s << true;
    QTest::newRow("image, focus elsewhere: image taken") << true << false << u"Кот "_s << true;
}

void TestImageEditor::ctrlVTakesImageOrPastesText()
{
    QFETCH(bool, imageOnClipboard);
    QFETCH(bool, focusInTitle);
    QFETCH(QString, expectedTitle);
    QFETCH(bool, expectPicture);

    auto *data = new QMimeData;
    // Text is present in the image rows too, so those rows show that the image wins even when the
    // title could have taken the text.
    data->setText(u"вставка"_s);
    if (imageOnClipboard) {
        data->setData(u"image/png"_s, pngBytes());
    }
    // The clipboard takes ownership of the data, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);

    ImageEditorFixture fixture;
    ImageEditorContent *editor = fixture.open({});
    QVERIFY(editor);
    SnackRecorder snacks(fixture.notices);
    editor->titleField()->setText(u"Кот "_s);
    QWidget *target = editor;
    if (focusInTitle) {
        editor->titleField()->setFocus();
        target = editor->titleField();
    } else {
        editor->setFocus();
    }
    // Focus may arrive late, and the outcome depends on it: pasting before the title has it would
    // test the wrong row.
    QTRY_VERIFY(target->hasFocus());
    pressPaste(target);

    QCOMPARE(editor->titleField()->text(), expectedTitle);
    QCOMPARE(editor->state().pendingImage().has_value(), expectPicture);
    if (expectPicture) {
        QCOMPARE(editor->state().pendingImage()->fileName(), u"image.png"_s);
        // PNG bytes from the clipboard are passed on unchanged, not decoded and encoded again.
        QCOMPARE(editor->state().pendingImage()->bytes(), std::optional<QByteArray>(pngBytes()));
    }
    QVERIFY2(snacks.messages.isEmpty(), qPrintable(snacks.messages.join(u'|')));
}

void TestImageEditor::pasteButtonTellsWhatWentWrong()
{
    ImageEditorFixture fixture;
    ImageEditorContent *editor = fixture.open({});
    QVERIFY(editor);
    SnackRecorder snacks(fixture.notices);
    QCOMPARE(editor->pasteButton()->text(), u"Вставить из буфера"_s);
    QCOMPARE(editor->pasteButton()->toolTip(), u"Вставить из буфера"_s);
    QCOMPARE(editor->pickButton()->toolTip(), u"Выбрать файл"_s);

    QGuiApplication::clipboard()->setText(u"просто текст"_s);
    click(editor->pasteButton());
    QCOMPARE(snacks.messages, QStringList{u"В буфере нет изображения."_s});

    // A source that returns null stands for a clipboard that cannot be reached, which is reported
    // differently from one that holds no image.
    editor->setClipboardSource([]() -> const QMimeData * { return nullptr; });
    click(editor->pasteButton());
    QCOMPARE(snacks.messages.last(), u"Буфер обмена недоступен."_s);
    // Ctrl+V stays silent about the same failure.
    editor->setFocus();
    pressPaste(editor);
    // Two messages so far, one for the text and one for the unreachable clipboard; a third would
    // mean that the shortcut had spoken.
    QCOMPARE(snacks.messages.size(), 2);
    QVERIFY(!editor->state().pendingImage());

    auto *image = new QMimeData;
    // These bytes are no real JPEG. The file name follows from the declared kind, image/jpeg
    // giving image.jpg, and the paste is accepted without a decoding check.
    image->setData(u"image/jpeg"_s, "jpeg bytes");
    QGuiApplication::clipboard()->setMimeData(image);
    editor->setClipboardSource({});
    editor->setClipboardSource([] { return QGuiApplication::clipboard()->mimeData(); });
    click(editor->pasteButton());
    QCOMPARE(snacks.messages.size(), 2);
    QCOMPARE(editor->state().pendingImage()->fileName(), u"image.jpg"_s);
}

void TestImageEditor::clipboardReadingOrder_data()
{
    // What the clipboard offers; the bitmap is what the toolkit converts from the system's own (image data only).
    QTest::addColumn<bool>("fileReference");
    QTest::addColumn<bool>("namedLink");
    QTest::addColumn<QString>("namedKind");
    QTest::addColumn<bool>("systemTiff");
    QTest::addColumn<int>("bitmap"); // 0 none, 1 a picture, 2 an empty image
    // "path:<name>", "bytes:<file name>:<bytes>", "bitmap" or "none"; and whether the system's TIFF was asked for.
    QTest::addColumn<QString>("expected");
    // The system's TIFF is asked for when no file, link or named image bytes were found, and
    // before the toolkit's bitmap is used. Rows with an earlier match therefore expect false.
    QTest::addColumn<bool>("systemAsked");

    QTest::newRow("bitmap only") << false << false << QString() << false << 1 << u"bitmap"_s << true;
    QTest::newRow("file reference before the bitmap")
        << true << false << QString() << false << 1 << u"path:cat.png"_s << false;
    QTest::newRow("named link before the bitmap")
        << false << true << QString() << false << 1 << u"path:HOLIDAY.JPG"_s << false;
    QTest::newRow("PNG bytes before the bitmap")
        << false << false << u"image/png"_s << false << 1 << u"bytes:image.png:image/png"_s << false;
    QTest::newRow("TIFF bytes before the bitmap")
        << false << false << u"image/tiff"_s << false << 1 << u"bytes:image.tiff:image/tiff"_s << false;
    // Both sources are offered and the system's bytes must win over the bitmap.
    QTest::newRow("system TIFF before the bitmap")
        << false << false << QString() << true << 1 << u"bytes:image.tiff:system tiff"_s << true;
    QTest::newRow("system TIFF alone") << false << false << QString() << true << 0 << u"bytes:image.tiff:system tiff"_s
                                       << true;
    QTest::newRow("BMP bytes before the system TIFF")
        << false << false << u"image/bmp"_s << true << 0 << u"bytes:image.bmp:image/bmp"_s << false;
    QTest::newRow("file reference before the system TIFF")
        << true << false << QString() << true << 0 << u"path:cat.png"_s << false;
    QTest::newRow("text that is no link, then the bitmap")
        << false << false << u"text/plain"_s << false << 1 << u"bitmap"_s << true;
    // Image data is present but holds a null picture, so the reader must report nothing instead of
    // an empty bitmap.
    QTest::newRow("an empty bitmap is none") << false << false << QString() << false << 2 << u"none"_s << true;
    QTest::newRow("nothing") << false << false << QString() << false << 0 << u"none"_s << true;
}

void TestImageEditor::clipboardReadingOrder()
{
    QFETCH(bool, fileReference);
    QFETCH(bool, namedLink);
    QFETCH(QString, namedKind);
    QFETCH(bool, systemTiff);
    QFETCH(int, bitmap);
    QFETCH(QString, expected);
    QFETCH(bool, systemAsked);

    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(Qt::darkMagenta);
    // Passed to the reader directly and not put on the clipboard, so it can live on the stack.
    QMimeData data;
    if (fileReference) {
        data.setUrls({QUrl::fromLocalFile(m_png)});
    }
    if (namedLink) {
        // The link travels as plain text in file URL form, not as a URL list, so the reader has to
        // recognise it in the text.
        data.setText(QUrl::fromLocalFile(m_upperJpg).toString());
    }
    if (namedKind == u"text/plain") {
        data.setText(u"просто текст"_s);
    } else if (!namedKind.isEmpty()) {
        // The kind's own name serves as the bytes. For image/png the attachment must hold the text
        // "image/png", which is the last part of the expected value "bytes:image.png:image/png".
        data.setData(namedKind, namedKind.toUtf8());
    }
    if (bitmap != 0) {
        data.setImageData(bitmap == 1 ? picture : QImage());
    }
    bool asked = false;
    // Records that it was called even when it returns no bytes, because a row can expect the
    // question without an answer.
    const ClipboardPictureReader::NativeTiff system = [&asked, systemTiff] {
        asked = true;
        return systemTiff ? QByteArray("system tiff") : QByteArray();
    };

    const ClipboardPicture found = ClipboardPictureReader::read(data, system);

    QCOMPARE(asked, systemAsked);
    if (expected == u"none") {
        QVERIFY(found.isEmpty());
    } else if (expected == u"bitmap") {
        QVERIFY(!found.attachment);
        QCOMPARE(found.bitmap.size(), picture.size());
        QCOMPARE(found.bitmap.pixel(3, 3), picture.pixel(3, 3));
    } else if (expected.startsWith(u"path:")) {
        QVERIFY(found.attachment);
        // Takes what follows the first colon: "path:cat.png" gives "cat.png".
        QCOMPARE(found.attachment->fileName(), expected.section(u':', 1));
        QVERIFY(found.attachment->hasPath());
    } else {
        QVERIFY(found.attachment);
        // Splits the expected value at its colons: "bytes:image.tiff:system tiff" gives the name
        // "image.tiff" as section 1 and the bytes "system tiff" from section 2 on.
        QCOMPARE(found.attachment->fileName(), expected.section(u':', 1, 1));
        QCOMPARE(found.attachment->bytes(), std::optional<QByteArray>(expected.section(u':', 2).toUtf8()));
    }
}

void TestImageEditor::pastedBitmapBecomesPngBytes()
{
    // What Print Screen leaves on a Windows clipboard reaches the toolkit as image data and nothing else.
    QImage screen(1920, 1080, QImage::Format_RGB32);
    screen.fill(Qt::darkGreen);
    // One odd pixel on a plain ground shows that the picture comes through without loss, and
    // neither scaled nor mirrored.
    screen.setPixel(7, 5, qRgb(250, 10, 20));
    auto *data = new QMimeData;
    data->setImageData(screen);
    QGuiApplication::clipboard()->setMimeData(data);

    ImageEditorFixture fixture;
    ImageEditorContent *editor = fixture.open({});
    QVERIFY(editor);
    SnackRecorder snacks(fixture.notices);
    editor->titleField()->setText(u"Снимок"_s);
    editor->titleField()->setFocus();
    QTRY_VERIFY(editor->titleField()->hasFocus());
    pressPaste(editor->titleField());

    // Taken as a picture, so no text is pasted and nothing is said; the bytes follow from the worker.
    QCOMPARE(editor->titleField()->text(), u"Снимок"_s);
    // Encoding runs off the main thread, so the attachment appears some time after the key press
    // and has to be waited for.
    QTRY_VERIFY(editor->state().pendingImage().has_value());
    QVERIFY2(snacks.messages.isEmpty(), qPrintable(snacks.messages.join(u'|')));
    const ImageAttachment &pending = *editor->state().pendingImage();
    QCOMPARE(pending.fileName(), u"image.png"_s);
    QVERIFY(pending.bytes());
    const QImage decoded = QImage::fromData(*pending.bytes(), "PNG");
    QCOMPARE(decoded.size(), screen.size());
    QCOMPARE(decoded.pixel(7, 5), screen.pixel(7, 5));
    QCOMPARE(decoded.pixel(100, 100), screen.pixel(100, 100));
}

void TestImageEditor::pastedBitmapGivesWayToALaterPicture()
{
    QImage screen(1920, 1080, QImage::Format_RGB32);
    screen.fill(Qt::darkGreen);
    auto *data = new QMimeData;
    data->setImageData(screen);
    QGuiApplication::clipboard()->setMimeData(data);

    ImageEditorFixture fixture;
    ImageEditorContent *editor = fixture.open({});
    QVERIFY(editor);
    // True says that the bitmap was taken, although its bytes are not ready yet. No events are
    // processed between this and the next call, so the encoder's answer cannot slip in first.
    QVERIFY(editor->handlePaste(false));
    // Picked while the bitmap is still being encoded.
    editor->handlePickedFile(m_png);
    QCOMPARE(editor->state().pendingImage()->path(), std::optional<QString>(m_png));
    // The encoding finishes and hands its bytes back, and they are refused.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    // The worker's answer still has to pass through this thread's event loop. Without this wait
    // the checks below could succeed before the late bytes had a chance to replace the file.
    QTest::qWait(100);
    QCOMPARE(editor->state().pendingImage()->path(), std::optional<QString>(m_png));
    QVERIFY(!editor->state().pendingImage()->bytes());
}

void TestImageEditor::dropsTakeFilesAndData()
{
    ImageEditorFixture fixture;
    ImageEditorContent *editor = fixture.open({});
    QVERIFY(editor);
    SnackRecorder snacks(fixture.notices);

    QMimeData textFile;
    textFile.setUrls({QUrl::fromLocalFile(m_text)});
    editor->handleDrop(textFile);
    QCOMPARE(snacks.messages, QStringList{u"Не удалось получить изображение."_s});
    QVERIFY(!editor->state().pendingImage());

    QMimeData upperCase;
    // The text file comes first in the list, so the drop must skip it and go on to the picture
    // behind it.
    upperCase.setUrls({QUrl::fromLocalFile(m_text), QUrl::fromLocalFile(m_upperJpg)});
    editor->handleDrop(upperCase);
    QCOMPARE(editor->state().pendingImage()->path(), std::optional<QString>(m_upperJpg));
    QCOMPARE(editor->state().pendingImage()->fileName(), u"HOLIDAY.JPG"_s);

    // A later drop replaces the earlier picture.
    QMimeData withData;
    // The one URL is no picture, so the reader must fall back to the PNG data carried by the same
    // drop.
    withData.setUrls({QUrl::fromLocalFile(m_text)});
    withData.setData(u"image/png"_s, pngBytes());
    editor->handleDrop(withData);
    QCOMPARE(editor->state().pendingImage()->fileName(), u"image.png"_s);
    // Still the single message from the first drop: a file that is passed over says nothing as
    // long as a picture is found.
    QCOMPARE(snacks.messages.size(), 1);
}

void TestImageEditor::dropHoverFollowsTheDrag()
{
    ImageEditorFixture fixture;
    ImageEditorContent *editor = fixture.open({});
    QVERIFY(editor);
    ImageDropArea *area = editor->dropArea();
    const QPoint centre = area->rect().center();

    QMimeData text;
    text.setText(u"no picture here"_s);
    // Events are built by hand and sent straight to the area, as a real drag would need the
    // platform's own loop. Each refers to its QMimeData without owning it, so the data must
    // outlive the event.
    QDragEnterEvent refused(centre, Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &refused);
    QVERIFY(!refused.isAccepted());
    QVERIFY(!area->isDropHover());

    QMimeData image;
    image.setUrls({QUrl::fromLocalFile(m_png)});
    QDragEnterEvent enter(centre, Qt::CopyAction | Qt::MoveAction, &image, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &enter);
    QVERIFY(enter.isAccepted());
    // The drag offers both copy and move. Copy has to be chosen, since move could tell the source
    // to remove its file.
    QCOMPARE(enter.dropAction(), Qt::CopyAction);
    QVERIFY(area->isDropHover());

    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(area, &leave);
    QVERIFY(!area->isDropHover());

    // Starts a second drag with the same event object. It is already marked accepted from the
    // first sending, so here the hover state is what counts.
    QCoreApplication::sendEvent(area, &enter);
    QVERIFY(area->isDropHover());
    QDropEvent drop(QPointF(centre), Qt::CopyAction | Qt::MoveAction, &image, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &drop);
    // A drop is not followed by a leave event, so the drop itself must end the hover.
    QVERIFY(!area->isDropHover());
    QCOMPARE(editor->state().pendingImage()->path(), std::optional<QString>(m_png));
}

void TestImageEditor::previewFollowsThePicture()
{
    ImageEditorFixture fixture;
    ImageEditorRequest request;
    // This file is never created, so the card points at a picture that cannot be loaded.
    request.image = storedCard(m_dir.filePath(u"gone.png"_s));
    ImageEditorContent *editor = fixture.open(request);
    QVERIFY(editor);
    // Waits for loading to end, so that the kind checked next is the final one and not that of a
    // load in progress.
    QTRY_VERIFY(!editor->isLoadingPreview());
    // A stored picture that does not load shows the hint, and saving is still allowed.
    QCOMPARE(editor->dropArea()->preview().kind, EditorPreview::Kind::missing);
    QVERIFY(editor->state().hasImage());

    // Set on the state directly, not through the dialog's handlers: the preview has to follow the
    // state however it changes. A small picture keeps its own size.
    editor->state().setPendingImage(ImageAttachment::fromBytes(pngBytes(QSize(64, 48)), u"image.png"_s));
    QTRY_COMPARE(editor->dropArea()->preview().kind, EditorPreview::Kind::picture);
    QCOMPARE(editor->dropArea()->preview().image.size(), QSize(64, 48));

    // Bytes that cannot be decoded leave the preview blank, whereas an unreadable file, in the
    // next step, gives the missing hint.
    editor->state().setPendingImage(ImageAttachment::fromBytes("not a picture", u"image.png"_s));
    QTRY_COMPARE(editor->dropArea()->preview().kind, EditorPreview::Kind::blank);

    editor->state().setPendingImage(ImageAttachment::fromPath(m_text));
    QTRY_COMPARE(editor->dropArea()->preview().kind, EditorPreview::Kind::missing);

    // A huge picture is decoded no larger than the preview needs.
    editor->state().setPendingImage(ImageAttachment::fromBytes(pngBytes(QSize(4000, 1000)), u"image.png"_s));
    QTRY_COMPARE(editor->dropArea()->preview().kind, EditorPreview::Kind::picture);
    // The longer side is brought down to 1400 and the shape is kept: 4000 by 1000 scaled by 0.35
    // gives 1400 by 350.
    QCOMPARE(editor->dropArea()->preview().image.size(), QSize(1400, 350));
}

void TestImageEditor::pickingAFileOpensAnImageDialogAndTakesThePath()
{
    ImageEditorFixture fixture;
    ImageEditorContent *editor = fixture.open({});
    QVERIFY(editor);
    click(editor->pickButton());
    QFileDialog *dialog = nullptr;
    // The assignment sits inside the retried condition, so the search is repeated until the dialog
    // turns up under the window.
    QTRY_VERIFY((dialog = fixture.window.findChild<QFileDialog *>(u"imageFileDialog"_s)) != nullptr);
    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
    QVERIFY(dialog->nameFilters().join(u' ').contains(u"*.png"_s));
    QVERIFY(dialog->nameFilters().join(u' ').contains(u"*.tiff"_s));
    // The editor is not blocked while the file dialog is open.
    QVERIFY(!editor->state().pendingImage());
    dialog->reject();

    // The picked file's extension is not tested; an empty answer changes nothing.
    editor->handlePickedFile(QString());
    QVERIFY(!editor->state().pendingImage());
    editor->handlePickedFile(m_text);
    QCOMPARE(editor->state().pendingImage()->path(), std::optional<QString>(m_text));
}

void TestImageEditor::tagsToggleAndCreatedTagsJoinSelected()
{
    ImageEditorFixture fixture;
    ImageEditorRequest request;
    // Given in reverse: chips are ordered by name, so "Архив" must come before "Пейзаж".
    request.filters = {makeFilter(u"b"_s, u"Пейзаж"_s), makeFilter(u"a"_s, u"Архив"_s)};
    int calls = 0;
    // Captures of a coroutine lambda live in the lambda object, not in the coroutine's frame, so
    // the callback must outlive the task it returned.
    request.onCreateFilter = [&calls]() -> QCoro::Task<std::optional<ImageFilter>> {
        ++calls;
        co_return makeFilter(u"n"_s, u"Море"_s, 0xFF10B981);
    };
    ImageEditorContent *editor = fixture.open(request);
    QVERIFY(editor);
    LabelChipsPanel *tags = editor->tagsPanel();
    QCOMPARE(tags->chips().size(), 2);
    QCOMPARE(tags->chips().at(0)->text(), u"Архив"_s);

    // Selects b, then a, then drops b and takes it again. The selection keeps the order of
    // choosing, so b moves behind a and the result is a, b.
    click(tags->chip(u"b"_s));
    click(tags->chip(u"a"_s));
    click(tags->chip(u"b"_s));
    click(tags->chip(u"b"_s));
    QCOMPARE(editor->state().selectedFilterIds(), (QStringList{u"a"_s, u"b"_s}));
    QVERIFY(tags->chip(u"a"_s)->isChecked());

    click(tags->addButton());
    QTRY_COMPARE(tags->chips().size(), 3);
    QCOMPARE(calls, 1);
    // The new chip is placed by name, between "Архив" and "Пейзаж", while its id is appended last
    // to the selection: a, b, n.
    QCOMPARE(tags->chips().at(1)->text(), u"Море"_s);
    QVERIFY(tags->chip(u"n"_s)->isChecked());

    editor->titleField()->setText(u"Берег"_s);
    editor->handlePickedFile(m_png);
    click(editor->saveButton());
    QTRY_VERIFY(fixture.closed);
    QCOMPARE(fixture.result->filterIds, (QStringList{u"a"_s, u"b"_s, u"n"_s}));
}

void TestImageEditor::lateAnswersAfterClosingChangeNothing()
{
    ImageEditorFixture fixture;
    ImageEditorRequest request;
    bool answered = false;
    request.onCreateFilter = [&answered]() -> QCoro::Task<std::optional<ImageFilter>> {
        QCoro::Task<> waiting = QCoro::sleepFor(std::chrono::milliseconds(150));
        co_await std::move(waiting);
        answered = true;
        co_return makeFilter(u"late"_s, u"Поздний"_s);
    };
    ImageEditorContent *editor = fixture.open(request);
    QVERIFY(editor);
    // The dialog may be destroyed while the answer is still under way. The guarded pointer then
    // turns null, and the check on its state below is passed over.
    const QPointer<ImageEditorContent> guard(editor);
    click(editor->tagsPanel()->addButton());
    click(editor->cancelButton());
    // The dialog stops counting as open at the click itself, while the fixture reports closing
    // later. The calls that follow fall in between.
    QVERIFY(!editor->isOpen());
    // The closing dialog ignores a picked file and the tag that arrives after it.
    editor->handlePickedFile(m_png);
    QVERIFY(!editor->state().pendingImage());
    // Waits for the coroutine to reach its end. This also keeps the local flag it writes to alive
    // until it has been written.
    QTRY_VERIFY(answered);
    if (guard != nullptr) {
        QVERIFY(guard->state().filters().isEmpty());
    }
    QTRY_VERIFY(fixture.closed);
    QVERIFY(!fixture.result);
}

void TestImageEditor::followsTheWindowWhileOpen()
{
    ImageEditorFixture fixture(QSize(1400, 1000));
    ImageEditorContent *editor = fixture.open({});
    QVERIFY(editor);
    // Sizes are compared after resizing has ended, as the width and height in between are not the
    // final ones.
    QTRY_VERIFY(editor->isVisible() && !editor->isResizing());
    QVERIFY(!editor->isStacked());
    QCOMPARE(editor->width(), ImageEditorLayout::maximumDialogWidth);

    fixture.window.resize(760, 560);
    QTRY_VERIFY(editor->isStacked() && !editor->isResizing());
    QVERIFY(editor->isShort());
    // The narrow window sets the width here: the inset is taken off once on the left and once on
    // the right.
    QCOMPARE(editor->width(), 760 - 2 * BlurDialog::horizontalInset);
    QCOMPARE(editor->height(), ImageEditorLayout::maximumDialogHeight(560));

    // Growing back must undo the stacked layout, so the change is tested in both directions on one
    // open dialog.
    fixture.window.resize(1400, 1000);
    QTRY_VERIFY(!editor->isStacked() && !editor->isResizing());
    QCOMPARE(editor->height(), ImageEditorLayout::maximumDialogHeight(1000));
}

void TestImageEditor::columnsFollowTheWindow_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("stacked");
    QTest::addColumn<bool>("isShort");

    // The two flags are independent: width decides stacking and height decides shortness, and the
    // four rows cover each combination.
    QTest::newRow("wide and tall: side by side") << QSize(1400, 1000) << false << false;
    QTest::newRow("narrow: stacked") << QSize(760, 900) << true << false;
    QTest::newRow("narrow and low: stacked and short") << QSize(760, 560) << true << true;
    QTest::newRow("wide and low: side by side, short") << QSize(1200, 560) << false << true;
}

void TestImageEditor::columnsFollowTheWindow()
{
    QFETCH(QSize, window);
    QFETCH(bool, stacked);
    QFETCH(bool, isShort);

    ImageEditorFixture fixture(window);
    ImageEditorContent *editor = fixture.open({});
    QVERIFY(editor);
    QTRY_VERIFY(editor->isVisible() && !editor->isResizing());
    QVERIFY(editor->width() <= ImageEditorLayout::maximumDialogWidth);
    QVERIFY(editor->height() <= ImageEditorLayout::maximumDialogHeight(window.height()));
    QCOMPARE(editor->isStacked(), stacked);
    QCOMPARE(editor->isShort(), isShort);

    const int bodyHeight = editor->body()->height();
    const std::optional<int> dropHeight = ImageEditorLayout::dropAreaHeight(bodyHeight, stacked);
    // A fixed drop height exists when the columns are stacked or the dialog is short. In the wide
    // and tall row there is none and the area takes what room is left.
    QCOMPARE(dropHeight.has_value(), stacked || isShort);
    QTRY_VERIFY(editor->dropArea()->height() > 0);
    // The two columns are reached through the parents of known widgets, so moving the drop area or
    // the title field into another container changes what is measured below.
    QWidget *picture = editor->dropArea()->parentWidget();
    QWidget *fields = editor->titleField()->parentWidget();
    if (dropHeight) {
        QCOMPARE(editor->dropArea()->height(), *dropHeight);
    } else {
        // The drop area fills its column above the two buttons.
        QVERIFY(editor->dropArea()->height() > bodyHeight - 80);
    }
    if (stacked) {
        QVERIFY(fields->y() >= picture->geometry().bottom());
    } else {
        QCOMPARE(fields->y(), picture->y());
        // The picture column and the fields share the width as 6 to 5, for example 600 and 500, a
        // ratio of 1.2. The tolerance of 0.03 absorbs rounding to whole pixels.
        const double ratio = double(picture->width()) / fields->width();
        QVERIFY2(qAbs(ratio - 6.0 / 5.0) < 0.03, qPrintable(QString::number(ratio)));
        QCOMPARE(editor->pickButton()->width(), editor->pasteButton()->width());
    }
}

// Creates the application object that widgets need and runs the slots. The moc file is included
// after it because a Q_OBJECT class declared in a .cpp file needs its generated code in the same
// unit.
QTEST_MAIN(TestImageEditor)
#include "tst_image_editor.moc"
