#include "ui/theme/BundledFonts.h"

#include "core/logging/AppLogger.h"

#include <QFontDatabase>

// The resources live in a static library, so their registration has to be pulled in by hand.
static void initFontResources()
{
    Q_INIT_RESOURCE(fonts);
}

namespace quorvel::ui {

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
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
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
