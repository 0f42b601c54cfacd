/*
 * Checks which rows a CardGridView reports as shown and how CardAnimations reacts to cards that
 * arrive, move, change or come under the pointer. A test builds a Grid, which ties a small list
 * model, a delegate that paints nothing, the view and the animations together, and then changes it
 * through the model, scrolling, resizing, keys or a mouse event. Animations are looked up by card
 * id rather than by row, so a card can be followed across a model reset. Their start is checked
 * right after the change, without a turn of the event loop, and their end is polled.
 */
#include "ui/widgets/grid/CardAnimations.h"
#include "ui/widgets/grid/CardGridView.h"
#include "ui/widgets/grid/CardRole.h"

#include <QAbstractListModel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>

using namespace quorvel;
using namespace quorvel::ui;
using namespace Qt::StringLiterals;

namespace {

// The values one card gives for the roles. An invalid QVariant stands for a role without a value,
// as in the cards numbered() makes.
struct Card
{
    QString id;
    QVariant key;
    QVariant count;
    QVariant chipCount;
    QVariant chips;
};

// Cards with the roles the animations read; every change goes through the model's own notifications.
class CardListModel final : public QAbstractListModel
{
public:
    void reset(QList<Card> cards)
    {
        beginResetModel();
        m_cards = std::move(cards);
        endResetModel();
    }
    void insert(int row, const QList<Card> &cards)
    {
        // The last row is inclusive: two cards inserted at row 3 are announced as rows 3 to 4. The
        // list must not be empty, or the range would end before it begins.
        beginInsertRows({}, row, row + int(cards.size()) - 1);
        for (qsizetype i = 0; i < cards.size(); ++i) {
            m_cards.insert(row + i, cards.at(i));
        }
        endInsertRows();
    }
    void replace(int row, const Card &card)
    {
        m_cards[row] = card;
        // Without a list of roles the signal means that any role of the row may have changed.
        Q_EMIT dataChanged(index(row), index(row));
    }
    [[nodiscard]] const Card &at(int row) const { return m_cards.at(row); }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat list: a valid parent is a card, and cards have no children.
        return parent.isValid() ? 0 : int(m_cards.size());
    }
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override
    {
        // The index has to be valid and within the list, since the card is fetched before the role
        // is looked at.
        const Card &card = m_cards.at(index.row());
        switch (role) {
        case CardIdRole: return card.id;
        case CardEntranceKeyRole: return card.key;
        case CardBadgeCountRole: return card.count;
        case CardChipCountRole: return card.chipCount;
        case CardChipsRole: return card.chips;
        default: return {};
        }
    }

private:
    QList<Card> m_cards;
};

// Counts the tiles painted, to show that what is checked happened without painting.
class CountingDelegate final : public QStyledItemDelegate
{
public:
    void paint(QPainter *, const QStyleOptionViewItem &, const QModelIndex &) const override { ++paints; }
    // Mutable because paint() is const.
    mutable int paints = 0;
};

// Ids run from c0 up, so equal counts give equal ids: resetting to numbered(20) twice is a rebuild
// of the same list, not a change of cards. The key goes into each card alike and marks which list
// they belong to.
QList<Card> numbered(int count, const QVariant &key = {})
{
    QList<Card> cards;
    for (int i = 0; i < count; ++i) {
        cards.append(Card{u"c"_s + QString::number(i), key, {}, {}, {}});
    }
    return cards;
}

// Two columns of 150 x 80 tiles, 16 from the edges and 12 apart, in a 400 x 300 viewport: the lines of rows 0-1,
// 2-3, 4-5 and 6-7 reach into it at the top.
struct Grid
{
    explicit Grid(CardAnimations::EntranceRule rule = {}, int cards = 20)
    {
        // Lets show() lay the view out and mark it visible without a window appearing on the
        // screen.
        view.setAttribute(Qt::WA_DontShowOnScreen);
        // The rule ignores the width it is given, so the geometry stays fixed. Lines start every
        // 80 + 12 = 92 pixels from 16 on: the fourth starts at 292 and just reaches into the 300
        // pixels, the fifth at 384 does not. That is why rows 0 to 7 are in reach.
        view.setColumnRule([](double) { return GridColumns{2, 150, 80}; }, 16, 12, 16);
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        animations = new CardAnimations(&view, {}, rule);
        // The cards come in after the animations are attached, so that their arrival is noticed.
        // The size and show() follow, and with them the first tiles in view.
        model.reset(numbered(cards));
        view.resize(400, 300);
        view.show();
    }

