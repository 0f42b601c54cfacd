#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <optional>

namespace quorvel {
class RecordValue;
}

namespace quorvel::ui {

// Where the window stood: its frame when neither maximised nor minimised, and whether it was
// maximised. Stored as a list of five integers: x, y, width, height, maximised (0 or 1).
struct WindowPlacement
{
    // The strip at the top of the window that must stay reachable to drag it: the title bar.
    static constexpr int captionHeight = 36;
    // How much of that strip has to lie on one screen for a remembered place to count.
    static constexpr QSize reachableCaption{100, 18};

    QRect normalGeometry;
    bool maximized = false;

    // Anything but five integers with a positive size of sensible magnitude is no placement.
    [[nodiscard]] static std::optional<WindowPlacement> fromValue(const RecordValue &value);
    [[nodiscard]] RecordValue toValue() const;

    // The frame to use on the screens there are now (their available areas, in desktop
    // coordinates): the remembered place when enough of its caption lies on one screen, else the
    // remembered size centred on `fallbackScreen`. Either way the size is bounded to the screen it
    // ends up on and never below `minimum`.
    [[nodiscard]] QRect placeOn(const QList<QRect> &screens, const QRect &fallbackScreen, QSize minimum) const;

    friend bool operator==(const WindowPlacement &, const WindowPlacement &) = default;
};

} // namespace quorvel::ui
