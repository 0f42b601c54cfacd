#include "ui/shell/AppIcon.h"

#include <QImageReader>
#include <QPixmap>
#include <array>

// Outside any namespace: the resource initialiser is a global function.
static void initIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace quorvel::ui {

namespace {

QList<QImage> decodeApplicationIcon()
{
    initIconResources();
    static constexpr std::array sizes{16, 32, 48, 64, 128, 256};
    QList<QImage> pictures;
    for (const int size : sizes) {
        // Named as PNG and not guessed: guessing asks every image plugin, which loads them all at start-up.
        QImageReader reader(QStringLiteral(":/icons/quorvel-%1.png").arg(size), QByteArrayLiteral("png"));
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull()) {
            pictures.append(image);
        }
    }
    return pictures;
}

} // namespace

QIcon applicationIcon()
{
    // The window and the tray show the same pictures; they are decoded once. Images rather than pixmaps are kept,
    // since a static pixmap would outlive the application object.
    static const QList<QImage> pictures = decodeApplicationIcon();
    QIcon icon;
    for (const QImage &picture : pictures) {
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

} // namespace quorvel::ui
