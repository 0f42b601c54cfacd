#include "ui/effects/WidgetSnapshot.h"

#include <QPainter>
#include <QWidget>

namespace quorvel::ui {

QImage WidgetSnapshot::render(QWidget *host, const QWidget *stopAt)
{
    const qreal dpr = host->devicePixelRatioF();
    QImage image(host->size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    // A host that is not a window may be transparent; the window colour stands in for whatever
    // its ancestors paint behind it.
    image.fill(host->palette().color(QPalette::Window));
    QPainter painter(&image);
    host->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    for (QObject *object : host->children()) {
        if (object == stopAt) {
            break;
        }
        auto *child = qobject_cast<QWidget *>(object);
        if (child == nullptr || child->isWindow() || !child->isVisible()) {
            continue;
        }
        child->render(&painter, child->pos(), QRegion(), QWidget::DrawChildren);
    }
    return image;
}

} // namespace quorvel::ui
