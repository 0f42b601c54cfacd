/*
 * Checks how a window is gripped at its edges, hit-tested, resized, held to a minimum size,
 * maximised and restored when the platform does none of it. The geometry rules are called as plain
 * functions with numbers from data tables; the rest sends synthetic mouse events or state changes
 * to real windows and reads back their geometry. Two fixtures supply those windows: one wraps the
 * program's own window around a widget that counts presses, the other lays out caption parts at
 * fixed pixels. Windows are local to the test functions, so table rows share no state. The
 * platform must be chosen before the application object exists, and the application before any
 * widget.
 */
#include "core/storage/RecordStore.h"
#include "core/storage/StoreRegistry.h"
#include "ui/platform/WindowGrip.h"
#include "ui/platform/WindowHitTest.h"
#include "ui/platform/WindowMaximizer.h"
#include "ui/platform/WindowResizeFrame.h"
#include "ui/shell/AppWindow.h"
#include "ui/shell/WindowGeometryMemory.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

using namespace quorvel;
using namespace quorvel::ui;

namespace {

// Stands for the window's content: it counts the presses that reach it past the grip.
class PressCounter final : public QWidget
{
public:
    // Tells which side took a press: it stays unchanged when the grip handled the press and grows
    // by one when the content did.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // The base handler ignores the event, so after being counted the press still travels on to
        // the parent widgets, as it would from a plain widget.
        ++presses;
        QWidget::mousePressEvent(event);
    }
};

// The program's window with content filling it, at a known frame.
struct FramedWindow
{
    // Content and frame are set before show(), so the window first appears at `frame` with its
    // content in place. Callers still wait for exposure before they send mouse events.
    explicit FramedWindow(const QRect &frame)
    {
        content = new PressCounter;
        window.setContent(content);
        window.setGeometry(frame);
        window.show();
    }

    // The native window exists once show() has run, so the pointer is valid after construction.
    // Events go to this window rather than to a chosen widget, which leaves it to Qt to find the
    // widget under the pointer; that choice is what the grip tests depend on.
    [[nodiscard]] QWindow *handle() const { return window.windowHandle(); }
    // Searches the window's children at any depth by type, and gives null if there is no such
    // child.
    [[nodiscard]] WindowResizeFrame *grip() const { return window.findChild<WindowResizeFrame *>(); }

    // A drag as the pointer makes it: press at a point of the window, move by `delta` in steps, release.
    void drag(QPoint from, QPoint delta)
    {
        // Taken before the press, because dragging the left or top edge moves the window's origin.
        // The global point stays a fixed base for the later steps, whatever the window does.
        const QPoint pressGlobal = window.mapToGlobal(from);
        QTest::mousePress(handle(), Qt::LeftButton, {}, from);
        constexpr int steps = 4;
        for (int step = 1; step <= steps; ++step) {
            // Multiplying before dividing makes the last step land exactly on `delta`: a delta of
            // 60 goes through 15, 30, 45 and 60.
            const QPoint global = pressGlobal + delta * step / steps;
            // Events want window coordinates, so the global point is converted with the position
            // the window has now, after the previous step may have moved it. Using the starting
            // position instead would count that movement twice.
            QTest::mouseMove(handle(), global - window.geometry().topLeft());
        }
        // Released at the same global point as the last move. For a press at (2, 300) in a window
        // at (40, 30) dragged by (250, 0), that point is (292, 330); with the window's left edge
        // stopped at 140, the local point is (152, 300).
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, pressGlobal + delta - window.geometry().topLeft());
    }

    AppWindow window;
    PressCounter *content = nullptr;
};

