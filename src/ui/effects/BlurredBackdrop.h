#pragma once

#include <QImage>
#include <QRectF>

#include <vector>

class QPainter;

namespace quorvel::ui {

// A frozen picture of a window that can be drawn blurred at any sigma up to maxSigma, cheaply
// enough for every frame of an animation. The expensive work happens once: the picture is
// shrunk by `downscale` and blurred at a few fixed sigmas; a frame blends the two levels that
// bracket the requested sigma at the reduced size and lets one smooth upscale do the rest.
class BlurredBackdrop
{
public:
    static constexpr qreal maxSigma = 10.0;
    // Logical pixels of the picture per pixel of the blurred levels.
    static constexpr int downscale = 4;

    BlurredBackdrop() = default;
    explicit BlurredBackdrop(const QImage &snapshot);

    [[nodiscard]] bool isNull() const { return m_sharp.isNull(); }
    [[nodiscard]] const QImage &sharp() const { return m_sharp; }

    // Draws the picture into `target` blurred by `sigma` logical pixels (clamped to 0..maxSigma).
    void paint(QPainter &painter, const QRectF &target, qreal sigma) const;

private:
    struct Level
    {
        qreal sigma = 0;
        QImage image;
    };

    [[nodiscard]] const QImage &blendedLevels(const Level &lower, const Level &upper, qreal sigma) const;

    QImage m_sharp;
    // Ascending sigma, all of the same reduced size.
    std::vector<Level> m_levels;
    // Scratch for the blend of two levels; drawing reuses it frame after frame.
    mutable QImage m_blend;
};

} // namespace quorvel::ui
