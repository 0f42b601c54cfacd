/*
 * Drives a WindowsTitleBar in a shown top-level window and checks how its parts work together:
 * layout, shared search text, stored home mode, dialog flag, usage reset, frame hit testing and
 * maximising. Tests that need a bar build a ShellFixture first and a BarWindow over it, so that
 * the test and the bar work on the same services. Settings or phrases the bar must find at its
 * start are stored between those two steps. Input goes in as mouse and key events or as writes to
 * the services, and results are read from the widgets and back from the services. What settles
 * through the event loop is polled with the QTRY macros, while plain QCOMPARE and QVERIFY demand
 * that the effect is there at once.
 */
#include "ShellFixture.h"
#include "core/features/phrases/domain/PhraseRepository.h"
#include "core/settings/SettingsKeys.h"
#include "core/storage/RecordStore.h"
#include "core/ui_state/DialogOpenFlag.h"
#include "core/ui_state/SearchTextBuffer.h"
#include "ui/dialogs/BlurDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/dialogs/ShowBlurDialog.h"
#include "ui/platform/WindowHitTest.h"
#include "ui/titlebar/CaptionButton.h"
#include "ui/titlebar/HomeModeToggle.h"
#include "ui/titlebar/TitleBarActions.h"
#include "ui/titlebar/TitleBarCenterControls.h"
#include "ui/titlebar/TitleBarDragArea.h"
#include "ui/titlebar/TitleBarSearchField.h"
#include "ui/titlebar/UpdateIndicator.h"
#include "ui/titlebar/WindowsTitleBar.h"
#include "ui/widgets/TitleBarIconButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

// Lets std::optional<qint64> travel through QVariant as the total column of
// updateIndicatorLooks_data.
Q_DECLARE_METATYPE(std::optional<qint64>)

using namespace quorvel;
using namespace quorvel::ui;

namespace {

// The bar's dialogs as a test wants them: each answers with the callable it is given, and nothing without one.
struct ScriptedBarDialogs final : TitleBarDialogs
{
    // A test assigns this before the click that needs it. Left empty, the matching method falls
    // back to nothing().
    std::function<QCoro::Task<void>(QWidget *host)> settings;
    std::function<QCoro::Task<void>(QWidget *host, HomeViewMode mode)> labelManager;
    std::function<QCoro::Task<void>(QWidget *host)> update;

    // The callable is tested first because invoking an empty std::function throws
    // std::bad_function_call.
    QCoro::Task<void> openSettings(QWidget *host) override { return settings ? settings(host) : nothing(); }
    QCoro::Task<void> openLabelManager(QWidget *host, HomeViewMode mode) override
    {
        return labelManager ? labelManager(host, mode) : nothing();
    }
    QCoro::Task<void> openUpdate(QWidget *host) override { return update ? update(host) : nothing(); }

    // The co_return makes this a coroutine that ends at once, so an unscripted request still gives
    // its caller a task to await.
    static QCoro::Task<void> nothing() { co_return; }
};

// A frameless top-level window holding a title bar over an empty page, like the running program.
struct BarWindow
{
    // The search and flag references are reached through fixture.services, so the fixture must
    // outlive this object; the tests declare it first.
    explicit BarWindow(test::ShellFixture &fixture, int width = 1000)
        : search(fixture.services->searchText()), flag(fixture.services->dialogLock())
    {
        window.setWindowFlag(Qt::FramelessWindowHint);
        auto *layout = new QVBoxLayout(&window);
        // Without margins and spacing the bar spans the whole window, so the width asked for here
        // becomes the width of the bar.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // Made without a parent because the bar's constructor takes the pointer before the layout
        // is filled; addWidget() below then gives it to the window, which deletes it.
        page = new QWidget;
        bar = new WindowsTitleBar(*fixture.services, dialogs, page, &window);
        layout->addWidget(bar);
        // The stretch of 1 hands the page the height the bar leaves over.
        layout->addWidget(page, 1);
        window.resize(width, 500);
        // Shown here so that the visibility and focus checks can hold. The layout may still settle
        // afterwards, which is why tests of the width poll for it.
        window.show();
    }

    [[nodiscard]] TitleBarSearchField *searchField() const { return bar->centerControls()->searchField(); }
    [[nodiscard]] HomeModeToggle *toggle() const { return bar->centerControls()->modeToggle(); }