// A window of 800 x 600 with a caption 36 high laid out the way the program's title bar is: an action button at
// the left, the drag area, a search field laid over the drag area, and the three caption buttons 46 wide at the right.
struct CaptionedWindow
{
    // The children belong to the window through their parent and go with it. They have fixed
    // geometry and no layout, so a point keeps meeting the same child even if the window's size
    // changes. Creation order matters, since later siblings lie above earlier ones.
    CaptionedWindow()
    {
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.setGeometry(100, 100, 800, 600);
        auto *action = new QPushButton(&window);
        action->setGeometry(0, 0, 36, 36);
        dragArea = new QWidget(&window);
        // 800 - 138 - 6 - 36 gives a width of 620, so the area spans x 36 to 655. The 6 pixels
        // taken off leave a gap at x 656 to 661, before the first caption button at 662.
        dragArea->setGeometry(36, 0, 800 - 3 * 46 - 6 - 36, 36);
        WindowHitTest::mark(*dragArea, WindowHitTest::Part::caption);
        // Created after the drag area and therefore on top of it: a point inside the field must
        // not count as caption, although the marked area lies beneath.
        auto *search = new QLineEdit(&window);
        search->setGeometry(300, 5, 200, 26);
        for (int index = 0; index < 3; ++index) {
            auto *button = new QPushButton(&window);
            // The left edges come out at 662, 708 and 754, so the last button ends at the window's
            // right edge.
            button->setGeometry(800 - (3 - index) * 46, 0, 46, 36);
            // Of the three buttons just the middle one is marked. The outer two stay unmarked and
            // are expected to hit as ordinary client area.
            if (index == 1)
                WindowHitTest::mark(*button, WindowHitTest::Part::maximizeButton);
        }
        auto *content = new QWidget(&window);
        content->setGeometry(0, 36, 800, 564);
        window.show();
    }

    QWidget window;
    QWidget *dragArea = nullptr;
};

// The screen without the space the system reserves, taken from the screen the window is on.
// Maximising by hand is expected to fill exactly this rectangle.
QRect availableArea(const QWidget &window)
{
    return window.screen()->availableGeometry();
}

} // namespace

// Test columns carry their values through Qt's meta-type system, so these flag types are declared
// to it. The macro has to stand at global scope and ahead of the first addColumn or QFETCH that
// uses the type.
Q_DECLARE_METATYPE(Qt::Edges)
Q_DECLARE_METATYPE(Qt::WindowStates)