    [[nodiscard]] QString id(int row) const { return model.at(row).id; }
    // Null when the card has no entrance running or waiting. The row is turned into the id of the
    // card that is there now.
    [[nodiscard]] const StaggeredFadeSlide *entrance(int row) const { return animations->entrance(id(row)); }
    void scrollTo(int offset) { view.verticalScrollBar()->setValue(offset); }

    // The view only borrows the model and the delegate. Declared before it, they are destroyed
    // after it.
    CardListModel model;
    CountingDelegate delegate;
    CardGridView view;
    CardAnimations *animations = nullptr;
};

// Unrolls the reported ranges, both ends inclusive, in the order they came and with repeats kept:
// (8, 9) and (10, 11) become 8, 9, 10, 11. The comparison therefore also catches rows reported
// twice.
QList<int> rowsOf(const QSignalSpy &spy)
{
    QList<int> rows;
    for (const QList<QVariant> &range : spy) {
        for (int row = range.at(0).toInt(); row <= range.at(1).toInt(); ++row) {
            rows.append(row);
        }
    }
    return rows;
}

// Both ends are included: span(8, 11) is 8, 9, 10, 11.
QList<int> span(int first, int last)
{
    QList<int> rows;
    for (int row = first; row <= last; ++row) {
        rows.append(row);
    }
    return rows;
}

} // namespace

class TestCardGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tilesShown_data()
    {
        QTest::addColumn<std::function<void(Grid &)>>("change");
        QTest::addColumn<QList<int>>("reported");
        // A line 92 pixels high; two lines down, the first line is out of reach and two more are in.
        QTest::newRow("scrolled down") << std::function([](Grid &grid) { grid.scrollTo(184); }) << span(8, 11);
        // At 184 the viewport covers 184 to 484. The second line ends at 188 and stays in by 4
        // pixels, so on the way back only the first line, rows 0 and 1, is new.
        QTest::newRow("scrolled down and back") << std::function([](Grid &grid) {
            grid.scrollTo(184);
            grid.scrollTo(0);
        }) << span(8, 11) + span(0, 1);
        // The viewport then ends at 320, short of the fifth line at 384, and the first line is
        // still in view.
        QTest::newRow("scrolled less than a line")
            << std::function([](Grid &grid) { grid.scrollTo(20); }) << QList<int>{};
        QTest::newRow("taller") << std::function([](Grid &grid) { grid.view.resize(400, 500); }) << span(8, 11);
        QTest::newRow("reset") << std::function([](Grid &grid) { grid.model.reset(numbered(20)); }) << span(0, 7);
        // Rows 0 to 2 keep their cards. From row 3 on each tile in view holds another card than
        // before, so the report runs to row 7 and not just over the two new rows.
        QTest::newRow("rows inserted in view")
            << std::function([](Grid &grid) { grid.model.insert(3, numbered(2)); }) << span(3, 7);
        QTest::newRow("rows appended out of view")
            << std::function([](Grid &grid) { grid.model.insert(20, numbered(5)); }) << QList<int>{};
        QTest::newRow("data changed in view") << std::function([](Grid &grid) {
            grid.model.replace(5, Card{u"x"_s, {}, {}, {}, {}});
        }) << QList<int>{5};
        QTest::newRow("data changed out of view") << std::function([](Grid &grid) {
            grid.model.replace(15, Card{u"x"_s, {}, {}, {}, {}});
        }) << QList<int>{};
        // While the view is hidden neither the reset nor the scrolling is reported.
        QTest::newRow("hidden") << std::function([](Grid &grid) {
            grid.view.hide();
            grid.model.reset(numbered(20));
            grid.scrollTo(184);
        }) << QList<int>{};
        // Showing the view again reports the tiles in reach anew, although no card has changed.
        QTest::newRow("hidden and shown again") << std::function([](Grid &grid) {
            grid.view.hide();
            grid.view.show();
        }) << span(0, 7);
    }

    void tilesShown()
    {
        QFETCH(std::function<void(Grid &)>, change);
        QFETCH(QList<int>, reported);
        Grid grid;
        QCOMPARE(grid.view.shownRows(), std::pair(0, 7));
        // The spy is made after the grid is complete, so the reports from building it are not
        // counted.
        QSignalSpy shown(&grid.view, &CardGridView::tilesShown);
        change(grid);
        // Compared without waiting, so the view has to report during the change itself.
        QCOMPARE(rowsOf(shown), reported);
    }

    void entranceStartsWhenRowsArriveWithoutPaint()
    {
        Grid grid({.replayOnMove = true});
        QSignalSpy reset(&grid.view, &CardGridView::tilesReset);
        grid.model.reset(numbered(20, u"list"_s));
        QCOMPARE(reset.size(), 1);
        // The cards in reach enter one after the other; those further down wait until they come into view.
        for (int row = 0; row <= 7; ++row) {
            QVERIFY2(grid.entrance(row) != nullptr, qPrintable(grid.id(row)));
            QCOMPARE(grid.entrance(row)->opacity(), 0.0);
            // Each card waits for the delay that belongs to its row, and until that is over it
            // stays fully transparent.
            QCOMPARE(grid.entrance(row)->pendingDelay(), StaggeredFadeSlide::startDelay(row));
        }
        QCOMPARE(grid.entrance(8), nullptr);
        QCOMPARE(grid.delegate.paints, 0);

        // Two lines down, rows 8 to 11 come into reach. Row 12 starts at 16 + 6 * 92 = 568, beyond
        // the lower edge at 484, and has no entrance yet.
        grid.scrollTo(184);
        QVERIFY(grid.entrance(8) != nullptr);
        QCOMPARE(grid.entrance(12), nullptr);
        QCOMPARE(grid.delegate.paints, 0);

        // A card still entering starts over in another list.
        QTRY_VERIFY(grid.entrance(2) != nullptr && grid.entrance(2)->opacity() > 0);
        // The ids are the same as before; the new entrance key alone makes this another list, and
        // both the opacity and the delay start over.
        grid.model.reset(numbered(20, u"other"_s));
        QCOMPARE(grid.entrance(2)->opacity(), 0.0);
        QCOMPARE(grid.entrance(2)->pendingDelay(), StaggeredFadeSlide::startDelay(2));

        // Once in place a card keeps no animation.
        QTRY_COMPARE(grid.entrance(0), nullptr);
        QTRY_COMPARE(grid.entrance(2), nullptr);
    }

    void entranceRules_data()
    {
        QTest::addColumn<bool>("replayOnMove");
        QTest::addColumn<bool>("oncePerAppearance");
        QTest::addColumn<std::function<void(Grid &)>>("change");
        QTest::addColumn<bool>("entersAgain");
        // Card c1 has entered at row 1; then the change.
        const auto rebuilt = std::function([](Grid &grid) { grid.model.reset(numbered(20)); });
        // Puts c1 from row 1 to row 3, with c2 and c3 moving up. The ids and keys stay the same,
        // so the place is the one thing that changes.
        const auto moved = std::function([](Grid &grid) {
            QList<Card> cards = numbered(20);
            cards.move(1, 3);
            grid.model.reset(cards);
        });
        const auto otherKey = std::function([](Grid &grid) { grid.model.reset(numbered(20, u"query"_s)); });
        // Out of the built rows and back, while still in the whole list.
        const auto unbuiltAndBack = std::function([](Grid &grid) {
            grid.model.reset(numbered(1));
            grid.model.reset(numbered(20));
        });
        // Out of the whole list and back.
        const auto leftAndBack = std::function([](Grid &grid) {
            grid.model.reset(numbered(1));
            // Names the ids still in the list, and c1 is not among them, so its appearance is
            // forgotten. The call has to come while c1 is away, before the second reset brings it
            // back.
            grid.animations->keepAppeared({u"c0"_s});
            grid.model.reset(numbered(20));
        });
        QTest::newRow("phrase: rebuilt") << true << false << rebuilt << false;
        QTest::newRow("phrase: moved") << true << false << moved << true;
        QTest::newRow("phrase: another list") << true << false << otherKey << true;
        // The same change as for "image: unbuilt and back" with the opposite result:
        // oncePerAppearance remembers c1 while it is out of the model, and the phrase rule does
        // not.
        QTest::newRow("phrase: unbuilt and back") << true << false << unbuiltAndBack << true;
        QTest::newRow("image: rebuilt") << false << true << rebuilt << false;
        QTest::newRow("image: moved") << false << true << moved << false;
        QTest::newRow("image: unbuilt and back") << false << true << unbuiltAndBack << false;
        QTest::newRow("image: left the list and back") << false << true << leftAndBack << true;
    }

    void entranceRules()
    {
        QFETCH(bool, replayOnMove);
        QFETCH(bool, oncePerAppearance);
        QFETCH(std::function<void(Grid &)>, change);
        QFETCH(bool, entersAgain);
        Grid grid({.replayOnMove = replayOnMove, .oncePerAppearance = oncePerAppearance});
        QVERIFY(grid.animations->entrance(u"c1"_s) != nullptr);
        // The first entrance has to end before the change. Otherwise an entrance found afterwards
        // could be the first one still running.
        QTRY_COMPARE(grid.animations->entrance(u"c1"_s), nullptr);
        change(grid);
        QCOMPARE(grid.animations->entrance(u"c1"_s) != nullptr, entersAgain);
    }

    void badgePulsesWhenTheCountChanges()
    {
        Grid grid;
        // Gives the same count to a card in view, row 0, and to one far below the viewport, row
        // 15, so that one reset tests both.
        const auto withCount = [](qint64 count) {
            QList<Card> cards = numbered(20);
            cards[0].count = count;
            cards[15].count = count;
            return cards;
        };
        grid.model.reset(withCount(3));
        // Going from no count to 3 is no change of a shown number, and neither is the second reset
        // to 3, so the progress stays at its resting value of 1.0.
        QCOMPARE(grid.animations->pulse(u"c0"_s).numberProgress, 1.0);
        grid.model.reset(withCount(3));
        QCOMPARE(grid.animations->pulse(u"c0"_s).numberProgress, 1.0);

        // From 3 to 4 the pulse starts at once and keeps the 3 as the number it changes from.
        grid.model.reset(withCount(4));
        const CardAnimations::Pulse pulse = grid.animations->pulse(u"c0"_s);
        QCOMPARE(pulse.previousCount, qint64(3));
        QVERIFY(pulse.numberProgress < 1.0);
        // A card out of view has no number shown to change from.
        QCOMPARE(grid.animations->pulse(u"c15"_s).numberProgress, 1.0);
        QCOMPARE(grid.delegate.paints, 0);
        // At the end the pulse is dropped and the previous count reads 0 again.
        QTRY_COMPARE(grid.animations->pulse(u"c0"_s).previousCount, qint64(0));
    }

    void chipsCrossFadeWhenTheirNumberChanges()
    {
        Grid grid;
        // A plain string stands in for the chips, as the test only needs to tell one content from
        // another.
        const auto withChips = [](int count, const QString &content) {
            QList<Card> cards = numbered(20);
            cards[0].chipCount = count;
            cards[0].chips = content;
            return cards;
        };
        grid.model.reset(withChips(1, u"a"_s));
        // The same number of chips, renamed: nothing to fade.
        grid.model.reset(withChips(1, u"b"_s));
        QCOMPARE(grid.animations->chipOpacity(u"c0"_s), 1.0);
        QVERIFY(!grid.animations->leavingChips(u"c0"_s).isValid());

        // From one chip to none: the content that fades out is "b", the last one shown, not the
        // "a" the card began with. It is held until the fade is over and then given up.
        grid.model.reset(withChips(0, QString()));
        QVERIFY(grid.animations->chipOpacity(u"c0"_s) < 1.0);
        QCOMPARE(grid.animations->leavingChips(u"c0"_s), QVariant(u"b"_s));
        QTRY_COMPARE(grid.animations->chipOpacity(u"c0"_s), 1.0);
        QVERIFY(!grid.animations->leavingChips(u"c0"_s).isValid());
    }

    // The pointer rests while a rebuild puts another card under it: the card that was under it comes down.
    void keysMoveTheCurrentCardThroughTheTiles_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("expected");
        // 20 cards in two columns; three lines of 80 fit in the 300-pixel viewport.
        QTest::newRow("right") << 4 << Qt::Key_Right << 5;
        QTest::newRow("left across a line") << 4 << Qt::Key_Left << 3;
        QTest::newRow("down") << 4 << Qt::Key_Down << 6;
        QTest::newRow("up") << 4 << Qt::Key_Up << 2;
        // A page is three whole lines of two cards, a step of 6 that keeps the column: 4 + 6 = 10,
        // and 11 - 6 = 5 for page up.
        QTest::newRow("page down") << 4 << Qt::Key_PageDown << 10;
        QTest::newRow("page up") << 11 << Qt::Key_PageUp << 5;
        QTest::newRow("end") << 4 << Qt::Key_End << 19;
        QTest::newRow("home") << 11 << Qt::Key_Home << 0;
    }

    // The keys move the current card and scroll it into view; a modified arrow is no move and goes on to the owner.
    void keysMoveTheCurrentCardThroughTheTiles()
    {
        QFETCH(int, start);
        QFETCH(Qt::Key, key);
        QFETCH(int, expected);
        Grid grid;
        grid.view.setCurrentIndex(grid.model.index(start));
        QTest::keyClick(&grid.view, key);
        QCOMPARE(grid.view.currentIndex().row(), expected);
        // The whole tile has to be in the viewport, not just a part of it. For End this means
        // scrolling down to row 19.
        QVERIFY(grid.view.viewport()->rect().contains(grid.view.visualRect(grid.view.currentIndex())));

        QTest::keyClick(&grid.view, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(grid.view.currentIndex().row(), expected);
    }

    // Choosing a card right after the list grew, before the event loop has turned, still brings it into view.
    void aCardChosenRightAfterTheListGrewIsScrolledTo()
    {
        // Ten cards scroll by a little; the floating bar has followed that range.
        Grid grid({}, 10);
        const auto *bar = grid.view.findChild<QScrollBar *>(u"overlayScrollBar"_s);
        QVERIFY(bar != nullptr);
        // Waits until the floating bar holds the range of the ten cards, so that this short range
        // is what it still has when the list grows.
        QTRY_COMPARE(bar->maximum(), grid.view.verticalScrollBar()->maximum());
        // Five lines take 16 + 5 * 80 + 4 * 12 + 16 = 480 pixels against a viewport of 300, so
        // there is something to scroll.
        QVERIFY(bar->maximum() > 0);
        // mid(10) leaves c10 to c39, which follow the c0 to c9 already there without repeating an
        // id.
        grid.model.insert(10, numbered(40).mid(10));
        // Row 39 lies in the twentieth line, at 16 + 19 * 92 = 1764, far beyond the range of ten
        // cards. A position clamped to that old range would leave it out of view.
        grid.view.setKeyboardCurrent(39);
        QVERIFY(grid.view.verticalScrollBar()->value() > 0);
        QVERIFY(grid.view.viewport()->rect().contains(grid.view.visualRect(grid.model.index(39))));
    }

    void hoverFollowsTheCardUnderThePointer()
    {
        Grid grid;
        const QPointF onFirst = grid.view.visualRect(grid.model.index(0)).center();
        // Built by hand with matching local and global positions and sent to the viewport
        // directly, so the test does not depend on the real pointer.
        QMouseEvent move(QEvent::MouseMove, onFirst, grid.view.viewport()->mapToGlobal(onFirst), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid.view.viewport(), &move);
        QVERIFY(grid.animations->hover(u"c0"_s) != nullptr);
        QVERIFY(grid.animations->hover(u"c0"_s)->isHovered());

        QList<Card> cards = numbered(20);
        // Brings c1 to row 0, under the resting pointer, and c0 to row 5. No further mouse event
        // is sent, so the hover must follow from the reset alone.
        cards.move(0, 5);
        grid.model.reset(cards);
        // The hover object of c0 still exists here while it fades out; it is no longer hovered,
        // and it is dropped once it has come to rest.
        QVERIFY(!grid.animations->hover(u"c0"_s)->isHovered());
        QVERIFY(grid.animations->hover(u"c1"_s)->isHovered());
        QTRY_COMPARE(grid.animations->hover(u"c0"_s), nullptr);
    }
};

QTEST_MAIN(TestCardGrid)
#include "tst_card_grid.moc"
