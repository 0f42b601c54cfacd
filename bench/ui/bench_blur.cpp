// Cost of the blurred dialog backdrop and of the theme cross-fade on a 1280 x 800 window.
#include "ui/effects/BlurredBackdrop.h"
#include "ui/effects/GaussianBlur.h"
#include "ui/effects/WidgetSnapshot.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

using namespace quorvel::ui;

namespace {

constexpr int windowWidth = 1280;
constexpr int windowHeight = 800;

// Something with edges and text, like a grid of cards.
QImage windowLikeImage()
{
    QImage image(windowWidth, windowHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xF1, 0xF3, 0xF7));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator random(42);
    for (int y = 48; y + 120 < windowHeight; y += 136) {
        for (int x = 16; x + 240 < windowWidth; x += 252) {
            painter.setBrush(QColor::fromHsv(random.bounded(360), 40, 255));
            painter.setPen(QColor(0xDD, 0xE3, 0xEC));
            painter.drawRoundedRect(QRectF(x, y, 240, 120), 8, 8);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(x + 12, y + 12, 216, 96), Qt::TextWordWrap,
                             QStringLiteral("Phrase text that wraps over a few lines of the card"));
        }
    }
    return image;
}

const QImage &snapshot()
{
    static const QImage image = windowLikeImage();
    return image;
}

QImage target()
{
    return QImage(windowWidth, windowHeight, QImage::Format_ARGB32_Premultiplied);
}

// Done once per dialog opening: shrink and blur the levels.
void BM_BackdropPrepare(benchmark::State &state)
{
    for (auto _ : state) {
        BlurredBackdrop backdrop(snapshot());
        benchmark::DoNotOptimize(backdrop);
    }
}
BENCHMARK(BM_BackdropPrepare)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Done on every frame of the transition: blend the two levels around the sigma of the frame.
void BM_BackdropFrame(benchmark::State &state)
{
    const BlurredBackdrop backdrop(snapshot());
    QImage frame = target();
    const qreal sigma = qreal(state.range(0)) / 10.0;
    for (auto _ : state) {
        QPainter painter(&frame);
        backdrop.paint(painter, QRectF(frame.rect()), sigma);
        painter.fillRect(frame.rect(), QColor(0, 0, 0, 46));
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_BackdropFrame)->Arg(0)->Arg(17)->Arg(40)->Arg(75)->Arg(100)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Baseline: a true Gaussian of sigma 10 on the full-size picture, as a per-frame blur would cost.
void BM_FullSizeGaussianBaseline(benchmark::State &state)
{
    for (auto _ : state) {
        QImage blurred = GaussianBlur::blurred(snapshot(), BlurredBackdrop::maxSigma);
        benchmark::DoNotOptimize(blurred.constBits());
    }
}
BENCHMARK(BM_FullSizeGaussianBaseline)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A frame of the theme cross-fade: the new look, then the old one at partial opacity.
void BM_CrossFadeFrame(benchmark::State &state)
{
    const QImage before = snapshot();
    const QImage after = snapshot().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage frame = target();
    for (auto _ : state) {
        QPainter painter(&frame);
        painter.drawImage(QRectF(frame.rect()), after);
        painter.setOpacity(0.5);
        painter.drawImage(QRectF(frame.rect()), before);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_CrossFadeFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Picturing a window of ordinary widgets, done once per opening and twice per theme change.
void BM_WindowSnapshot(benchmark::State &state)
{
    QWidget window;
    window.resize(windowWidth, windowHeight);
    auto *grid = new QGridLayout(&window);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 5; ++column) {
            grid->addWidget(new QLabel(QStringLiteral("Фраза %1").arg(row * 5 + column), &window), row, column * 2);
            grid->addWidget(new QPushButton(QStringLiteral("Копировать"), &window), row, column * 2 + 1);
        }
    }
    grid->addWidget(new QLineEdit(&window), 8, 0, 1, 10);
    window.show();
    for (auto _ : state) {
        QImage image = WidgetSnapshot::render(&window);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_WindowSnapshot)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
