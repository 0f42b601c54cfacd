#include "ui/shell/AppIcon.h"

#include <array>

// Outside any namespace: the resource initialiser is a global function.
static void initIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace quorvel::ui {

QIcon applicationIcon()
{
    initIconResources();
    static constexpr std::array sizes{16, 32, 48, 64, 128, 256};
    QIcon icon;
    for (const int size : sizes) {
        icon.addFile(QStringLiteral(":/icons/quorvel-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace quorvel::ui
