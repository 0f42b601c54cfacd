#pragma once

#include <QImage>

#include <vector>

namespace quorvel::ui {

// A separable Gaussian blur on premultiplied ARGB images; pixels beyond the edges repeat the edge.
class GaussianBlur
{
public:
    GaussianBlur() = delete;

    // Below this sigma the blur would not change a pixel; the image is returned as it is.
    static constexpr qreal minimumSigma = 0.2;

    // `sigma` is in the image's own (device) pixels.
    [[nodiscard]] static QImage blurred(const QImage &source, qreal sigma);

    // Averages factor x factor blocks (fewer at the right and bottom edges): a cheap downscale
    // before blurring, and itself a mild blur. `factor` is at most 16.
    [[nodiscard]] static QImage shrink(const QImage &source, int factor);

    // Integer weights of the kernel, 2 * ceil(3 sigma) + 1 of them, summing to 256.
    [[nodiscard]] static std::vector<quint32> kernel(qreal sigma);
};

} // namespace quorvel::ui
