/*
 * Blurs and shrinks images with integer arithmetic on whole pixels. Both operations convert to
 * premultiplied ARGB, spread each pixel into four 16-bit lanes, add up in those lanes and gather
 * the result back into 32 bits. The blur takes its weights from kernel and runs a horizontal pass
 * into an intermediate image, then a vertical pass over that. The lanes have no overflow check, so
 * the limits on the weight sum and the shrink factor are what keep channels apart.
 */
#include "ui/effects/GaussianBlur.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quorvel::ui {

namespace {

// All four 8-bit channels travel in one 64-bit word, 16 bits apart, so that one multiply weights
// a whole pixel. With weights summing to 256 a channel's sum stays below 65536 and never carries
// into its neighbour.
constexpr int weightBits = 8;
constexpr quint64 weightSum = quint64(1) << weightBits;
constexpr quint64 laneMask = 0x00FF00FF00FF00FFull;
// Half of the weight sum in each lane, so that the later shift rounds to nearest instead of down.
// The largest lane is then 255 * 256 + 128 = 65408, which still fits 16 bits.
constexpr quint64 roundingBias = 0x0080008000800080ull;

// Moves the bytes apart in two steps: 0xAABBCCDD becomes 0x0000AABB0000CCDD, then
// 0x00AA00BB00CC00DD.
inline quint64 spread(quint32 p)
{
    quint64 x = p;
    x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
    return (x | (x << 8)) & laneMask;
}

// The reverse of spread; the upper byte of each lane must already be zero, or it would mix into
// another channel.
inline quint32 gather(quint64 x)
{
    x = (x | (x >> 8)) & 0x0000FFFF0000FFFFull;
    return quint32((x | (x >> 16)) & 0xFFFFFFFFull);
}

// The weighted sum divided by the weight sum, rounded, back in 8-bit lanes.
inline quint32 normalised(quint64 accumulated)
{
    return gather((accumulated >> weightBits) & laneMask);
}

} // namespace

// Sigma must be above zero because the exponent divides by its square. For sigma 0.5 the radius is
// 2 and the rounded weights are 0, 27, 201, 27, 0; they sum to 255, so the centre becomes 202.
std::vector<quint32> GaussianBlur::kernel(qreal sigma)
{
    const int radius = std::max(1, int(std::ceil(3 * sigma)));
    std::vector<double> exact(std::size_t(2 * radius + 1));
    for (int i = -radius; i <= radius; ++i) {
        exact[std::size_t(i + radius)] = std::exp(-(i * i) / (2 * sigma * sigma));
    }
    const double total = std::accumulate(exact.begin(), exact.end(), 0.0);
    std::vector<quint32> weights(exact.size());
    std::transform(exact.begin(), exact.end(), weights.begin(),
                   [total](double w) { return quint32(std::lround(w / total * double(weightSum))); });
    // Rounding leaves the sum a little off; the centre absorbs the difference so that flat areas
    // keep their exact colour.
    const auto sum = std::accumulate(weights.begin(), weights.end(), quint64(0));
    // If the sum exceeds 256 the unsigned difference wraps, and adding it wraps back, which lowers
    // the centre weight by the excess.
    weights[std::size_t(radius)] += quint32(weightSum - sum);
    return weights;
}

QImage GaussianBlur::shrink(const QImage &source, int factor)
{
    // Premultiplied channels make transparent pixels count for nothing, so their hidden colour
    // cannot bleed into the average.
    const QImage src = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // 16 x 16 pixels of 255 still fit a 16-bit lane.
    factor = std::clamp(factor, 1, 16);
    const int width = src.width();
    const int height = src.height();
    // Rounding up keeps the leftover pixels: width 10 with factor 4 gives 3 columns, the last
    // averaging only 2 source pixels across.
    const int outWidth = (width + factor - 1) / factor;
    const int outHeight = (height + factor - 1) / factor;
    QImage result(outWidth, outHeight, QImage::Format_ARGB32_Premultiplied);
    std::vector<quint64> sums(static_cast<std::size_t>(outWidth));
    for (int oy = 0; oy < outHeight; ++oy) {
        std::fill(sums.begin(), sums.end(), 0);
        const int y0 = oy * factor;
        const int y1 = std::min(height, y0 + factor);
        for (int y = y0; y < y1; ++y) {
            const auto *line = reinterpret_cast<const quint32 *>(src.constScanLine(y));
            for (int ox = 0; ox < outWidth; ++ox) {
                const int x1 = std::min(width, (ox + 1) * factor);
                quint64 sum = 0;
                for (int x = ox * factor; x < x1; ++x) {
                    sum += spread(line[x]);
                }
                sums[std::size_t(ox)] += sum;
            }
        }
        auto *out = reinterpret_cast<quint32 *>(result.scanLine(oy));
        for (int ox = 0; ox < outWidth; ++ox) {
            // The real block size, since dividing a partial block by factor * factor would darken
            // the right and bottom edges.
            const quint64 count = quint64(y1 - y0) * quint64(std::min(width, (ox + 1) * factor) - ox * factor);
            const quint64 sum = sums[std::size_t(ox)];
            quint64 averaged = 0;
            for (int shift = 0; shift < 64; shift += 16) {
                // Lanes are divided one by one because the count need not be a power of two;
                // adding half the count rounds to nearest.
                averaged |= ((((sum >> shift) & 0xFFFF) + count / 2) / count) << shift;
            }
            out[ox] = gather(averaged);
        }
    }
    return result;
}

QImage GaussianBlur::blurred(const QImage &source, qreal sigma)
{
    QImage src = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (sigma < minimumSigma || src.isNull()) {
        return src;
    }
    const std::vector<quint32> weights = kernel(sigma);
    const int radius = int(weights.size() / 2);
    const int taps = int(weights.size());
    const int width = src.width();
    const int height = src.height();

    // Horizontal pass; each row is spread once into an edge-padded buffer.
    QImage horizontal(width, height, QImage::Format_ARGB32_Premultiplied);
    // Starting at row[x] puts the centre tap on pixel x. With radius 2, x = 0 reads pixels 0, 0,
    // 0, 1, 2, so the inner loop needs no bounds check.
    std::vector<quint64> row(std::size_t(width + 2 * radius));
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(src.constScanLine(y));
        for (int i = 0; i < int(row.size()); ++i) {
            row[std::size_t(i)] = spread(line[std::clamp(i - radius, 0, width - 1)]);
        }
        auto *out = reinterpret_cast<quint32 *>(horizontal.scanLine(y));
        for (int x = 0; x < width; ++x) {
            quint64 acc = roundingBias;
            const quint64 *in = row.data() + x;
            for (int k = 0; k < taps; ++k) {
                acc += weights[std::size_t(k)] * in[k];
            }
            out[x] = normalised(acc);
        }
    }

    // Vertical pass, row by row so that memory is read in order.
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(src.devicePixelRatio());
    // One running sum per column; each starts at the rounding bias and gathers all taps before it
    // is normalised.
    std::vector<quint64> acc(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        std::fill(acc.begin(), acc.end(), roundingBias);
        for (int k = 0; k < taps; ++k) {
            const auto *in = reinterpret_cast<const quint32 *>(
                horizontal.constScanLine(std::clamp(y + k - radius, 0, height - 1)));
            const quint64 w = weights[std::size_t(k)];
            for (int x = 0; x < width; ++x) {
                acc[std::size_t(x)] += w * spread(in[x]);
            }
        }
        auto *out = reinterpret_cast<quint32 *>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            out[x] = normalised(acc[std::size_t(x)]);
        }
    }
    return result;
}

} // namespace quorvel::ui
