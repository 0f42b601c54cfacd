#include "ui/effects/WidgetSnapshot.h"

#include <QPainter>
#include <QWidget>

namespace quorvel::ui {

QImage WidgetSnapshot::render(QWidget *host, const QWidget *stopAt, const ChildFilter &skip)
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
        if (child == nullptr || child->isWindow() || !child->isVisible() || (skip && skip(child))) {
            continue;
        }
        // A masked widget renders only its mask, placed with the mask's corner at the offset.
        QRegion region(child->rect());
        if (!child->mask().isEmpty()) {
            region &= child->mask();
        }
        if (region.isEmpty()) {
            continue;
        }
        child->render(&painter, child->pos() + region.boundingRect().topLeft(), region, QWidget::DrawChildren);
    }
    return image;
}

} // namespace quorvel::ui
