/*
 * Drives notices from SnackBarCenter through OverlaySnackPresenter to the cards in a
 * SnackOverlayLayer, and checks state, text and geometry at the far end. The center is given
 * timers that never fire, so a notice leaves only when a test acts on it. Positions are read from
 * the layer's target rectangles, which hold at once, while animated or delayed effects are polled
 * with the QTRY macros. The later tests cover stacking above dialogs, a host window that appears
 * late and a change of presenter.
 */
#include "core/ui_state/SnackBarCenter.h"
#include "ui/dialogs/BlurDialog.h"
#include "ui/notifications/CompactNoticeCard.h"
#include "ui/notifications/OverlaySnackPresenter.h"
#include "ui/notifications/SnackOverlayLayer.h"

#include <QTest>
#include <QToolButton>

using namespace quorvel;
using namespace quorvel::ui;

namespace {

// Timers that never fire: the notices stay until a test closes them.
class HeldTimers final : public SnackTimerFactory
{
public:
    // Drops the callback, so nothing can ever expire, but still returns an object because the
    // caller expects a timer to own.
    std::unique_ptr<SnackTimer> start(std::chrono::milliseconds, std::function<void()>) override
    {
        return std::make_unique<SnackTimer>();
    }
};

// Members are built in declaration order and destroyed in reverse, so the host outlives the
// presenter that holds its address.
struct Fixture
{
    QWidget host;
    SnackBarCenter center{std::make_unique<HeldTimers>()};
    OverlaySnackPresenter presenter{&host};

    Fixture()
    {
        host.resize(900, 600);
        host.show();
        center.bindPresenter(&presenter);
    }
    // May be null until a notice has been shown. placed() uses it unchecked, so call that only
    // after a notice is up.
    [[nodiscard]] SnackOverlayLayer *layer() const { return presenter.layer(); }
    // Where a card ends up, in host coordinates, once any movement is over.
    [[nodiscard]] QRect placed(const CompactNoticeCard *card) const { return layer()->targetCardRect(card); }
};

// Numbers the words, so longText(3) gives "слово0 слово1 слово2". The spaces are the places where
// a card can wrap.
QString longText(int words)
{
    QStringList list;
    for (int i = 0; i < words; ++i) {
        list << QStringLiteral("слово%1").arg(i);
    }
    return list.join(QLatin1Char(' '));
}

} // namespace

