#include "ui/theme/BundledFonts.h"

#include "core/logging/AppLogger.h"

#include <QFontDatabase>
#include <QResource>

// The resources live in a static library, so their registration has to be pulled in by hand.
static void initFontResources()
{
    Q_INIT_RESOURCE(fonts);
}

namespace quorvel::ui {

namespace {

// The fonts are stored uncompressed, so the font database can read them where the program is mapped instead of
// from a copy of 1.6 MB made at every start.
int addResourceFont(const QString &path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        return QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size()));
    }
    return QFontDatabase::addApplicationFont(path);
}

} // namespace

QStringList loadBundledFonts()
{
    static QStringList registered;
    if (!registered.isEmpty()) {
        return registered;
    }
    initFontResources();
    const char *const files[] = {":/fonts/Roboto-Regular.ttf", ":/fonts/Roboto-Italic.ttf", ":/fonts/Roboto-Medium.ttf",
                                 ":/fonts/Roboto-Bold.ttf", ":/fonts/MaterialIcons-Regular.ttf"};
    for (const char *file : files) {
        const int id = addResourceFont(QString::fromLatin1(file));
        if (id < 0) {
            // The toolkit's default font takes over; the program still works.
            AppLogger::warn(LogChannel::ui, QStringLiteral("bundled font could not be loaded: ") + QLatin1String(file));
            continue;
        }
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            if (!registered.contains(family)) {
                registered.append(family);
            }
        }
    }
    return registered;
}

} // namespace quorvel::ui
