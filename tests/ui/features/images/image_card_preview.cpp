// Renders the large image preview (a photograph and a missing file) and the delete question over the application
// window, in both themes, to PNG files in the folder given as the first argument. Not a test: look at the pictures.
#include "../../ShellFixture.h"
#include "../../preview/PreviewProgram.h"
#include "core/settings/SettingsKeys.h"
#include "core/storage/RecordStore.h"
#include "ui/dialogs/BlurDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/features/images/presentation/card/ImagePreviewDialog.h"
#include "ui/shell/QuorvelApp.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

using namespace quorvel;
using namespace quorvel::ui;

namespace {

// A landscape "photograph": a sky gradient, a sun and hills.
QString writePhoto(const QTemporaryDir &dir)
{
    // At 3000 × 2000 the picture is larger than the 1100 × 760 window in both directions, so the
    // preview has to scale it down.
    QImage image(3000, 2000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 2000);
    sky.setColorAt(0, QColor(0x3b, 0x82, 0xf6));
    sky.setColorAt(1, QColor(0xfd, 0xe6, 0x8a));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(0xfb, 0xbf, 0x24));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(2200, 600), 260, 260);
    painter.setBrush(QColor(0x16, 0xa3, 0x4a));
    // The centre lies at y = 2300, below the bottom edge at 2000. With a vertical radius of 800
    // the top reaches y = 1500, so only the upper cap shows, as a hill.
    painter.drawEllipse(QPointF(800, 2300), 1400, 800);
    painter.setBrush(QColor(0x15, 0x80, 0x3d));
    painter.drawEllipse(QPointF(2500, 2400), 1300, 800);
    // Painting is finished before the image is read for saving.
    painter.end();
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    image.save(path, "JPEG", 90);
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    test::PreviewProgram program(argc, argv);
    QTemporaryDir files;
    const QString photo = writePhoto(files);
    for (const char *theme : {"light", "dark"}) {
        test::ShellFixture fixture;
        RecordStore &settings = *fixture.services->settings();
        // The theme is stored before the window is constructed, so the setting is already in place
        // when the window starts up.
        settings.put(settings::themeModeKey(), RecordValue::fromString(QString::fromLatin1(theme)));
        QuorvelApp app(*fixture.services);
        app.resize(1100, 760);
        app.show();
        test::settle(500);
        // The theme name in the suffix keeps the second round from overwriting the pictures of the
        // first.
        const QString suffix = QStringLiteral("_") + QString::fromLatin1(theme);

        // The task is held and not awaited, so the code goes on to take the picture while the
        // preview is still open. Dialogs are closed after each picture to keep them out of the
        // next one.
        auto preview = showImagePreview(app.pageHost(), photo);
        program.save(app, QStringLiteral("image_preview") + suffix, 500);
        test::closeDialogs(app.pageHost());

        // Nothing creates gone.png in the fresh temporary folder, so this path leads to no file.
        auto missing = showImagePreview(app.pageHost(), files.filePath(QStringLiteral("gone.png")));
        program.save(app, QStringLiteral("image_preview_missing") + suffix, 500);
        test::closeDialogs(app.pageHost());

        ConfirmRequest request;
        request.name = QStringLiteral("deleteImage");
        request.title = QStringLiteral("Удалить изображение?");
        request.text = QStringLiteral("Карточка и файл будут удалены.");
        request.confirmText = QStringLiteral("Удалить");
        auto question = ConfirmDialog::ask(app.pageHost(), request);
        program.save(app, QStringLiteral("confirm_delete_image") + suffix, 500);
        test::closeDialogs(app.pageHost());
    }
    return program.exitCode();
}
