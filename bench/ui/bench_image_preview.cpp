// Decoding a 4000 x 3000 photograph for a 184-pixel image card: at the fitted size (the card's way) against a full
// decode (the baseline) in the same run, and the bytes each keeps in memory.
#include "ui/features/images/presentation/card/FittedResizeImage.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quorvel::ui;

namespace {

// Noise over gradients and shapes, so that the JPEG is about as large as a real photograph.
const QString &photoPath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient sky(0, 0, 0, 3000);
        sky.setColorAt(0, QColor(0x3b, 0x82, 0xf6));
        sky.setColorAt(1, QColor(0xfd, 0xe6, 0x8a));
        painter.fillRect(image.rect(), sky);
        QRandomGenerator random(7);
        for (int i = 0; i < 400; ++i) {
            painter.setBrush(QColor::fromHsv(random.bounded(360), 120, 200));
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QPointF(random.bounded(4000), random.bounded(3000)), random.bounded(20, 300),
                                random.bounded(20, 300));
        }
        painter.end();
        for (int y = 0; y < image.height(); y += 2) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); x += 3) {
                line[x] ^= random.bounded(0x10) * 0x010101;
            }
        }
        const QString file = dir.filePath(QStringLiteral("photo.jpg"));
        image.save(file, "JPEG", 90);
        return file;
    }();
    return path;
}

void fullDecode(benchmark::State &state)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        QImageReader reader(photoPath());
        const QImage image = reader.read();
        bytes = image.sizeInBytes();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["keptBytes"] = double(bytes);
}
BENCHMARK(fullDecode)->Unit(benchmark::kMillisecond);

void fittedDecode(benchmark::State &state, QSizeF box, ImageFit fit)
{
    const FittedResizeImage source(photoPath(), box, fit);
    qint64 bytes = 0;
    for (auto _ : state) {
        const QImage image = source.decode();
        bytes = image.sizeInBytes();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["keptBytes"] = double(bytes);
}

void fittedCardDecode(benchmark::State &state)
{
    fittedDecode(state, QSizeF(184, 184), ImageFit::cover);
}
BENCHMARK(fittedCardDecode)->Unit(benchmark::kMillisecond);

void fittedLargePreviewDecode(benchmark::State &state)
{
    // A 1400 x 900 window: the box is 1352 x 852, snapped to 1408 x 896, fit contain.
    fittedDecode(state, QSizeF(1352, 852), ImageFit::contain);
}
BENCHMARK(fittedLargePreviewDecode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
