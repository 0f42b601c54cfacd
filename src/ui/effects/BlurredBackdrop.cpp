#include "ui/effects/BlurredBackdrop.h"

#include "ui/effects/GaussianBlur.h"

#include <QPainter>

#include <algorithm>

namespace quorvel::ui {

namespace {

// The intermediate levels keep the rise of the blur from looking like a plain cross-fade. Each
// level is blurred at the scale where its kernel stays small; the smooth upscale while drawing
// hides the coarser grid of the stronger blurs.
struct LevelSpec
{
    qreal sigma;
    int shrink; // in multiples of BlurredBackdrop::downscale
};
constexpr LevelSpec levelSpecs[] = {{2.5, 1}, {5.0, 1}, {BlurredBackdrop::maxSigma, 2}};

} // namespace

BlurredBackdrop::BlurredBackdrop(const QImage &snapshot)
    : m_sharp(snapshot.convertToFormat(QImage::Format_ARGB32_Premultiplied))
{
    if (m_sharp.isNull()) {
        return;
    }
    const int factor = std::max(1, qRound(downscale * m_sharp.devicePixelRatio()));
    const QImage shrunk = GaussianBlur::shrink(m_sharp, factor);
    const QImage shrunkTwice = GaussianBlur::shrink(shrunk, 2);

    // Every level is kept at the same small size so that a frame can blend two of them cheaply
    // before the one scaled draw.
    for (const LevelSpec &spec : levelSpecs) {
        const QImage &base = spec.shrink == 1 ? shrunk : shrunkTwice;
        QImage level = GaussianBlur::blurred(base, spec.sigma / (downscale * spec.shrink));
        if (level.size() != shrunk.size()) {
            level = level.scaled(shrunk.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        m_levels.push_back({spec.sigma, std::move(level)});
    }
    m_blend = QImage(shrunk.size(), QImage::Format_ARGB32_Premultiplied);
}

void BlurredBackdrop::paint(QPainter &painter, const QRectF &target, qreal sigma) const
{
    if (isNull()) {
        return;
    }
    sigma = std::clamp(sigma, 0.0, maxSigma);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const Level &first = m_levels.front();
    if (sigma < first.sigma) {
        // Below the weakest level the sharp picture shows through.
        painter.drawImage(target, m_sharp);
        if (sigma > 0) {
            painter.setOpacity(painter.opacity() * sigma / first.sigma);
            painter.drawImage(target, first.image);
        }
    } else {
        const auto upper = std::find_if(m_levels.begin(), m_levels.end(),
                                        [sigma](const Level &l) { return l.sigma >= sigma; });
        const Level &lower = upper == m_levels.begin() ? *upper : *(upper - 1);
        painter.drawImage(target, blendedLevels(lower, *upper, sigma));
    }
    painter.restore();
}

const QImage &BlurredBackdrop::blendedLevels(const Level &lower, const Level &upper, qreal sigma) const
{
    if (&lower == &upper || sigma >= upper.sigma) {
        return upper.image;
    }
    if (sigma <= lower.sigma) {
        return lower.image;
    }
    QPainter painter(&m_blend);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, lower.image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity((sigma - lower.sigma) / (upper.sigma - lower.sigma));
    painter.drawImage(0, 0, upper.image);
    return m_blend;
}

} // namespace quorvel::ui