    SearchTextBuffer &search;
    DialogOpenFlag &flag;
    ScriptedBarDialogs dialogs;
    // Declared after dialogs and so destroyed before them: the bar, a child of this window, is
    // gone before the scripted answers it was handed.
    QWidget window;
    WindowsTitleBar *bar = nullptr;
    QWidget *page = nullptr;
};

// Writes to the settings store without going through the bar. Before a BarWindow exists this sets
// the starting state; afterwards it plays another writer whose change the bar has to notice.
void putSetting(test::ShellFixture &fixture, const QString &key, const QString &value)
{
    fixture.services->settings()->put(RecordKey(key), RecordValue::fromString(value));
}

// Opens a real dialog over the host and completes once it is closed.
QCoro::Task<void> openPlainDialog(QWidget *host, int *opened)
{
    // Counted before the first suspension. A QCoro::Task runs at once up to that point, so the new
    // count is visible as soon as the call returns.
    ++*opened;
    // The content ignores the closer it is handed, so the dialog stays open until a test calls
    // dismiss() on it.
    QCoro::Task<std::optional<bool>> dialog = showBlurDialog<bool>(
        host, [](const BlurDialogCloser<bool> &) { return new QLabel(QStringLiteral("Настройки")); });
    co_await std::move(dialog);
}

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills the table for its
// namesake, which runs once for each row and reads the values with QFETCH.
class TestTitleBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Expected widths in pixels. The field has its 320 at 768 already and does not grow with the
    // bar at 900; below that it narrows to 252 at 700 and ends at 180.
    void searchFieldWidthFollowsTheBarWidth_data()
    {
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<int>("expected");
        QTest::newRow("600: raised to the minimum") << 600 << 180;
        QTest::newRow("700: narrowed") << 700 << 252;
        QTest::newRow("768: just the default") << 768 << 320;
        QTest::newRow("900: default") << 900 << 320;
    }
    void searchFieldWidthFollowsTheBarWidth()
    {
        QFETCH(int, barWidth);
        QFETCH(int, expected);
        test::ShellFixture fixture;
        BarWindow bar(fixture, barWidth);
        // Polled, because the final size reaches the bar through the layout and the event loop.
        QTRY_COMPARE(bar.bar->width(), barWidth);
        QTRY_COMPARE(bar.searchField()->width(), expected);
        // Centred over the whole bar, whatever the parts at its ends take, unless it would then cover the caption
        // buttons of a bar narrower than any window: then it ends where they begin.
        const QRect centre = bar.bar->centerControls()->geometry();
        const int captionLeft = bar.bar->minimizeButton()->geometry().left();
        // Half the group's width is rounded up so that an odd width counts its extra pixel on the
        // right. In a 900 bar a group 401 wide would reach 450 + 201 = 651, and is expected in the
        // centre if the caption buttons begin at 651 or later.
        if (barWidth / 2 + (centre.width() + 1) / 2 <= captionLeft) {
            // One pixel of tolerance covers integer rounding: a group 400 wide at x = 250 in a 900
            // bar spans 250 to 649, and QRect::center() gives 449 where barWidth / 2 is 450.
            QVERIFY2(std::abs(centre.center().x() - barWidth / 2) <= 1,
                     qPrintable(QString::number(centre.center().x())));
        } else {
            // QRect::right() is the last pixel inside the rectangle, so one more is the first free
            // one, where the minimise button has to start.
            QCOMPARE(centre.right() + 1, captionLeft);
        }
    }

