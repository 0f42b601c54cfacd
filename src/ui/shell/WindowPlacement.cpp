/*
 * Converts a window placement to and from its stored list of five integers, and fits it to the
 * screens present now. fromValue() rejects implausible numbers before they are narrowed to int, so
 * the rectangle arithmetic in placeOn() cannot overflow on stored input. placeOn() keeps the
 * remembered position only if screenHoldingCaption() finds a screen showing enough of the caption;
 * otherwise it centres the window on the fallback screen.
 */
#include "ui/shell/WindowPlacement.h"

#include "core/storage/RecordValue.h"

#include <algorithm>

namespace quorvel::ui {

namespace {

// Far beyond any desktop, yet far from overflowing the sums of QRect.
constexpr qint64 kCoordinateLimit = 1'000'000;

bool isSensibleCoordinate(qint64 value)
{
    return value > -kCoordinateLimit && value < kCoordinateLimit;
}

// The screen holding the largest reachable part of the caption, if any holds enough of it.
std::optional<QRect> screenHoldingCaption(const QRect &frame, const QList<QRect> &screens)
{
    const QRect caption(frame.topLeft(), QSize(frame.width(), WindowPlacement::captionHeight));
    // A window narrower than the required strip must show its whole width: one 80 wide needs 80,
    // not 100.
    const int neededWidth = std::min(WindowPlacement::reachableCaption.width(), frame.width());
    std::optional<QRect> best;
    qint64 bestArea = 0;
    for (const QRect &screen : screens) {
        const QRect visible = caption.intersected(screen);
        // With a screen starting at x = 0, a 1200 wide frame at x = -1100 shows 100 pixels and
        // counts; at x = -1101 it shows 99 and does not.
        if (visible.width() < neededWidth || visible.height() < WindowPlacement::reachableCaption.height())
            continue;
        const qint64 area = static_cast<qint64>(visible.width()) * visible.height();
        // Strictly greater, so the earlier screen in the list wins a tie.
        if (area > bestArea) {
            bestArea = area;
            best = screen;
        }
    }
    return best;
}

} // namespace

std::optional<WindowPlacement> WindowPlacement::fromValue(const RecordValue &value)
{
    if (value.type() != RecordValue::Type::integerList)
        return std::nullopt;
    const QList<qint64> &numbers = value.toIntList();
    if (numbers.size() != 5)
        return std::nullopt;
    const qint64 x = numbers[0];
    const qint64 y = numbers[1];
    const qint64 width = numbers[2];
    const qint64 height = numbers[3];
    const qint64 maximized = numbers[4];
    // The checks run on the 64-bit values, because the casts below are lossless only within these
    // limits.
    if (!isSensibleCoordinate(x) || !isSensibleCoordinate(y) || width <= 0 || height <= 0 ||
        width >= kCoordinateLimit || height >= kCoordinateLimit || (maximized != 0 && maximized != 1)) {
        return std::nullopt;
    }
    return WindowPlacement{
        QRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height)),
        maximized == 1};
}

RecordValue WindowPlacement::toValue() const
{
    return RecordValue::fromIntList(
        {normalGeometry.x(), normalGeometry.y(), normalGeometry.width(), normalGeometry.height(), maximized ? 1 : 0});
}

QRect WindowPlacement::placeOn(const QList<QRect> &screens, const QRect &fallbackScreen, QSize minimum) const
{
    if (const auto screen = screenHoldingCaption(normalGeometry, screens)) {
        // The minimum is applied last and so wins over the screen size. A 1200x800 window on a
        // 1000x700 screen with a 400x300 minimum becomes 1000x700, with its top left corner
        // unchanged.
        return QRect(normalGeometry.topLeft(), normalGeometry.size().boundedTo(screen->size()).expandedTo(minimum));
    }
    QRect centred(QPoint(), normalGeometry.size().boundedTo(fallbackScreen.size()).expandedTo(minimum));
    centred.moveCenter(fallbackScreen.center());
    return centred;
}

} // namespace quorvel::ui
