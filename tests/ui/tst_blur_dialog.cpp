/*
 * Drives blur dialogs with real widgets, key presses and clicks, and checks where they lie, how
 * they close and when the answer arrives. Most tests make a host window and an empty outcome, and
 * start a coroutine that opens the dialog and later writes the answer into that outcome. The
 * coroutine hands control back while the dialog is open, so a test can inspect and operate it in
 * plain sequential code. Answers come from the event loop, which is why tests wait for them
 * instead of checking at once. Nothing is shared between tests.
 */
#include "core/common/Errors.h"
#include "ui/dialogs/BlurDialogTransition.h"
#include "ui/dialogs/DialogSurface.h"
#include "ui/dialogs/ShowBlurDialog.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace quorvel::ui;

namespace {

// What ask() leaves behind. `resumed` is needed beside `value` because an empty value is both the
// starting state and the answer of a dismissed dialog.
struct Outcome
{
    bool resumed = false;
    std::optional<QString> value;
};

// A small form: a text field and a button that closes the dialog with the text.
QWidget *form(const BlurDialogCloser<QString> &closer)
{
    auto *content = new QWidget;
    content->setMinimumSize(240, 120);
    auto *layout = new QVBoxLayout(content);
    auto *field = new QLineEdit(content);
    // The object names are how the tests find the field and the button inside an open dialog.
    field->setObjectName(QStringLiteral("field"));
    layout->addWidget(field);
    auto *ok = new QPushButton(QStringLiteral("OK"), content);
    ok->setObjectName(QStringLiteral("ok"));
    // The text is read at the moment of the click, so it includes what was typed after the form
    // was built.
    QObject::connect(ok, &QPushButton::clicked, content, [closer, field] { closer.close(field->text()); });
    layout->addWidget(ok);
    return content;
}

// Opens the form and records its answer. `outcome` is written after the wait, so it must stay
// alive until then or until the dialog is destroyed with its host. `label` is taken by value, so
// the coroutine owns its copy.
QCoro::Task<> ask(QWidget *host, Outcome *outcome, QString label = {})
{
    outcome->value = co_await showBlurDialog<QString>(host, form, std::move(label));
    outcome->resumed = true;
}

// A white host with a black square: edges that a blur must soften.
class Picture final : public QWidget
{
protected:
    // At a width of 800 the columns 0 to 399 are black and 400 onwards white; the backdrop test
    // measures around that edge.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.fillRect(QRect(0, 0, width() / 2, height()), Qt::black);
    }
};

// A shown, active 800 x 600 window for the dialogs to open in.
struct Host
{
    Picture widget;
    Host()
    {
        widget.resize(800, 600);
        widget.show();
        widget.activateWindow();
        // The focus checks need this wait: QApplication::focusWidget() is null as long as no
        // window of the application is active.
        QVERIFY(QTest::qWaitForWindowActive(&widget));
    }
    // Qt lists child widgets in stacking order, lowest first, so the last dialog in the list is
    // the topmost.
    [[nodiscard]] QList<BlurDialog *> dialogs() const
    {
        return widget.findChildren<BlurDialog *>(QString(), Qt::FindDirectChildrenOnly);
    }
};

} // namespace

class TestBlurDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows for transitionCurves(). Blur and veil ease out as 1 - (1 - t)³ over the whole time: at
    // 0.5 that is 0.875, giving a sigma of 8.75 and a veil of 0.1575. The dialog itself waits
    // until 0.18 and uses the remaining 0.82: at 0.5 it is 0.32 / 0.82 ≈ 0.39 of the way, giving
    // an opacity of about 0.773 and a scale of about 0.9955.
    void transitionCurves_data()
    {
        QTest::addColumn<qreal>("t");
        QTest::addColumn<qreal>("sigma");
        QTest::addColumn<qreal>("veil");
        QTest::addColumn<qreal>("dialogOpacity");
        QTest::addColumn<qreal>("dialogScale");
        QTest::newRow("closed") << 0.0 << 0.0 << 0.0 << 0.0 << 0.98;
        QTest::newRow("dialog not yet started") << 0.18 << 10 * (1 - 0.82 * 0.82 * 0.82)
                                                << 0.18 * (1 - 0.82 * 0.82 * 0.82) << 0.0 << 0.98;
        QTest::newRow("half way") << 0.5 << 8.75 << 0.1575 << 1 - std::pow(1 - 0.32 / 0.82, 3)
                                  << 0.98 + 0.02 * (1 - std::pow(1 - 0.32 / 0.82, 3));
        QTest::newRow("open") << 1.0 << 10.0 << 0.18 << 1.0 << 1.0;
    }
    void transitionCurves()
    {
        QFETCH(qreal, t);
        QFETCH(qreal, sigma);
        QFETCH(qreal, veil);
        QFETCH(qreal, dialogOpacity);
        QFETCH(qreal, dialogScale);
        // An absolute tolerance, because QCOMPARE compares floating-point values relatively, which
        // does not work for the rows that expect 0.
        QVERIFY(qAbs(BlurDialogTransition::blurSigma(t) - sigma) < 1e-9);
        QVERIFY(qAbs(BlurDialogTransition::veilOpacity(t) - veil) < 1e-9);
        QVERIFY(qAbs(BlurDialogTransition::dialogOpacity(t) - dialogOpacity) < 1e-9);
        QVERIFY(qAbs(BlurDialogTransition::dialogScale(t) - dialogScale) < 1e-9);
    }

    // The dialog is a child widget that covers the host, not a window of its own, so it has to
    // follow the host's size.
    void isALayerInsideTheHostWindow()
    {
        Host host;
        Outcome outcome;
        ask(&host.widget, &outcome);
        // The caller got control back at once: no event loop ran while the dialog is open.
        QCOMPARE(host.dialogs().size(), 1);
        QVERIFY(!outcome.resumed);
        BlurDialog *dialog = host.dialogs().first();
        QVERIFY(!dialog->isWindow());
        QCOMPARE(dialog->geometry(), host.widget.rect());
        QCOMPARE(dialog->accessibleName(), QStringLiteral("Закрыть диалог"));
        QCOMPARE(BlurDialog::defaultBarrierLabel(), QStringLiteral("Закрыть диалог"));
        // The content is centred and holds the keyboard focus.
        QCOMPARE(dialog->surface()->geometry().center(), host.widget.rect().center());
        QCOMPARE(QApplication::focusWidget(), dialog->findChild<QLineEdit *>(QStringLiteral("field")));

        // Checked without a wait: the layer and its card must have moved by the time resize()
        // returns.
        host.widget.resize(1000, 700);
        QCOMPARE(dialog->geometry(), host.widget.rect());
        QCOMPARE(dialog->surface()->geometry().center(), host.widget.rect().center());
    }

    void ownBarrierLabel()
    {
        Host host;
        Outcome outcome;
        ask(&host.widget, &outcome, QStringLiteral("Настройки"));
        QCOMPARE(host.dialogs().first()->accessibleName(), QStringLiteral("Настройки"));
    }

    // The click only starts the closing. The awaiting code runs later from the event loop, not
    // inside the button's click handler, and so cannot pull the dialog away from under it.
    void resultReachesTheAwaitingCodeFromTheEventLoop()
    {
        Host host;
        Outcome outcome;
        ask(&host.widget, &outcome);
        BlurDialog *dialog = host.dialogs().first();
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("field")), QStringLiteral("answer"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("ok")), Qt::LeftButton);
        QVERIFY(dialog->isClosing());
        QVERIFY(!outcome.resumed);
        QTRY_VERIFY(outcome.resumed);
        QCOMPARE(outcome.value, std::optional<QString>(QStringLiteral("answer")));
        // A wait of its own, because the answer may arrive while the dialog is still fading out.
        QTRY_VERIFY(host.dialogs().isEmpty());
    }

    // Once closing has begun, neither another value nor a dismissal may replace the first answer.
    void onlyTheFirstCloseCounts()
    {
        Host host;
        Outcome outcome;
        ask(&host.widget, &outcome);
        BlurDialog *dialog = host.dialogs().first();
        dialog->closeWith(QStringLiteral("first"));
        dialog->closeWith(QStringLiteral("second"));
        dialog->dismiss();
        QTRY_VERIFY(outcome.resumed);
        QCOMPARE(outcome.value, std::optional<QString>(QStringLiteral("first")));
    }

    void dismissals_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("escape") << QStringLiteral("escape");
        QTest::newRow("backdrop click") << QStringLiteral("backdrop");
    }
    // Both ways of dismissing must resume the caller with an empty value.
    void dismissals()
    {
        QFETCH(QString, how);
        Host host;
        Outcome outcome;
        ask(&host.widget, &outcome);
        BlurDialog *dialog = host.dialogs().first();
        QTRY_VERIFY(!dialog->isTransitionRunning());
        if (how == QLatin1String("escape")) {
            // Sent to the text field rather than to the dialog, so this also covers Escape pressed
            // while typing.
            QTest::keyClick(dialog->findChild<QLineEdit *>(QStringLiteral("field")), Qt::Key_Escape);
        } else {
            // The card is centred, so a point 5 pixels from the corner hits the bare backdrop.
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        }
        QTRY_VERIFY(outcome.resumed);
        QCOMPARE(outcome.value, std::nullopt);
    }

    void clickOnTheCardKeepsTheDialog()
    {
        Host host;
        Outcome outcome;
        ask(&host.widget, &outcome);
        BlurDialog *dialog = host.dialogs().first();
        const QRect card = dialog->surface()->geometry();
        // An empty spot of the card: the press travels up from the card to the layer.
        QTest::mouseClick(dialog->surface(), Qt::LeftButton, {}, QPoint(card.width() - 2, card.height() - 2));
        // The same rule with the layer as the direct receiver: the click lies within the card's
        // rectangle, so position counts, not just which widget got the event.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, card.center());
        // That nothing happens can only be shown by giving an unwanted close time to take effect.
        QTest::qWait(400);
        QVERIFY(!dialog->isClosing());
        QVERIFY(!outcome.resumed);
    }

    // Focus must go round inside the dialog although the same window holds another field that Tab
    // could reach.
    void tabStaysInsideTheDialog()
    {
        Host host;
        auto *outside = new QLineEdit(&host.widget);
        // A child added to a window that is already visible stays hidden until shown, and a hidden
        // field could not take the focus, which would make the test prove nothing.
        outside->show();
        Outcome outcome;
        ask(&host.widget, &outcome);
        BlurDialog *dialog = host.dialogs().first();
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("field"));
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("ok"));
        QCOMPARE(QApplication::focusWidget(), field);
        // With two stops in the form, five presses pass the end of the chain more than once.
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() == field || QApplication::focusWidget() == ok);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(QApplication::focusWidget() == field || QApplication::focusWidget() == ok);
    }

    // Escape goes to the dialog with the focus and closes that one alone; the one beneath keeps
    // waiting.
    void dialogsStackAndCloseFromTheTop()
    {
        Host host;
        Outcome first;
        Outcome second;
        ask(&host.widget, &first);
        ask(&host.widget, &second);
        const QList<BlurDialog *> dialogs = host.dialogs();
        QCOMPARE(dialogs.size(), 2);
        // The newer one lies on top and has the keyboard.
        QCOMPARE(host.widget.children().indexOf(dialogs[1]) > host.widget.children().indexOf(dialogs[0]), true);
        QVERIFY(dialogs[1]->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(second.resumed);
        QVERIFY(!first.resumed);
        QVERIFY(!dialogs[0]->isClosing());
    }

    // The notices widget is older than the dialog and would normally end up beneath it; the
    // property keeps it last in the child list, which means topmost.
    void layersMarkedToStayAboveRemainOnTop()
    {
        Host host;
        auto *notices = new QWidget(&host.widget);
        notices->setProperty(BlurDialog::stayAboveDialogsProperty, true);
        notices->setGeometry(0, 500, 200, 100);
        notices->show();
        Outcome outcome;
        ask(&host.widget, &outcome);
        QCOMPARE(host.widget.children().last(), notices);
        // The point lies within the widget's area, x from 0 to 199 and y from 500 to 599, so
        // childAt() tells which layer is on top there.
        QCOMPARE(host.widget.childAt(100, 550), notices);
    }

    void backdropIsTheHostBlurredUnderAVeil()
    {
        Host host;
        Outcome outcome;
        ask(&host.widget, &outcome);
        BlurDialog *dialog = host.dialogs().first();
        // The expected colours hold only for the finished state, with sigma 10 and the veil at
        // 0.18.
        QTRY_VERIFY(!dialog->isTransitionRunning());
        QCOMPARE(dialog->progress(), 1.0);
        const QImage picture = dialog->grab().toImage();
        const int edge = host.widget.width() / 2;
        // Near the top, clear of the centred card, so only the backdrop is sampled.
        const int y = 20;
        // Far from the edge: the colours under the 18 % veil (white becomes 255 * 0.82).
        QVERIFY(qAbs(qRed(picture.pixel(edge + 100, y)) - 209) <= 2);
        QVERIFY(qRed(picture.pixel(edge - 100, y)) <= 2);
        // At the edge: a soft ramp instead of a step.
        const int atEdge = qRed(picture.pixel(edge, y));
        // Half black and half white under the veil is about 209 / 2 ≈ 104; the wide range leaves
        // room for how the blur is computed. Six pixels to each side, still within one sigma, the
        // ramp must already be darker and brighter.
        QVERIFY2(atEdge > 60 && atEdge < 150, qPrintable(QString::number(atEdge)));
        QVERIFY(qRed(picture.pixel(edge - 6, y)) < atEdge);
        QVERIFY(qRed(picture.pixel(edge + 6, y)) > atEdge);
    }

    void destroyedWithItsWindowNeverAnswers()
    {
        // The waiting code belongs to the window as a rule; waking it would touch dead objects.
        auto host = std::make_unique<Host>();
        Outcome outcome;
        ask(&host->widget, &outcome);
        // Destroys the dialog along with its host, while `outcome` is still alive to show a wrong
        // wake-up. The wait below gives a queued one the chance to run.
        host.reset();
        QTest::qWait(100);
        QVERIFY(!outcome.resumed);
    }

    // The form without a coroutine: the answer goes to a callback, again from the event loop and
    // not from within closeWith().
    void callbackForm()
    {
        Host host;
        // The outer optional tells whether the callback has run, the inner one whether there was
        // an answer or a dismissal.
        std::optional<std::optional<int>> received;
        BlurDialog *dialog = openBlurDialog<int>(
            &host.widget, [](const BlurDialogCloser<int> &) { return new QWidget; },
            [&received](std::optional<int> value) { received = value; });
        dialog->closeWith(42);
        QVERIFY(!received);
        QTRY_VERIFY(received.has_value());
        QCOMPARE(*received, std::optional<int>(42));
    }

    // Content may keep a copy of its closer for later work, so calls on it must stay harmless
    // after the dialog has been deleted.
    void closerOutlivesItsDialog()
    {
        Host host;
        std::optional<BlurDialogCloser<int>> kept;
        std::optional<std::optional<int>> received;
        openBlurDialog<int>(
            &host.widget,
            [&kept](const BlurDialogCloser<int> &closer) {
                kept = closer;
                return new QWidget;
            },
            [&received](std::optional<int> value) { received = value; });
        kept->close(1);
        QTRY_VERIFY(received.has_value());
        // The answer alone does not mean the dialog is gone; the calls below are meant for a
        // dialog already deleted.
        QTRY_VERIFY(host.dialogs().isEmpty());
        kept->close(2); // the dialog is gone: nothing happens
        kept->dismiss();
        QCOMPARE(*received, std::optional<int>(1));
    }

    // Without a host there is nothing to cover or blur, so open() refuses with an exception.
    void hostIsRequired()
    {
        QVERIFY_THROWS_EXCEPTION(quorvel::ArgumentError,
                                 BlurDialog::open(nullptr, [](BlurDialog *) { return new QWidget; }));
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestBlurDialog)
#include "tst_blur_dialog.moc"
