/*
 * Exercises the visual effects one at a time: staggered entrances, scroll edge hints, hover
 * scaling, fade with scale, cleanup on deletion, and the blur with the backdrop built on it. Rules
 * that are plain functions are checked with tables of values, while animated ones are driven
 * through the event loop until their progress settles. Painted results are rendered into images
 * and judged by single pixels chosen near or far from an edge. Each test creates its own objects,
 * so the tests share no state and can run in any order.
 */
#include "ui/effects/BlurredBackdrop.h"
#include "ui/effects/DisposeOnUnmount.h"
#include "ui/effects/EdgeFade.h"
#include "ui/effects/FadeScaleEffect.h"
#include "ui/effects/GaussianBlur.h"
#include "ui/effects/HoverScale.h"
#include "ui/effects/ScrollEdgeHints.h"
#include "ui/effects/StaggeredFadeSlide.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <numeric>

using namespace quorvel::ui;
using namespace std::chrono_literals;

namespace {

// Uses the premultiplied format, in which a colour channel may not exceed alpha; the blur test
// relies on this when it reads raw pixels.
QImage filled(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

} // namespace

class TestEffects : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void staggerDelays_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("delayMs");
        // Twelve cards: the first nine 36 ms apart, the rest together with the ninth.
        for (int i = 0; i < 12; ++i) {
            // The index is capped at 8: the ninth card (i = 8) waits 36 * 8 = 288 ms, and so does
            // the twelfth (i = 11).
            QTest::addRow("card %d", i + 1) << i << 36 * std::min(i, 8);
        }
        // An index below zero counts as the first card and gets no delay, not a negative one.
        QTest::newRow("negative index") << -3 << 0;
    }
    void staggerDelays()
    {
        QFETCH(int, index);
        QFETCH(int, delayMs);
        QCOMPARE(StaggeredFadeSlide::startDelay(index), std::chrono::milliseconds(delayMs));
        // The same delay must also reach a configured entrance. Nothing here returns to the event
        // loop, so even a delay of 0 ms is still pending when it is checked.
        StaggeredFadeSlide entrance;
        entrance.configure(index, QStringLiteral("list"));
        QCOMPARE(entrance.progress(), 0.0);
        QVERIFY(entrance.isStartPending());
        QCOMPARE(entrance.pendingDelay(), std::chrono::milliseconds(delayMs));
    }

    void entranceFadesAndSlidesIntoPlace()
    {
        StaggeredFadeSlide entrance;
        entrance.configure(0, 1);
        QCOMPARE(entrance.opacity(), 0.0);
        QCOMPARE(entrance.slideOffset(200), 6.0); // 3 % of the height below its place
        // Progress needs the event loop for both the delay and the animation, so this waits;
        // opacity and offset follow from progress and can then be compared directly.
        QTRY_COMPARE(entrance.progress(), 1.0);
        QCOMPARE(entrance.opacity(), 1.0);
        QCOMPARE(entrance.slideOffset(200), 0.0);
    }

    void entranceRestarts_data()
    {
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("restartOnIndexChange");
        QTest::addColumn<bool>("restarts");
        // Each row is compared with a finished entrance of key 1 and index 2. A changed key
        // restarts it regardless of the flag; a changed index does so only when the flag asks for
        // it.
        QTest::newRow("same key and index") << QVariant(1) << 2 << false << false;
        QTest::newRow("new key") << QVariant(2) << 2 << false << true;
        QTest::newRow("new index, not asked to restart") << QVariant(1) << 5 << false << false;
        QTest::newRow("new index, asked to restart") << QVariant(1) << 5 << true << true;
    }
    void entranceRestarts()
    {
        QFETCH(QVariant, key);
        QFETCH(int, index);
        QFETCH(bool, restartOnIndexChange);
        QFETCH(bool, restarts);
        StaggeredFadeSlide entrance;
        entrance.configure(2, 1, restartOnIndexChange);
        // The first run must be finished, or a pending start left over from it could be taken for
        // a restart.
        QTRY_COMPARE(entrance.progress(), 1.0);
        entrance.configure(index, key, restartOnIndexChange);
        QCOMPARE(entrance.isStartPending(), restarts);
        // A restart drops progress to 0 at once, before its delay has passed; otherwise the
        // finished entrance stays at 1.
        QCOMPARE(entrance.progress(), restarts ? 0.0 : 1.0);
        if (restarts) {
            QCOMPARE(entrance.pendingDelay(), StaggeredFadeSlide::startDelay(index));
        }
    }

    void noAnimationShowsAtOnce()
    {
        StaggeredFadeSlide entrance;
        QSignalSpy changed(&entrance, &StaggeredFadeSlide::changed);
        // Index 7 would normally wait 252 ms. With the last argument false, the entrance is
        // complete when configure returns and reports that in a single change signal.
        entrance.configure(7, 1, false, false);
        QCOMPARE(entrance.progress(), 1.0);
        QVERIFY(!entrance.isStartPending());
        QCOMPARE(changed.count(), 1);
    }

    void edgeHintRule_data()
    {
        QTest::addColumn<double>("maxExtent");
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("scrollable");
        QTest::addColumn<bool>("top");
        QTest::addColumn<bool>("bottom");
        // The threshold of 0.75 pixels is exclusive everywhere: an extent of exactly 0.75 does not
        // count as scrollable, and an offset of exactly 0.75 shows no top hint. At offset 99.5 of
        // 100 only 0.5 is left below, so the bottom hint is gone.
        QTest::newRow("half a pixel taller than the viewport") << 0.5 << 0.0 << false << false << false;
        QTest::newRow("exactly the threshold") << 0.75 << 0.0 << false << false << false;
        QTest::newRow("at the top") << 100.0 << 0.0 << true << false << true;
        QTest::newRow("in the middle") << 100.0 << 50.0 << true << true << true;
        QTest::newRow("scrolled to the very end") << 100.0 << 100.0 << true << true << false;
        QTest::newRow("almost at the end") << 100.0 << 99.5 << true << true << false;
        QTest::newRow("just past the top") << 100.0 << 0.75 << true << false << true;
    }
    void edgeHintRule()
    {
        QFETCH(double, maxExtent);
        QFETCH(double, offset);
        QFETCH(bool, scrollable);
        QFETCH(bool, top);
        QFETCH(bool, bottom);
        const ScrollEdgeHints::State state = ScrollEdgeHints::evaluate(maxExtent, offset);
        QCOMPARE(state.scrollable, scrollable);
        QCOMPARE(state.top, top);
        QCOMPARE(state.bottom, bottom);
    }

    void noScrollPositionNoHints()
    {
        // A missing extent means there is no scroll position to judge, which gives the default
        // state with every hint off.
        QCOMPARE(ScrollEdgeHints::evaluate(std::nullopt, 0), ScrollEdgeHints::State{});
        // A null scroll area is a valid start and must give that same default state.
        ScrollEdgeHints hints(nullptr, {}, this);
        QCOMPARE(hints.state(), ScrollEdgeHints::State{});
    }

    void edgeHintsFollowTheScrollArea()
    {
        QScrollArea area;
        area.resize(300, 200);
        auto *content = new QWidget;
        content->setFixedSize(280, 600);
        area.setWidget(content);
        // Declared after the area, so it is destroyed before the area it watches.
        ScrollEdgeHints hints(&area, {16, QColor(Qt::white), 140ms});
        area.show();
        // The scroll range is known only once the shown area has been laid out, hence the wait;
        // the states read after it belong to the same evaluation.
        QTRY_VERIFY(hints.state().scrollable);
        QVERIFY(!hints.state().top);
        QVERIFY(hints.state().bottom);
        // Visibility and opacity are separate: both strips are visible while the content can
        // scroll, and the one at an edge already reached is merely at opacity 0.
        QVERIFY(hints.topFade()->isVisible());
        // The strips lie over the content, so clicks have to pass through them.
        QVERIFY(hints.bottomFade()->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(hints.topFade()->height(), 16);
        QCOMPARE(hints.topFade()->width(), area.viewport()->width());
        QTRY_COMPARE(hints.bottomFade()->opacity(), 1.0);
        QCOMPARE(hints.topFade()->opacity(), 0.0);

        area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
        // The state changes within the setValue call, while the opacities ease towards it and need
        // the wait below.
        QVERIFY(hints.state().top);
        QVERIFY(!hints.state().bottom);
        QTRY_COMPARE(hints.bottomFade()->opacity(), 0.0);
        // Compared without a wait of its own: the top strip must have faded in by the time the
        // bottom one has faded out.
        QCOMPARE(hints.topFade()->opacity(), 1.0);

        // Content that fits: no hints at all.
        content->setFixedSize(280, 100);
        QTRY_VERIFY(!hints.state().scrollable);
        QVERIFY(!hints.topFade()->isVisible());
        QVERIFY(!hints.bottomFade()->isVisible());
    }

    void edgeHintsMoveToAReplacedScrollArea()
    {
        QScrollArea first;
        first.setWidget(new QWidget);
        QScrollArea second;
        second.resize(300, 200);
        auto *content = new QWidget;
        content->setFixedSize(280, 600);
        second.setWidget(content);
        second.show();
        ScrollEdgeHints hints(&first, {}, this);
        // The hints start on the first area and are then moved; the strips must be reparented,
        // leaving none behind in the old area.
        hints.setScrollArea(&second);
        QCOMPARE(hints.topFade()->parentWidget(), &second);
        QVERIFY(first.findChild<EdgeFade *>() == nullptr);
        QTRY_VERIFY(hints.state().bottom);
    }

    void hoverLiftsAndSettlesBack()
    {
        QWidget chip;
        chip.resize(80, 28);
        chip.show();
        HoverScale hover(&chip, HoverScale::chipSpec(Qt::black));
        QSignalSpy hovered(&hover, &HoverScale::hoverChanged);
        // The events are sent by hand, so the test does not depend on where the real pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&chip, &enter);
        QVERIFY(hover.isHovered());
        QCOMPARE(hovered.count(), 1);
        QCOMPARE(hovered.last().first().toBool(), true);
        QTRY_COMPARE(hover.progress(), 1.0);
        // These are the full values of the chip spec, reached at progress 1; leaving must bring
        // them back to exactly 1.0 and 0.0.
        QCOMPARE(hover.scale(), 1.02);
        QCOMPARE(hover.lift(), 1.2);

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&chip, &leave);
        QCOMPARE(hovered.count(), 2);
        QCOMPARE(hovered.last().first().toBool(), false);
        QTRY_COMPARE(hover.progress(), 0.0);
        QCOMPARE(hover.scale(), 1.0);
        QCOMPARE(hover.lift(), 0.0);

        // Room for growth, lift and shadow around the chip's content.
        const QMargins margins = hover.margins(QSizeF(80, 28));
        // Growing 28 pixels by 1.02 adds 0.28 on each side, and the lift of 1.2 brings the top to
        // 1.48, so whole pixels need at least 2.
        QVERIFY(margins.top() >= 2);
        QVERIFY(margins.bottom() >= margins.top());
    }

    void hoverTransformScalesAboutTheCentre()
    {
        // Without a widget the hover is switched by hand. Scale 2 and lift 10 with no duration
        // make the transform easy to work out.
        HoverScale hover(nullptr, {2.0, 10, QColor(), 0, 0, QPointF(), 0ms, QEasingCurve()}, this);
        hover.setHovered(true);
        QTRY_COMPARE(hover.progress(), 1.0);
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        hover.applyTransform(painter, QRectF(40, 40, 20, 20));
        const QTransform t = painter.transform();
        // The centre is the fixed point of the scaling, so it only moves up by the lift, from y =
        // 50 to 40. The point 10 to the right of it ends 20 to the right, at x = 70.
        QCOMPARE(t.map(QPointF(50, 50)), QPointF(50, 40));
        QCOMPARE(t.map(QPointF(60, 50)), QPointF(70, 40));
    }

    // A red child in a white parent: hidden at 0, half faded and drawn a little smaller in between, as it is at 1.
    void fadeScaleGrowsFromItsStartScale()
    {
        QWidget parent;
        parent.setAutoFillBackground(true);
        parent.setPalette(QPalette(Qt::white));
        parent.resize(220, 120);
        auto *child = new QWidget(&parent);
        child->setAutoFillBackground(true);
        child->setPalette(QPalette(Qt::red));
        child->setGeometry(10, 10, 200, 100);
        auto *effect = new FadeScaleEffect(0.9, child);
        // The widget takes ownership of the effect, so neither needs deleting here; the parent
        // deletes the child.
        child->setGraphicsEffect(effect);
        const auto picture = [&parent] { return parent.grab().toImage(); };

        // No progress has been set yet, so this also shows that the effect starts out hidden.
        QCOMPARE(picture().pixel(110, 60), qRgb(255, 255, 255));
        effect->setProgress(0.5);
        const QImage half = picture();
        // Red over white at half opacity keeps red at 255 and brings green to about 127.5; the
        // tolerance of 3 allows for rounding.
        const QColor centre = half.pixelColor(110, 60);
        QVERIFY2(qAbs(centre.green() - 128) <= 3 && centre.red() == 255, qPrintable(centre.name()));
        // At 0.95 the child's edge moves 5 pixels in: its corner shows the parent.
        QCOMPARE(half.pixel(12, 12), qRgb(255, 255, 255));
        effect->setProgress(1.0);
        QCOMPARE(picture().pixel(12, 12), qRgb(255, 0, 0));
        // Progress outside the range from 0 to 1 is clamped, so 7 reads back as 1.
        effect->setProgress(7.0);
        QCOMPARE(effect->progress(), 1.0);
    }

    void cleanupRunsOnceWhenTheContentGoes()
    {
        // Declared before the content because the callback holds a reference to it and runs while
        // the content is being deleted.
        int calls = 0;
        auto *content = new QWidget;
        new DisposeOnUnmount(content, [&calls] { ++calls; });
        // Hiding is not the end of the content; only its deletion may trigger the callback.
        content->hide();
        QCOMPARE(calls, 0);
        delete content;
        QCOMPARE(calls, 1);
    }

    void kernelIsNormalisedAndSymmetric()
    {
        for (const qreal sigma : {0.6, 1.25, 2.5, 10.0}) {
            const std::vector<quint32> weights = GaussianBlur::kernel(sigma);
            // The kernel reaches three sigma to each side, rounded up, plus the centre: sigma 2.5
            // gives 2 * 8 + 1 = 17 weights, and sigma 0.6 gives 5.
            QCOMPARE(int(weights.size()), 2 * int(std::ceil(3 * sigma)) + 1);
            // The integer weights must add up to exactly 256 after rounding; any other sum would
            // make flat colours darker or lighter.
            QCOMPARE(std::accumulate(weights.begin(), weights.end(), quint32(0)), quint32(256));
            QVERIFY(std::equal(weights.begin(), weights.end(), weights.rbegin()));
        }
    }

    void blurKeepsFlatColoursAndSpreadsEdges()
    {
        const QColor flat(12, 200, 99, 255);
        const QImage uniform = GaussianBlur::blurred(filled(QSize(40, 30), flat), 2.5);
        // The corner matters as much as the middle: a blur that took pixels beyond the border as
        // transparent would change it.
        QCOMPARE(uniform.pixelColor(0, 0), flat);
        QCOMPARE(uniform.pixelColor(20, 15), flat);

        QImage step = filled(QSize(60, 10), Qt::white);
        // The unnamed painter is destroyed at the end of this statement, so painting is finished
        // before the image is read.
        QPainter(&step).fillRect(0, 0, 30, 10, Qt::black);
        const QImage soft = GaussianBlur::blurred(step, 3);
        // The edge lies between x = 29 and x = 30. With sigma 3 the kernel reaches 9 pixels, so
        // both neighbours mix while the outermost columns must keep their exact values.
        QVERIFY(qRed(soft.pixel(29, 5)) > 0);
        QVERIFY(qRed(soft.pixel(30, 5)) < 255);
        QVERIFY(qRed(soft.pixel(25, 5)) < qRed(soft.pixel(29, 5)));
        QCOMPARE(qRed(soft.pixel(0, 5)), 0);
        QCOMPARE(qRed(soft.pixel(59, 5)), 255);

        // Translucent pixels stay valid premultiplied colours.
        QImage spot = filled(QSize(21, 21), Qt::transparent);
        // The spot is written already premultiplied, as the image format expects of raw pixels.
        spot.setPixel(10, 10, qPremultiply(qRgba(255, 128, 0, 200)));
        const QImage spread = GaussianBlur::blurred(spot, 2);
        for (int y = 0; y < spread.height(); ++y) {
            for (int x = 0; x < spread.width(); ++x) {
                const QRgb p = spread.pixel(x, y);
                QVERIFY(qRed(p) <= qAlpha(p) && qGreen(p) <= qAlpha(p) && qBlue(p) <= qAlpha(p));
            }
        }
        // The peak loses alpha to its neighbours, and the spread must be even in both directions.
        QVERIFY(qAlpha(spread.pixel(10, 10)) < 200);
        QCOMPARE(qAlpha(spread.pixel(9, 10)), qAlpha(spread.pixel(11, 10)));
        QCOMPARE(qAlpha(spread.pixel(10, 9)), qAlpha(spread.pixel(10, 11)));
    }

    void shrinkAveragesBlocks()
    {
        QImage image = filled(QSize(5, 3), Qt::black);
        image.setPixelColor(0, 0, Qt::white);
        image.setPixelColor(1, 1, Qt::white);
        image.setPixelColor(4, 0, Qt::white);
        const QImage small = GaussianBlur::shrink(image, 2);
        // The size is rounded up: 5 by 3 in blocks of 2 gives 3 by 2. Blocks cut off by the right
        // or bottom border are averaged over the pixels they really have.
        QCOMPARE(small.size(), QSize(3, 2));
        QCOMPARE(qRed(small.pixel(0, 0)), 128); // two of four white
        QCOMPARE(qRed(small.pixel(2, 0)), 128); // the partial column: one of two
        QCOMPARE(qRed(small.pixel(1, 1)), 0);
    }

    void backdropSharpAtZeroSoftAtTheTop()
    {
        QImage picture = filled(QSize(320, 200), Qt::white);
        QPainter(&picture).fillRect(0, 0, 160, 200, Qt::black);
        const BlurredBackdrop backdrop(picture);
        const auto render = [&backdrop](qreal sigma) {
            // The target starts out red, a colour absent from the picture, so any spot the
            // backdrop fails to cover can be told apart.
            QImage out = filled(QSize(320, 200), Qt::red);
            QPainter painter(&out);
            backdrop.paint(painter, QRectF(0, 0, 320, 200), sigma);
            return out;
        };
        const QImage sharp = render(0);
        // At sigma 0 the black and white halves must still meet between x = 159 and x = 160, with
        // no grey between them.
        QCOMPARE(qRed(sharp.pixel(159, 100)), 0);
        QCOMPARE(qRed(sharp.pixel(160, 100)), 255);
        const QImage soft = render(BlurredBackdrop::maxSigma);
        // Both samples lie 5 pixels from the edge, one on each side, and must be clearly mixed
        // while still keeping their order.
        const int left = qRed(soft.pixel(155, 100));
        const int right = qRed(soft.pixel(165, 100));
        QVERIFY2(left > 20 && right < 235 && left < right, qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
        // Stronger blur, softer edge: the ramp widens with sigma.
        const QImage mild = render(2.5);
        // Ten pixels into the black half, the stronger blur must bring in more white than the mild
        // one.
        QVERIFY(qRed(mild.pixel(150, 100)) < qRed(soft.pixel(150, 100)));
        // Nothing of the target shows through at any sigma.
        for (const qreal sigma : {0.0, 1.0, 3.7, 7.5, 10.0}) {
            const QImage out = render(sigma);
            QCOMPARE(qAlpha(out.pixel(5, 5)), 255);
            QVERIFY(qRed(out.pixel(5, 5)) < 60); // black side stays dark, not red
        }
    }
};

QTEST_MAIN(TestEffects)
#include "tst_effects.moc"
