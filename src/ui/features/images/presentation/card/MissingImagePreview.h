#pragma once

#include <QRectF>

class QPainter;

namespace quorvel::ui {

struct AppTheme;

// What stands in for a picture that has no file or cannot be decoded: a tinted box with a broken-picture icon and
// "Изображение не найдено". Painted by the cards and the large preview alike.
class MissingImagePreview
{
public:
    static QString text();
    static void paint(QPainter &painter, const QRectF &box, const AppTheme &theme, qreal cornerRadius = 0);
};

} // namespace quorvel::ui