class TestNotifications : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void autoNoticesStackUpFromTheCorner()
    {
        Fixture f;
        f.center.showAuto(QStringLiteral("первое"));
        f.center.showAuto(QStringLiteral("второе"));
        QVERIFY(f.layer() != nullptr);
        // The list runs from oldest to newest, so index 1 is the card nearest the corner.
        const QList<CompactNoticeCard *> cards = f.layer()->autoCards();
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards[0]->message(), QStringLiteral("первое"));
        QVERIFY(!cards[0]->showsClose());
        const QRect newest = f.placed(cards[1]);
        const QRect older = f.placed(cards[0]);
        QCOMPARE(newest.left(), 12);
        // QRect::bottom() is top + height - 1, hence the + 1 to get the real edge. With a host 600
        // high the newest card ends at 588, and the older one ends 8 pixels above its top.
        QCOMPARE(newest.bottom() + 1, f.host.height() - 12);
        QCOMPARE(older.left(), 12);
        QCOMPARE(older.bottom() + 1 + 8, newest.top());
    }

    void persistentNoticeSitsInTheCornerAndLiftsTheOthers()
    {
        Fixture f;
        f.center.showAuto(QStringLiteral("короткое"));
        const QRect before = f.placed(f.layer()->autoCards().first());

        f.center.showPersistent(QStringLiteral("Обновление готово"), QStringLiteral("update:1"));
        CompactNoticeCard *persistent = f.layer()->persistentCard();
        QVERIFY(persistent != nullptr);
        QVERIFY(persistent->showsClose());
        QCOMPARE(f.placed(persistent).left(), 12);
        QCOMPARE(f.placed(persistent).bottom() + 1, f.host.height() - 12);
        const QRect after = f.placed(f.layer()->autoCards().first());
        // The lift is a fixed 72 pixels: a lone card whose bottom() was 587 moves to 515.
        QCOMPARE(after.bottom(), before.bottom() - 72);
        // The move is animated, and it arrives.
        QTRY_COMPARE(f.layer()->autoCards().first()->cardRect().translated(f.layer()->autoCards().first()->pos()),
                     after);
    }

    void closeButtonShowsTheNextWaitingNotice()
    {
        Fixture f;
        f.center.showPersistent(QStringLiteral("A"), QStringLiteral("a"));
        f.center.showPersistent(QStringLiteral("B"), QStringLiteral("b"));
        auto *close = f.layer()->persistentCard()->findChild<QToolButton *>(QStringLiteral("noticeCloseButton"));
        QVERIFY(close != nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
        // The state moves on to B at once, while the card on screen may follow later and is polled
        // for.
        QCOMPARE(f.center.state().value().persistentMessage, std::optional<QString>(QStringLiteral("B")));
        QTRY_COMPARE(f.layer()->persistentCard()->message(), QStringLiteral("B"));
        // The button is looked up again because the card for B may be a different widget from the
        // one closed before.
        QTest::mouseClick(f.layer()->persistentCard()->findChild<QToolButton *>(QStringLiteral("noticeCloseButton")),
                          Qt::LeftButton);
        QCOMPARE(f.center.state().value().persistentMessage, std::nullopt);
        // With nothing left to show, the layer must hide itself and not stay as an empty sheet
        // over the window.
        QTRY_VERIFY(f.layer()->isHidden());
    }

    void cardText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short") << QStringLiteral("Скопировано") << 1 << false;
        QTest::newRow("two lines") << longText(9) << 2 << false;
        QTest::newRow("too long") << longText(60) << 3 << true;
        // Three line breaks make four lines; a card keeps three, so the last one kept must end in
        // an ellipsis.
        QTest::newRow("line breaks") << QStringLiteral("один\nдва\nтри\nчетыре") << 3 << true;
    }
    void cardText()
    {
        QFETCH(QString, message);
        QFETCH(int, lines);
        QFETCH(bool, cut);
        const CompactNoticeCard card(message, 1000, {}, false);
        // The count is checked first because last() needs a non-empty list, and a failed QCOMPARE
        // leaves the function.
        QCOMPARE(card.lines().size(), lines);
        // Compares both ways: text that fits must not get an ellipsis either.
        QCOMPARE(card.lines().last().endsWith(QChar(0x2026)), cut);
        QVERIFY(card.cardRect().width() <= CompactNoticeCard::maxCardWidth);
    }

    void cardNeverWiderThanTheWindowAllows()
    {
        Fixture f;
        f.host.resize(300, 400);
        f.center.showAuto(longText(30));
        const QRect card = f.placed(f.layer()->autoCards().first());
        // 12 pixels stay free on each side, so a 300 pixel host allows a card of at most 276.
        QVERIFY(card.width() <= 300 - 24);
        // A wider host must let the existing card grow again, up to its maximum and no further.
        f.host.resize(1200, 400);
        QCOMPARE(f.placed(f.layer()->autoCards().first()).width(), CompactNoticeCard::maxCardWidth);
    }

    void onlyTheCardsTakeThePointer()
    {
        Fixture f;
        f.center.showAuto(QStringLiteral("уведомление"));
        CompactNoticeCard *card = f.layer()->autoCards().first();
        QCOMPARE(f.layer()->geometry(), f.host.rect());
        // The layer covers the host, yet a hit test at the centre, away from the corner card, must
        // not find it, or it would block the window below.
        QVERIFY(f.host.childAt(f.host.rect().center()) != f.layer());
        const QPoint onCard = f.placed(card).center();
        // The hit may land on a child of the card, such as a label, which counts as the card.
        QVERIFY(f.host.childAt(onCard) == card || card->isAncestorOf(f.host.childAt(onCard)));
    }

    void staysAboveDialogs()
    {
        Fixture f;
        f.center.showAuto(QStringLiteral("над диалогом"));
        BlurDialog::open(&f.host, [](BlurDialog *) { return new QWidget; });
        // Qt moves a raised widget to the end of its parent's child list, so the last child is the
        // one on top.
        QCOMPARE(f.host.children().last(), f.layer());
    }

    void noticesBeforeTheWindowExistAppearLater()
    {
        SnackBarCenter center{std::make_unique<HeldTimers>()};
        QPointer<QWidget> available;
        // The host is asked for through a function, which returns null for now. The QPointer also
        // goes back to null when the host is destroyed, which here happens before the presenter
        // goes.
        OverlaySnackPresenter presenter([&available]() -> QWidget * { return available; });
        center.bindPresenter(&presenter);
        center.showAuto(QStringLiteral("рано"));
        QVERIFY(presenter.layer() == nullptr);
        QVERIFY(presenter.isRetryPending());

        QWidget host;
        host.resize(600, 400);
        host.show();
        available = &host;
        // Nothing is called on the presenter here; its pending retry has to find the host from the
        // event loop and show the early notice.
        QTRY_VERIFY(presenter.layer() != nullptr);
        QCOMPARE(presenter.layer()->parentWidget(), &host);
        QCOMPARE(presenter.layer()->autoCards().size(), 1);
        QCOMPARE(presenter.layer()->autoCards().first()->message(), QStringLiteral("рано"));
    }

    void rebindingRemovesTheOldLayer()
    {
        Fixture f;
        f.center.showAuto(QStringLiteral("x"));
        QPointer<SnackOverlayLayer> old = f.layer();
        QWidget other;
        OverlaySnackPresenter second(&other);
        f.center.bindPresenter(&second);
        // No event loop runs in between, so the old layer must be deleted directly, and the notice
        // must appear in the new one just as promptly.
        QVERIFY(old == nullptr);
        QVERIFY(second.layer() != nullptr);
    }
};

QTEST_MAIN(TestNotifications)
#include "tst_notifications.moc"