    void barPartsNeverOverlap_data()
    {
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("updateShown");
        // The widest left part: phrase mode, with its reset button, and an update waiting.
        QTest::newRow("700, phrases") << 700 << QStringLiteral("phrases") << false;
        QTest::newRow("700, phrases, update shown") << 700 << QStringLiteral("phrases") << true;
        QTest::newRow("700, images, update shown") << 700 << QStringLiteral("images") << true;
        QTest::newRow("768, phrases, update shown") << 768 << QStringLiteral("phrases") << true;
        QTest::newRow("1000, phrases, update shown") << 1000 << QStringLiteral("phrases") << true;
    }
    void barPartsNeverOverlap()
    {
        QFETCH(int, barWidth);
        QFETCH(QString, mode);
        QFETCH(bool, updateShown);
        test::ShellFixture fixture;
        // Stored before the bar is built, so that it starts in this mode and the reset button is
        // there or not from the beginning.
        putSetting(fixture, settings::homeViewModeKey(), mode);
        BarWindow bar(fixture, barWidth);
        if (updateShown) {
            // The state goes straight to the indicator, with no update check behind it.
            bar.bar->actions()->updateIndicator()->setState(UpdateState(UpdatePhase::available));
        }
        QTRY_COMPARE(bar.bar->width(), barWidth);

        QList<std::pair<QString, QRect>> parts;
        const auto add = [&](const QString &name, const QWidget *part) {
            // The parts have different parents, so each rectangle is mapped into the bar's
            // coordinates before they are compared.
            parts.append({name, QRect(part->mapTo(bar.bar, QPoint(0, 0)), part->size())});
        };
        // Direct children only: a widget nested inside a button would be reported as overlapping
        // that button. Hidden actions take no room and are skipped.
        for (const QWidget *action : bar.bar->actions()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (action->isVisible()) {
                add(action->toolTip(), action);
            }
        }
        // Keeps the loop below from passing on a list with actions missing. Phrase mode has the
        // reset button on top of the two actions images has, and a waiting update adds one: "700,
        // phrases, update shown" expects 4.
        QCOMPARE(parts.size(), (mode == u"phrases" ? 3 : 2) + (updateShown ? 1 : 0));
        add(QStringLiteral("search field"), bar.searchField());
        add(QStringLiteral("mode switch"), bar.toggle());
        add(QStringLiteral("minimise"), bar.bar->minimizeButton());
        add(QStringLiteral("maximise"), bar.bar->maximizeButton());
        add(QStringLiteral("close"), bar.bar->closeButton());
        // Compares each pair once, since j starts behind i. Four actions and the five parts added
        // above make 9 parts and 36 pairs.
        for (qsizetype i = 0; i < parts.size(); ++i) {
            QVERIFY2(bar.bar->rect().contains(parts[i].second), qPrintable(parts[i].first));
            for (qsizetype j = i + 1; j < parts.size(); ++j) {
                // Parts may touch: QRect::intersects() needs at least one shared pixel.
                QVERIFY2(!parts[i].second.intersects(parts[j].second),
                         qPrintable(QStringLiteral("%1 %2 meets %3 %4")
                                        .arg(parts[i].first, QDebug::toString(parts[i].second), parts[j].first,
                                             QDebug::toString(parts[j].second))));
            }
        }
    }

    void searchFieldGivesWayWhereTheControlsDoNotFit()
    {
        test::ShellFixture fixture;
        BarWindow bar(fixture, 700);
        TitleBarCenterControls *centre = bar.bar->centerControls();
        const int toggle = bar.toggle()->sizeHint().width();
        // The second argument is the room for both controls. The bar width of 700 asks for a field
        // of 252; with the gap and the switch taken off, this room is 30 short, so the field gives
        // up exactly those 30 and the switch keeps its size.
        centre->setBarWidth(700, 252 + TitleBarCenterControls::spacing + toggle - 30);
        QCOMPARE(bar.searchField()->width(), 222);
        // Too little room for the field, the gap and the switch together. The field stops at its
        // floor instead of shrinking to nothing.
        centre->setBarWidth(700, 100);
        QCOMPARE(bar.searchField()->width(), TitleBarCenterControls::narrowestSearchWidth);
        // Spare room brings the field back to the 252 that a bar of 700 gives, and no further.
        centre->setBarWidth(700, 1000);
        QCOMPARE(bar.searchField()->width(), 252);
    }

    void searchFieldWidthRuleForOtherBars()
    {
        // With false a width of 900 gives 360, where the bar in these tests stops at 320; at 700
        // both come to 252. The infinite width checks that the cap still yields a finite result.
        QCOMPARE(TitleBarCenterControls::searchFieldWidth(900, false), 360);
        QCOMPARE(TitleBarCenterControls::searchFieldWidth(700, false), 252);
        QCOMPARE(TitleBarCenterControls::searchFieldWidth(std::numeric_limits<qreal>::infinity(), true), 320);
    }

