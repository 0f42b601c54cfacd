// Opens the image editor new and with a picture, wide and narrow, in both themes, and the change
// log; saves each picture as a PNG into the folder given as the first argument. Not a test: look
// at the pictures. Runs on the offscreen platform.
#include "../../preview/PreviewProgram.h"
#include "ImageEditorFixture.h"
#include "core/features/images/editor/ImageEditorState.h"
#include "ui/features/images/presentation/editor/ImageDropArea.h"
#include "ui/features/settings/changelog/ChangelogDialog.h"

#include <QDragEnterEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMimeData>
#include <QPainter>

using namespace quorvel;
using namespace quorvel::ui;

namespace {

// Builds what the editor is opened with. An empty path leaves the image unset, which gives the
// editor for a new picture; any other path gives the editor for an existing card.
ImageEditorRequest request(const QString &picture)
{
    ImageEditorRequest r;
    r.filters = {test::makeFilter(QStringLiteral("1"), QStringLiteral("Природа"), 0xFF10B981),
                 test::makeFilter(QStringLiteral("2"), QStringLiteral("Работа"), 0xFF3B82F6),
                 test::makeFilter(QStringLiteral("3"), QStringLiteral("Мемы"), 0xFFF59E0B),
                 test::makeFilter(QStringLiteral("4"), QStringLiteral("Скриншоты"), 0xFF64748B),
                 test::makeFilter(QStringLiteral("5"), QStringLiteral("Семья"), 0xFF8B5CF6)};
    // Completes at once without a filter, so asking for a new one from these windows adds nothing.
    r.onCreateFilter = []() -> QCoro::Task<std::optional<ImageFilter>> { co_return std::nullopt; };
    if (!picture.isEmpty()) {
        const QDateTime created(QDate(2025, 3, 1), QTime(10, 0));
        // The ids "1" and "5" must match entries in the filter list above, since the card refers
        // to its filters by id.
        r.image = ImageCard(QStringLiteral("c"), QStringLiteral("Закат над морем"), std::nullopt, picture,
                            {QStringLiteral("1"), QStringLiteral("5")}, created, created);
    }
    return r;
}

QString makePicture(const QDir &dir)
{
    QImage image(960, 640, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 640);
    sky.setColorAt(0, QColor(0xFF, 0x8A, 0x5B));
    sky.setColorAt(0.6, QColor(0xFF, 0xC8, 0x7A));
    // The stops at 0.6 and 0.61 are only about 6 pixels apart on a height of 640 (384 to 390),
    // which turns the gradient into a sharp horizon.
    sky.setColorAt(0.61, QColor(0x2B, 0x59, 0x8C));
    sky.setColorAt(1, QColor(0x14, 0x2F, 0x4F));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(0xFF, 0xE2, 0x9A));
    painter.setPen(Qt::NoPen);
    // Centred on y = 384, the line where the sky ends, so the sun is half above the horizon and
    // half over the water.
    painter.drawEllipse(QPoint(480, 384), 90, 90);
    painter.end();
    const QString path = dir.filePath(QStringLiteral("sunset.png"));
    image.save(path);
    return path;
}

// Waits inside a coroutine for the change log to close. The caller ignores the returned task and
// carries on, so it can save the picture while the dialog is open.
QCoro::Task<> openChangelog(QWidget *host)
{
    QCoro::Task<void> dialog = showChangelogDialog(host);
    co_await std::move(dialog);
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt reads this variable when the application object is constructed, so it has to be set
    // before that.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    test::PreviewProgram program(argc, argv);
    // The source picture is written to the output folder too, so sunset.png appears beside the
    // saved screenshots.
    const QString picture = makePicture(program.folder());
    struct Shot
    {
        const char *name;
        QSize window;
        bool edit;
        ThemeMode mode;
    };
    const Shot shots[] = {
        {"image-editor-new-wide-light", QSize(1280, 860), false, ThemeMode::light},
        {"image-editor-edit-wide-dark", QSize(1280, 860), true, ThemeMode::dark},
        {"image-editor-edit-narrow-light", QSize(700, 760), true, ThemeMode::light},
        {"image-editor-new-narrow-short-dark", QSize(700, 480), false, ThemeMode::dark},
        {"image-editor-edit-wide-short-light", QSize(1100, 520), true, ThemeMode::light},
    };
    for (const Shot &shot : shots) {
        // Each shot gets its own window and editor, so no size, theme or open dialog carries over
        // from the shot before.
        test::ImageEditorFixture fixture(shot.window, shot.mode);
        ImageEditorContent *editor = fixture.open(request(shot.edit ? picture : QString()));
        // Without an editor there is nothing to show, so the run stops with a failing exit code
        // and the remaining pictures are not made.
        if (editor == nullptr) {
            return 1;
        }
        program.save(fixture.window, QString::fromLatin1(shot.name), 600);
    }
    {
        // A drag with an image file over the drop area.
        test::ImageEditorFixture fixture(QSize(1280, 860));
        ImageEditorContent *editor = fixture.open(request(QString()));
        if (editor == nullptr) {
            return 1;
        }
        test::settle(600);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(picture)});
        // The position is in the drop area's own coordinates, because the event goes straight to
        // that widget. The event only points to the mime data, which must therefore stay alive
        // until it has been handled.
        QDragEnterEvent enter(editor->dropArea()->rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        // sendEvent returns after the handler has run, so the drag has already been delivered when
        // the picture is taken. No drop or leave event follows.
        QCoreApplication::sendEvent(editor->dropArea(), &enter);
        program.save(fixture.window, QStringLiteral("image-editor-drop-hover"), 100);
    }
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        test::ImageEditorFixture fixture(QSize(1100, 780), mode);
        // The coroutine goes on without its task being kept; the window it uses as host lives
        // until the end of this round.
        openChangelog(&fixture.window);
        program.save(fixture.window,
                     mode == ThemeMode::dark ? QStringLiteral("changelog-dark") : QStringLiteral("changelog-light"),
                     900);
    }
    return program.exitCode();
}