// Runs on a platform without a window manager: it neither resizes a window for the pointer nor moves one whose state
// changes, so whatever the window does there it does by itself.
class TestWindowFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls the function ending in _data first, then runs the test of the same name once
    // for each row. The rows sit on both sides of each boundary: the right strip starts at 800 - 6
    // = 794, the bottom one at 594, and the far corners begin at 784 across and 584 down.
    void gripEdgesAt_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<Qt::WindowStates>("states");
        QTest::addColumn<Qt::Edges>("edges");
        QTest::addColumn<Qt::CursorShape>("cursor");
        // A window of 800 x 600 with a grip 6 wide whose corners reach 16 along each edge.
        const Qt::WindowStates normal = Qt::WindowNoState;
        // A value streamed into a row must have exactly the column's type. That is why a lone edge
        // is wrapped in Qt::Edges below, while two edges joined with | already have that type.
        const Qt::Edges none;
        QTest::newRow("middle") << QPoint(400, 300) << normal << none << Qt::ArrowCursor;
        QTest::newRow("left edge") << QPoint(0, 300) << normal << Qt::Edges(Qt::LeftEdge) << Qt::SizeHorCursor;
        QTest::newRow("last pixel of the left grip")
            << QPoint(5, 300) << normal << Qt::Edges(Qt::LeftEdge) << Qt::SizeHorCursor;
        QTest::newRow("first pixel past the left grip") << QPoint(6, 300) << normal << none << Qt::ArrowCursor;
        QTest::newRow("right edge") << QPoint(799, 300) << normal << Qt::Edges(Qt::RightEdge) << Qt::SizeHorCursor;
        QTest::newRow("last pixel of the right grip")
            << QPoint(794, 300) << normal << Qt::Edges(Qt::RightEdge) << Qt::SizeHorCursor;
        QTest::newRow("first pixel past the right grip") << QPoint(793, 300) << normal << none << Qt::ArrowCursor;
        QTest::newRow("top edge, over the caption")
            << QPoint(400, 0) << normal << Qt::Edges(Qt::TopEdge) << Qt::SizeVerCursor;
        QTest::newRow("first pixel below the top grip") << QPoint(400, 6) << normal << none << Qt::ArrowCursor;
        QTest::newRow("bottom edge") << QPoint(400, 599) << normal << Qt::Edges(Qt::BottomEdge) << Qt::SizeVerCursor;
        // The last row of pixels is 599, so a strip 6 high covers 594 to 599 and 593 is the first
        // one free.
        QTest::newRow("first pixel above the bottom grip") << QPoint(400, 593) << normal << none << Qt::ArrowCursor;
        QTest::newRow("top-left corner") << QPoint(0, 0) << normal << (Qt::TopEdge | Qt::LeftEdge)
                                         << Qt::SizeFDiagCursor;
        QTest::newRow("top strip within the corner's reach")
            << QPoint(15, 2) << normal << (Qt::TopEdge | Qt::LeftEdge) << Qt::SizeFDiagCursor;
        QTest::newRow("top strip past the corner's reach")
            << QPoint(16, 2) << normal << Qt::Edges(Qt::TopEdge) << Qt::SizeVerCursor;
        QTest::newRow("left strip within the corner's reach")
            << QPoint(3, 15) << normal << (Qt::TopEdge | Qt::LeftEdge) << Qt::SizeFDiagCursor;
        QTest::newRow("left strip past the corner's reach")
            << QPoint(3, 16) << normal << Qt::Edges(Qt::LeftEdge) << Qt::SizeHorCursor;
        QTest::newRow("top-right corner, over the close button")
            << QPoint(799, 0) << normal << (Qt::TopEdge | Qt::RightEdge) << Qt::SizeBDiagCursor;
        // A corner needs both conditions: y 4 lies in the top strip, and x 784 is the first of the
        // last 16 columns. One pixel to the left, at 783, the same strip grips the top edge alone.
        QTest::newRow("top strip within the right corner's reach")
            << QPoint(784, 4) << normal << (Qt::TopEdge | Qt::RightEdge) << Qt::SizeBDiagCursor;
        QTest::newRow("top strip past the right corner's reach")
            << QPoint(783, 4) << normal << Qt::Edges(Qt::TopEdge) << Qt::SizeVerCursor;
        QTest::newRow("bottom-left corner")
            << QPoint(0, 599) << normal << (Qt::BottomEdge | Qt::LeftEdge) << Qt::SizeBDiagCursor;
        QTest::newRow("bottom-right corner")
            << QPoint(799, 599) << normal << (Qt::BottomEdge | Qt::RightEdge) << Qt::SizeFDiagCursor;
        QTest::newRow("right strip within the bottom corner's reach")
            << QPoint(797, 584) << normal << (Qt::BottomEdge | Qt::RightEdge) << Qt::SizeFDiagCursor;
        QTest::newRow("right strip past the bottom corner's reach")
            << QPoint(797, 583) << normal << Qt::Edges(Qt::RightEdge) << Qt::SizeHorCursor;
        // Points outside the window grip nothing, even directly beside an edge; 800 and 600 are
        // already outside, as the last pixels are 799 and 599.
        QTest::newRow("left of the window") << QPoint(-1, 300) << normal << none << Qt::ArrowCursor;
        QTest::newRow("right of the window") << QPoint(800, 300) << normal << none << Qt::ArrowCursor;
        QTest::newRow("below the window") << QPoint(400, 600) << normal << none << Qt::ArrowCursor;
        // Being active must not switch the grip off, while maximised, full screen and minimised
        // must. The maximised row also carries the active flag, so the states have to be tested as
        // flags and not compared as a whole.
        QTest::newRow("active window") << QPoint(0, 0) << Qt::WindowStates(Qt::WindowActive)
                                       << (Qt::TopEdge | Qt::LeftEdge) << Qt::SizeFDiagCursor;
        QTest::newRow("maximised") << QPoint(0, 0) << Qt::WindowStates(Qt::WindowMaximized | Qt::WindowActive) << none
                                   << Qt::ArrowCursor;
        QTest::newRow("full screen") << QPoint(400, 599) << Qt::WindowStates(Qt::WindowFullScreen) << none
                                     << Qt::ArrowCursor;
        QTest::newRow("minimised") << QPoint(799, 300) << Qt::WindowStates(Qt::WindowMinimized) << none
                                   << Qt::ArrowCursor;
    }
    // Needs no window: size, point and states are passed in as values. The names given to QFETCH
    // must match the column names.
    void gripEdgesAt()
    {
        QFETCH(QPoint, point);
        QFETCH(Qt::WindowStates, states);
        QFETCH(Qt::Edges, edges);
        QFETCH(Qt::CursorShape, cursor);
        QCOMPARE(WindowGrip::edgesAt(QSize(800, 600), point, states, 6, 16), edges);
        // QCOMPARE leaves the function when it fails, so the cursor is looked at once the edges
        // are known to be right.
        QCOMPARE(WindowGrip::cursorFor(edges), cursor);
    }

    void systemHitTestOfTheFrame_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<int>("hit");
        // Hits are kept as int, which spares the enum a meta-type declaration; the test casts its
        // result the same way.
        const auto code = [](WindowHit hit) { return static_cast<int>(hit); };
        // The maximise button spans x 708..753, the drag area x 36..655 under the search field's x 300..499, y 5..30.
        QTest::newRow("left edge") << QPoint(0, 300) << false << code(WindowHit::left);
        QTest::newRow("right edge") << QPoint(799, 300) << false << code(WindowHit::right);
        QTest::newRow("bottom edge") << QPoint(400, 599) << false << code(WindowHit::bottom);
        QTest::newRow("top edge over the drag area") << QPoint(200, 0) << false << code(WindowHit::top);
        // The resize strip comes before whatever lies under it, so the top pixels of a marked
        // button still resize the window.
        QTest::newRow("top edge over the maximise button") << QPoint(730, 2) << false << code(WindowHit::top);
        QTest::newRow("top-left corner") << QPoint(0, 0) << false << code(WindowHit::topLeft);
        QTest::newRow("top-right corner over the close button") << QPoint(797, 3) << false << code(WindowHit::topRight);
        QTest::newRow("left strip within the corner's reach") << QPoint(2, 12) << false << code(WindowHit::topLeft);
        QTest::newRow("bottom-left corner") << QPoint(0, 599) << false << code(WindowHit::bottomLeft);
        QTest::newRow("bottom-right corner") << QPoint(799, 599) << false << code(WindowHit::bottomRight);
        QTest::newRow("maximise button") << QPoint(730, 18) << false << code(WindowHit::maximizeButton);
        QTest::newRow("maximise button's last pixel") << QPoint(753, 35) << false << code(WindowHit::maximizeButton);
        QTest::newRow("minimise button") << QPoint(680, 18) << false << code(WindowHit::client);
        QTest::newRow("close button") << QPoint(770, 18) << false << code(WindowHit::client);
        QTest::newRow("drag area") << QPoint(200, 18) << false << code(WindowHit::caption);
        QTest::newRow("drag area's last pixel before the buttons")
            << QPoint(655, 35) << false << code(WindowHit::caption);
        // x 660 lies in the gap between 655 and 662, over the bare window where nothing is marked,
        // so it counts as client and does not drag.
        QTest::newRow("gap between the drag area and the buttons")
            << QPoint(660, 18) << false << code(WindowHit::client);
        QTest::newRow("search field over the drag area") << QPoint(400, 18) << false << code(WindowHit::client);
        // The same x as the row above, but y 32 is below the field, which ends at 30, so the drag
        // area shows through again.
        QTest::newRow("drag area beside the search field") << QPoint(400, 32) << false << code(WindowHit::caption);
        QTest::newRow("action button") << QPoint(18, 18) << false << code(WindowHit::client);
        QTest::newRow("content") << QPoint(400, 300) << false << code(WindowHit::client);
        QTest::newRow("content just below the caption") << QPoint(200, 36) << false << code(WindowHit::client);
        QTest::newRow("left of the window") << QPoint(-1, 300) << false << code(WindowHit::nowhere);
        QTest::newRow("below the window") << QPoint(400, 600) << false << code(WindowHit::nowhere);
        // When maximised the strips are gone, and the points that gripped an edge fall through to
        // the child under them: content, drag area, maximise button or action button.
        QTest::newRow("maximised: left edge is content") << QPoint(0, 300) << true << code(WindowHit::client);
        QTest::newRow("maximised: top edge is the drag area") << QPoint(200, 0) << true << code(WindowHit::caption);
        QTest::newRow("maximised: top of the maximise button")
            << QPoint(730, 0) << true << code(WindowHit::maximizeButton);
        QTest::newRow("maximised: top-left corner is the action") << QPoint(0, 0) << true << code(WindowHit::client);
    }
    void systemHitTestOfTheFrame()
    {
        QFETCH(QPoint, point);
        QFETCH(bool, maximized);
        QFETCH(int, hit);
        CaptionedWindow captioned;
        QVERIFY(QTest::qWaitForWindowExposed(&captioned.window));
        if (maximized) {
            captioned.window.setWindowState(Qt::WindowMaximized);
            // Polls until the state is reported or the wait runs out, since a state change may
            // take a turn of the event loop.
            QTRY_VERIFY(captioned.window.isMaximized());
        }
        QCOMPARE(static_cast<int>(WindowHitTest::at(captioned.window, point)), hit);
    }

    // At 8 wide the strips overlap: the left one covers 0 to 5, the right one 2 to 7. x 3 is 3
    // pixels from the left edge and 4 from the right, so left wins; x 4 is the mirror case.
    void gripOfAWindowNarrowerThanTwoStrips()
    {
        // The nearer edge wins; no point grips both opposite edges.
        QCOMPARE(WindowGrip::edgesAt(QSize(8, 100), QPoint(3, 50), {}, 6, 16), Qt::Edges(Qt::LeftEdge));
        QCOMPARE(WindowGrip::edgesAt(QSize(8, 100), QPoint(4, 50), {}, 6, 16), Qt::Edges(Qt::RightEdge));
        // With a strip width of 0 there is no grip at all; the corner reach of 16 does not make
        // one by itself.
        QCOMPARE(WindowGrip::edgesAt(QSize(800, 600), QPoint(0, 0), {}, 0, 16), Qt::Edges());
    }

    void resizedFrame_data()
    {
        QTest::addColumn<Qt::Edges>("edges");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QSize>("maximum");
        QTest::addColumn<QRect>("expected");
        // From 800 x 600 at (100, 100), never below 700 x 480.
        const QSize unbounded(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // Movement along an edge that is not held is dropped: the 9 pixels downwards leave the
        // height at 600.
        QTest::newRow("right edge out") << Qt::Edges(Qt::RightEdge) << QPoint(50, 9) << unbounded
                                        << QRect(100, 100, 850, 600);
        QTest::newRow("left edge out, the right one stays")
            << Qt::Edges(Qt::LeftEdge) << QPoint(-50, 0) << unbounded << QRect(50, 100, 850, 600);
        // The right side stands at 100 + 800 = 900. Moving the left edge by 300 would leave 500,
        // so the width stops at 700 and x at 900 - 700 = 200. Limiting the width without
        // correcting x would push the window to the right.
        QTest::newRow("left edge in past the minimum, the right one stays")
            << Qt::Edges(Qt::LeftEdge) << QPoint(300, 0) << unbounded << QRect(200, 100, 700, 600);
        // The same rule upright: the bottom side stands at 700, so with the height held at 480 the
        // top stops at 220.
        QTest::newRow("top edge down past the minimum, the bottom one stays")
            << Qt::Edges(Qt::TopEdge) << QPoint(0, 500) << unbounded << QRect(100, 220, 800, 480);
        QTest::newRow("bottom edge up past the minimum")
            << Qt::Edges(Qt::BottomEdge) << QPoint(0, -400) << unbounded << QRect(100, 100, 800, 480);
        QTest::newRow("bottom-right corner in past the minimum")
            << (Qt::BottomEdge | Qt::RightEdge) << QPoint(-500, -500) << unbounded << QRect(100, 100, 700, 480);
        QTest::newRow("top-left corner out")
            << (Qt::TopEdge | Qt::LeftEdge) << QPoint(-20, -30) << unbounded << QRect(80, 70, 820, 630);
        // The axes are limited separately: the width is held at 700 while the top still moves up
        // 40 to y 60 and the height grows to 640.
        QTest::newRow("top-right corner, one way in and one out")
            << (Qt::TopEdge | Qt::RightEdge) << QPoint(-400, -40) << unbounded << QRect(100, 60, 700, 640);
        // 1300 is cut to the maximum of 1000, and x stays because the left edge is not held.
        QTest::newRow("right edge out past the maximum")
            << Qt::Edges(Qt::RightEdge) << QPoint(500, 0) << QSize(1000, 700) << QRect(100, 100, 1000, 600);
        QTest::newRow("no edge held") << Qt::Edges() << QPoint(40, 40) << unbounded << QRect(100, 100, 800, 600);
    }
    void resizedFrame()
    {
        QFETCH(Qt::Edges, edges);
        QFETCH(QPoint, delta);
        QFETCH(QSize, maximum);
        QFETCH(QRect, expected);
        // The result follows from the starting frame and the whole movement, with the minimum
        // before the maximum in the arguments.
        QCOMPARE(WindowGrip::resized(QRect(100, 100, 800, 600), edges, delta, QSize(700, 480), maximum), expected);
    }

    void draggingTheGripResizesTheWindow_data()
    {
        QTest::addColumn<QPoint>("pressAt");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<Qt::CursorShape>("cursor");
        // The window stands at (40, 30), 800 x 600.
        QTest::newRow("right edge out") << QPoint(798, 300) << QPoint(60, 0) << QRect(40, 30, 860, 600)
                                        << Qt::SizeHorCursor;
        QTest::newRow("bottom-right corner in past the minimum")
            << QPoint(799, 599) << QPoint(-300, -300) << QRect(40, 30, 700, 480) << Qt::SizeFDiagCursor;
        // The right side stays at 40 + 800 = 840, so the left edge stops at 840 - 700 = 140, well
        // short of the full 250.
        QTest::newRow("left edge in past the minimum")
            << QPoint(2, 300) << QPoint(250, 0) << QRect(140, 30, 700, 600) << Qt::SizeHorCursor;
        QTest::newRow("top-left corner out")
            << QPoint(1, 1) << QPoint(-20, -10) << QRect(20, 20, 820, 610) << Qt::SizeFDiagCursor;
        QTest::newRow("top edge over the caption")
            << QPoint(400, 0) << QPoint(0, 25) << QRect(40, 55, 800, 575) << Qt::SizeVerCursor;
    }
    // Joins the parts tested above: hovering sets the cursor, the press is taken by the grip, the
    // moves resize the window and the release ends it.
    void draggingTheGripResizesTheWindow()
    {
        QFETCH(QPoint, pressAt);
        QFETCH(QPoint, delta);
        QFETCH(QRect, expected);
        QFETCH(Qt::CursorShape, cursor);
        FramedWindow framed(QRect(40, 30, 800, 600));
        QVERIFY(QTest::qWaitForWindowExposed(&framed.window));

        // The pointer moves there without a button first, because the cursor is checked as a hover
        // effect, before any drag begins.
        QTest::mouseMove(framed.handle(), pressAt);
        QCOMPARE(framed.grip()->cursor().shape(), cursor);
        framed.drag(pressAt, delta);
        QCOMPARE(framed.window.geometry(), expected);
        // The content must not see the press that began the resize, and the release must have
        // ended the resizing state; otherwise later moves could go on changing the frame.
        QCOMPARE(framed.content->presses, 0);
        QVERIFY(!framed.grip()->isResizingByHand());

        // Past the grip the content has the pointer.
        QTest::mouseClick(framed.handle(), Qt::LeftButton, {}, QPoint(300, 200));
        QCOMPARE(framed.content->presses, 1);
    }

    void maximisedWindowHasNoGrip()
    {
        FramedWindow framed(QRect(40, 30, 800, 600));
        QVERIFY(QTest::qWaitForWindowExposed(&framed.window));
        framed.window.setWindowState(Qt::WindowMaximized);
        // Read after the state change, so the comparison below speaks of the drag alone.
        const QRect frame = framed.window.geometry();
        QVERIFY(!framed.grip()->isVisible());
        // The corner belongs to the content again: on a maximised window it is the close button's.
        framed.drag(QPoint(0, 0), QPoint(50, 50));
        QCOMPARE(framed.window.geometry(), frame);
        QCOMPARE(framed.content->presses, 1);

        framed.window.setWindowState(Qt::WindowNoState);
        QVERIFY(framed.grip()->isVisible());
        // Away from the first press, which would make this one a double click.
        framed.drag(QPoint(2, 12), QPoint(50, 50));
        // Still the one press from the maximised phase: the visible grip took this one.
        QCOMPARE(framed.content->presses, 1);
        QCOMPARE(framed.window.geometry().bottomRight(), frame.bottomRight());
    }

    // Covers both ways of asking for a size. The second request is one pixel short each way and is
    // raised to the minimum, while its position is kept.
    void minimumSizeHoldsForEveryRequest()
    {
        AppWindow window;
        QCOMPARE(window.minimumSize(), QSize(AppWindow::minimumWidth, AppWindow::minimumHeight));
        window.show();
        window.resize(300, 200);
        QCOMPARE(window.size(), QSize(700, 480));
        window.setGeometry(10, 20, 699, 479);
        QCOMPARE(window.geometry(), QRect(10, 20, 700, 480));
    }

    void maximiseAndRestoreWithoutAWindowManager()
    {
        // Declared before the registry, so it is destroyed after it and the folder outlives the
        // stores opened inside.
        QTemporaryDir folder;
        StoreRegistry registry;
        registry.init(folder.path());
        // A window small enough for this platform's small screen.
        QWidget window;
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.setMinimumSize(60, 40);
        const QRect normal(20, 30, 150, 100);
        window.setGeometry(normal);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WindowGeometryMemory memory(window, registry.open(QStringLiteral("settings")));
        WindowMaximizer &maximizer = WindowMaximizer::of(window);
        // Asking again for the same window gives the same object, so state held by the maximizer
        // is not split between callers.
        QCOMPARE(&WindowMaximizer::of(window), &maximizer);

        maximizer.toggle();
        QVERIFY(window.isMaximized());
        // The state changes at once, but the frame may follow later, so the geometry is polled
        // here while the state is checked directly.
        QTRY_COMPARE(window.geometry(), availableArea(window));
        QVERIFY(maximizer.isMaximizedByHand());
        // What is remembered is the frame the window returns to.
        QCOMPARE(memory.current(), WindowPlacement({normal, true}));

        maximizer.toggle();
        QVERIFY(!window.isMaximized());
        // Going back needs no polling: the old frame must be in place as soon as toggle() returns.
        QCOMPARE(window.geometry(), normal);
        QCOMPARE(memory.current(), WindowPlacement({normal, false}));

        // Restored before the platform had its moment: the window stays where it is.
        maximizer.maximize();
        maximizer.restore();
        // Waits twice the settling time so that a step left over from maximize() would have had
        // its chance to run. If it still acted after restore(), the window would be spread over
        // the screen here.
        QTest::qWait(WindowMaximizer::settleMs * 2);
        QCOMPARE(window.geometry(), normal);

        // A remembered maximised window comes back maximised over the free area.
        maximizer.maximize();
        QTRY_COMPARE(window.geometry(), availableArea(window));
        // Saved while maximised, then restored by hand, so the maximised state seen after
        // memory.restore() must come from what was saved and not from the window's own state.
        memory.save();
        maximizer.restore();
        QCOMPARE(window.geometry(), normal);
        memory.restore();
        QVERIFY(window.isMaximized());
        QTRY_COMPARE(window.geometry(), availableArea(window));
        // Closes the stores while the temporary folder is still there; it is removed when the
        // function ends.
        registry.closeAll();
    }
};

int main(int argc, char *argv[])
{
    // No window manager at all, also where the tests run offscreen otherwise: the offscreen platform plays one that
    // maximises.
    qputenv("QT_QPA_PLATFORM", "minimal");
    // The platform plugin is chosen in this constructor, so the environment variable has to be set
    // before it; setting it later would have no effect.
    QApplication app(argc, argv);
    TestWindowFrame test;
    // Returns the number of failures, so the process exits with 0 when all passed. The arguments
    // are handed on so that single test functions can be picked on the command line.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_frame.moc"