    void searchFieldEditsTheSharedText()
    {
        test::ShellFixture fixture;
        BarWindow bar(fixture);
        QLineEdit *editor = bar.searchField()->editor();
        QCOMPARE(bar.searchField()->hintText(), QStringLiteral("Поиск по фразам"));
        QVERIFY(!bar.searchField()->isHighlighted());

        // The key events are sent to the editor directly, so the typing does not depend on the
        // focus, which the test sets further down.
        QTest::keyClicks(editor, QStringLiteral("coffee"));
        QCOMPARE(bar.search.text(), QStringLiteral("coffee"));
        QVERIFY(bar.searchField()->isHighlighted());

        // Enter leaves the text and only ends the editing; the highlight stays for the text.
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(!editor->hasFocus());
        QCOMPARE(bar.search.text(), QStringLiteral("coffee"));
        QVERIFY(bar.searchField()->isHighlighted());

        // Clearing has to arrive at both ends, the shared buffer and the editor showing it.
        QTest::mouseClick(bar.searchField()->clearButton(), Qt::LeftButton);
        QCOMPARE(bar.search.text(), QString());
        QCOMPARE(editor->text(), QString());

        // Blanks alone do not light the frame up; a change from elsewhere reaches the field.
        bar.search.setText(QStringLiteral("   "));
        QCOMPARE(editor->text(), QStringLiteral("   "));
        QVERIFY(!bar.searchField()->isHighlighted());
    }

    void openDialogLocksTheSearchFieldAndTheSwitch()
    {
        test::ShellFixture fixture;
        BarWindow bar(fixture);
        QLineEdit *editor = bar.searchField()->editor();
        editor->setFocus();
        // The window may become active only after some turns of the event loop, and without the
        // focus here the later check that it was lost would prove nothing.
        QTRY_VERIFY(editor->hasFocus());

        // Stands in for an open dialog. The flag stays taken as long as this Hold lives, here
        // until hold.reset().
        std::optional<DialogOpenFlag::Hold> hold = bar.flag.tryHold();
        QVERIFY(hold.has_value());
        // Checked without waiting: by the time tryHold() returns, the field must have dropped the
        // focus and be disabled, or keys typed next would still reach it.
        QVERIFY(!editor->hasFocus());
        QVERIFY(!bar.searchField()->isEnabled());
        QTest::keyClicks(editor, QStringLiteral("x"));
        QCOMPARE(bar.search.text(), QString());
        QTest::mouseClick(bar.searchField()->clearButton(), Qt::LeftButton);
        QTRY_COMPARE(bar.searchField()->lockOpacity(), 0.45);

        QTest::mouseClick(bar.toggle()->segment(HomeViewMode::images), Qt::LeftButton);
        // Something that must not happen cannot be polled for. Delivering the posted events first
        // gives a late write the chance to show itself.
        QCoreApplication::sendPostedEvents();
        // No stored value means the refused click wrote nothing, and the switch goes on showing
        // phrases, its mode while the store is empty.
        QVERIFY(!fixture.services->settings()->get(RecordKey(settings::homeViewModeKey())).has_value());
        QCOMPARE(bar.toggle()->shownMode(), HomeViewMode::phrases);
        QVERIFY(!bar.toggle()->segment(HomeViewMode::images)->isChecked());
        QTRY_COMPARE(bar.toggle()->lockOpacity(), 0.45);

        // Ends the lock. The field is usable at once, while its opacity gets back to 1.0 over
        // time.
        hold.reset();
        QVERIFY(bar.searchField()->isEnabled());
        QTRY_COMPARE(bar.searchField()->lockOpacity(), 1.0);
        // The result must be a single x: the one typed during the lock was dropped, not kept for
        // later, or the text would be "xx".
        QTest::keyClicks(editor, QStringLiteral("x"));
        QCOMPARE(bar.search.text(), QStringLiteral("x"));
    }

    void modeSwitchWritesTheStoredMode()
    {
        test::ShellFixture fixture;
        BarWindow bar(fixture);
        QTest::mouseClick(bar.toggle()->segment(HomeViewMode::images), Qt::LeftButton);
        // The click writes the store before it returns. The switch and the hint are polled, since
        // they may follow the stored value a little later.
        QCOMPARE(fixture.services->settings()->get(RecordKey(settings::homeViewModeKey()))->toString(),
                 QStringLiteral("images"));
        QTRY_COMPARE(bar.toggle()->shownMode(), HomeViewMode::images);
        QTRY_COMPARE(bar.searchField()->hintText(), QStringLiteral("Поиск по изображениям"));
        QVERIFY(bar.toggle()->segment(HomeViewMode::images)->isChecked());
        QVERIFY(!bar.toggle()->segment(HomeViewMode::phrases)->isChecked());

        // Another writer of the mode (a restored backup) moves the switch as well.
        putSetting(fixture, settings::homeViewModeKey(), QStringLiteral("Images"));
        QTRY_COMPARE(bar.toggle()->shownMode(), HomeViewMode::phrases);
    }

    void twoQuickClicksOnSettingsOpenOneDialog()
    {
        test::ShellFixture fixture;
        BarWindow bar(fixture);
        int opened = 0;
        // The lambda is no coroutine itself. It passes the pointer on as an argument, which the
        // coroutine keeps in its own frame, so nothing depends on the closure after the call.
        bar.dialogs.settings = [&opened](QWidget *host) { return openPlainDialog(host, &opened); };
        QSignalSpy requested(bar.bar->actions(), &TitleBarActions::settingsRequested);

        QTest::mouseClick(bar.bar->actions()->settingsButton(), Qt::LeftButton);
        // Arrives with the first dialog already open, as the flag was taken during the first
        // click.
        QTest::mouseClick(bar.bar->actions()->settingsButton(), Qt::LeftButton);
        // A dialog of the main screen is refused as well while this one is open.
        QVERIFY(!bar.flag.tryHold().has_value());
        QCOMPARE(opened, 1);
        // The second click is stopped before the signal, not merely before the dialog.
        QCOMPARE(requested.count(), 1);
        // The dialog is looked for under the page because the bar passes the page to its dialogs
        // as the host.
        const QList<BlurDialog *> open = bar.page->findChildren<BlurDialog *>();
        QCOMPARE(open.size(), 1);
        QVERIFY(bar.flag.isOpen());
        QVERIFY(!bar.searchField()->isEnabled());

        open.first()->dismiss();
        // The flag is released once the awaited task has finished, which may take some turns of
        // the event loop after dismiss().
        QTRY_VERIFY(!bar.flag.isOpen());
        // A further click must open a second dialog, which shows that the flag does not stay taken
        // after the first.
        QTest::mouseClick(bar.bar->actions()->settingsButton(), Qt::LeftButton);
        QCOMPARE(opened, 2);
        // Lets the second dialog's coroutine finish before the window and the scripted answers are
        // destroyed.
        bar.page->findChild<BlurDialog *>()->dismiss();
        QTRY_VERIFY(!bar.flag.isOpen());
    }

    void failingDialogClearsTheFlag()
    {
        test::ShellFixture fixture;
        BarWindow bar(fixture);
        bar.dialogs.labelManager = [](QWidget *, HomeViewMode) -> QCoro::Task<void> {
            throw std::runtime_error("label manager failed");
            // Never reached, but it makes the lambda a coroutine. The exception is then kept in
            // the task and rethrown where that is awaited, instead of leaving the call itself.
            co_return;
        };
        QSignalSpy requested(bar.bar->actions(), &TitleBarActions::labelManagerRequested);
        QTest::mouseClick(bar.bar->actions()->labelManagerButton(), Qt::LeftButton);
        // The flag has to be released on the way out through an exception too; otherwise the
        // search field and the mode switch would stay locked.
        QTRY_VERIFY(!bar.flag.isOpen());
        QCOMPARE(requested.count(), 1);
        // The signal carries the mode shown at the click, phrases here because none is stored.
        QCOMPARE(requested.first().first().value<HomeViewMode>(), HomeViewMode::phrases);
    }

    void resetButtonFollowsUsesAndMode()
    {
        test::ShellFixture fixture;
        PhraseRepository &phrases = *fixture.services->phrases();
        phrases.addPhrase(QStringLiteral("Добрый день"), {});
        BarWindow bar(fixture);
        TitleBarIconButton *reset = bar.bar->actions()->resetUsageButton();
        QVERIFY(reset->isVisible());
        // A phrase without uses leaves nothing to reset, so the button is shown but disabled.
        QVERIFY(!reset->isEnabled());

        phrases.incrementUsage(phrases.getAll().first(), 200);
        QTRY_VERIFY(reset->isEnabled());

        // In image mode the button is hidden rather than disabled. Back in phrase mode it must be
        // enabled at once, since the recorded use is still there.
        putSetting(fixture, settings::homeViewModeKey(), QStringLiteral("images"));
        QTRY_VERIFY(!reset->isVisible());
        putSetting(fixture, settings::homeViewModeKey(), QStringLiteral("phrases"));
        QTRY_VERIFY(reset->isVisible());
        QVERIFY(reset->isEnabled());
    }

    // The first column holds the object names of the dialog's buttons; the second is the usage
    // count expected after two recorded uses, which only a confirmed reset brings to 0.
    void resetConfirmationAnswers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<qint64>("usageAfter");
        QTest::newRow("reset") << QStringLiteral("resetUsageConfirm") << qint64(0);
        QTest::newRow("cancel") << QStringLiteral("resetUsageCancel") << qint64(2);
        QTest::newRow("close button") << QStringLiteral("resetUsageClose") << qint64(2);
    }
    void resetConfirmationAnswers()
    {
        QFETCH(QString, button);
        QFETCH(qint64, usageAfter);
        test::ShellFixture fixture;
        PhraseRepository &phrases = *fixture.services->phrases();
        phrases.addPhrase(QStringLiteral("Добрый день"), {});
        phrases.incrementUsage(phrases.getAll().first(), 200);
        phrases.incrementUsage(phrases.getAll().first(), 200);
        BarWindow bar(fixture);
        // A click on a button that is still disabled would do nothing, and no dialog would open.
        QTRY_VERIFY(bar.bar->actions()->resetUsageButton()->isEnabled());

        QTest::mouseClick(bar.bar->actions()->resetUsageButton(), Qt::LeftButton);
        // Found without waiting, so the dialog has to be created during the click.
        auto *question = bar.page->findChild<ConfirmDialog *>(QStringLiteral("resetUsageConfirmation"));
        QVERIFY(question != nullptr);
        QVERIFY(bar.flag.isOpen());
        auto *answer = question->findChild<QAbstractButton *>(button);
        QVERIFY(answer != nullptr);
        QTRY_VERIFY(answer->isVisible());
        answer->click();
        QTRY_VERIFY(!bar.flag.isOpen());

        // Read again from the repository, since the answer changes what is stored there.
        const Phrase after = phrases.getAll().first();
        QCOMPARE(after.usageCount(), usageAfter);
        // The total and the history keep both uses whatever the answer; a reset clears the current
        // count alone.
        QCOMPARE(after.totalUsageCount(), qint64(2));
        QCOMPARE(after.usageHistory().size(), qsizetype(2));
        // After a reset no use is left and the button goes dark again. After the other two answers
        // the count is still 2 and it stays enabled.
        QTRY_COMPARE(bar.bar->actions()->resetUsageButton()->isEnabled(), usageAfter > 0);
    }

    void systemFrameFindsTheCaptionParts()
    {
        // Where the system answers for the frame, these are the parts it must find in the program's own bar.
        test::ShellFixture fixture;
        BarWindow bar(fixture);
        QVERIFY(QTest::qWaitForWindowExposed(&bar.window));
        // Hit testing works in window coordinates, so the middle of the part is mapped from its
        // own coordinates into the window's.
        const auto hitOver = [&bar](const QWidget *part, QPoint offset = {}) {
            const QPoint centre = part->mapTo(&bar.window, part->rect().center() + offset);
            return WindowHitTest::at(bar.window, centre);
        };
        // The maximise button alone gets a hit of its own. The other two caption buttons, the
        // controls and the page are client area, where the widgets handle the mouse themselves.
        QCOMPARE(hitOver(bar.bar->maximizeButton()), WindowHit::maximizeButton);
        QCOMPARE(hitOver(bar.bar->minimizeButton()), WindowHit::client);
        QCOMPARE(hitOver(bar.bar->closeButton()), WindowHit::client);
        QCOMPARE(hitOver(bar.searchField()), WindowHit::client);
        QCOMPARE(hitOver(bar.toggle()), WindowHit::client);
        QCOMPARE(hitOver(bar.bar->actions()), WindowHit::client);
        QCOMPARE(hitOver(bar.page), WindowHit::client);
        // The stretch between the actions and the centred controls.
        const QRect dragArea = bar.bar->dragArea()->geometry();
        const int left = dragArea.left() + 10;
        // Makes sure that the probed point is not over the centred controls, which would answer
        // client and fail the next check for the wrong reason.
        QVERIFY(left < bar.bar->centerControls()->geometry().left());
        QCOMPARE(WindowHitTest::at(bar.window, bar.bar->mapTo(&bar.window, QPoint(left, 18))), WindowHit::caption);
    }

    void maximiseButtonFollowsTheWindow()
    {
        test::ShellFixture fixture;
        BarWindow bar(fixture);
        QVERIFY(!bar.bar->isMaximized());
        QCOMPARE(bar.bar->maximizeButton()->kind(), CaptionButton::Kind::maximize);

        // The system maximises and restores the window on its own (a shortcut, a snap).
        bar.window.setWindowState(Qt::WindowMaximized);
        QTRY_VERIFY(bar.bar->isMaximized());
        QCOMPARE(bar.bar->maximizeButton()->kind(), CaptionButton::Kind::restore);
        bar.window.setWindowState(Qt::WindowNoState);
        QTRY_VERIFY(!bar.bar->isMaximized());
        QCOMPARE(bar.bar->maximizeButton()->kind(), CaptionButton::Kind::maximize);

        // The button itself, and a double click on the drag area.
        QTest::mouseClick(bar.bar->maximizeButton(), Qt::LeftButton);
        QTRY_VERIFY(bar.window.isMaximized());
        // No polling here: once the window reports the state, the bar must already agree with it.
        QVERIFY(bar.bar->isMaximized());
        // The same double click that would maximise a normal window restores this one, as it is
        // maximised at this point.
        QTest::mouseDClick(bar.bar->dragArea(), Qt::LeftButton);
        QTRY_VERIFY(!bar.window.isMaximized());
        QVERIFY(!bar.bar->isMaximized());
    }

    void updateIndicatorLooks_data()
    {
        QTest::addColumn<UpdatePhase>("phase");
        QTest::addColumn<std::optional<qint64>>("total");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<bool>("spinning");
        const std::optional<qint64> none;
        QTest::newRow("idle") << UpdatePhase::idle << none << false << QString() << false;
        QTest::newRow("checking") << UpdatePhase::checking << none << false << QString() << false;
        QTest::newRow("up to date") << UpdatePhase::upToDate << none << false << QString() << false;
        QTest::newRow("error") << UpdatePhase::error << none << false << QString() << false;
        QTest::newRow("available") << UpdatePhase::available << none << true << QStringLiteral("Доступно обновление")
                                   << false;
        // The two downloading rows differ in the total alone. Without one no share can be worked
        // out and the indicator spins; with 250 of 1000 bytes the share is known and it does not.
        QTest::newRow("downloading, size unknown")
            << UpdatePhase::downloading << none << true << QStringLiteral("Скачивается обновление") << true;
        QTest::newRow("downloading with progress") << UpdatePhase::downloading << std::optional<qint64>(1000) << true
                                                   << QStringLiteral("Скачивается обновление") << false;
        QTest::newRow("ready") << UpdatePhase::ready << none << true << QStringLiteral("Обновление готово к установке")
                               << false;
        QTest::newRow("installing") << UpdatePhase::installing << none << true << QStringLiteral("Доступно обновление")
                                    << false;
    }
    void updateIndicatorLooks()
    {
        QFETCH(UpdatePhase, phase);
        QFETCH(std::optional<qint64>, total);
        QFETCH(bool, shown);
        QFETCH(QString, toolTip);
        QFETCH(bool, spinning);
        QWidget parent;
        auto *indicator = new UpdateIndicator(&parent);
        // isVisible() also depends on the ancestors, so the parent must be shown before the
        // indicator's visibility means anything.
        parent.show();
        // The byte counts are set in each phase, so the rows outside downloading also show that
        // they have no effect there.
        indicator->setState(UpdateState(phase).withBytes(qint64(250), total));
        QCOMPARE(indicator->isVisible(), shown);
        // A hidden indicator's tool tip is not checked; the empty strings in the table are mere
        // fillers.
        if (shown) {
            QCOMPARE(indicator->toolTip(), toolTip);
        }
        QCOMPARE(indicator->isSpinning(), spinning);
        // A default state must hide the indicator and stop its spinning, whichever phase came
        // before.
        indicator->setState(UpdateState());
        QVERIFY(!indicator->isVisible());
        QVERIFY(!indicator->isSpinning());
    }
};

QTEST_MAIN(TestTitleBar)
#include "tst_title_bar.moc"
