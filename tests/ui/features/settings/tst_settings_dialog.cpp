/*
 * Exercises the settings dialog as a user would: it seeds the store, opens the dialog, clicks or
 * moves controls, and compares labels, geometry and stored values. Most tests go through
 * SettingsDialogFixture, while one starts the whole application window to check the way in from
 * the title bar. The store is the meeting point: a choice in the dialog is written there, and a
 * value put there from outside must appear in the open dialog. Effects of the dialog's own clicks
 * are often checked at once, whereas outside changes and layout are polled with the QTRY macros,
 * since they may need the event loop.
 */
#include "SettingsDialogFixture.h"
#include "core/settings/SettingsKeys.h"
#include "core/settings/SettingsReader.h"
#include "core/storage/StoreListenable.h"
#include "ui/effects/ScrollEdgeHints.h"
#include "ui/features/settings/dialog/AccentColorChip.h"
#include "ui/features/settings/dialog/CardsSettingsSection.h"
#include "ui/features/settings/dialog/ListSettingsSection.h"
#include "ui/features/settings/dialog/SettingsSwitch.h"
#include "ui/features/settings/dialog/SettingsTabsLayout.h"
#include "ui/features/settings/dialog/ThemeAccentSection.h"
#include "ui/features/settings/dialog/ToggleWithNoteRow.h"
#include "ui/features/settings/transfer/ActionButtonsRow.h"
#include "ui/features/settings/transfer/ExportImportSection.h"
#include "ui/features/settings/transfer/TransferBlock.h"
#include "ui/shell/QuorvelApp.h"
#include "ui/titlebar/TitleBarActions.h"
#include "ui/titlebar/WindowsTitleBar.h"
#include "ui/widgets/SegmentedControl.h"
#include "ui/widgets/TitleBarIconButton.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

using namespace quorvel;
using namespace quorvel::ui;
using quorvel::test::click;
using quorvel::test::SettingsDialogFixture;


namespace {

// Searches the whole widget tree below the view by object name and gives null when nothing
// matches, so a renamed control shows up as a null pointer.
SegmentedControl *control(SettingsDialogView *view, const QString &name)
{
    return view->findChild<SegmentedControl *>(name);
}

// A negative index means that no segment is chosen. It becomes an empty string, so a comparison
// with a label fails cleanly instead of reading a segment out of range.
QString selectedLabel(SegmentedControl *control)
{
    const int index = control->selected();
    return index < 0 ? QString() : control->segment(index)->text();
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which Qt Test then runs
// once per row. The dialog is built anew inside the test slots, so rows do not share a view.
class TestSettingsDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedValuesSelectSegments_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<RecordValue>("stored");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("selected");

        const QString height = QStringLiteral("cardHeightControl");
        const QString scale = QStringLiteral("cardTextScaleControl");
        const QString density = QStringLiteral("densityControl");
        // The middle segment stands for 190 and the high one for 230. 204 is 14 away from the
        // first and 26 from the second, so the middle one is shown.
        QTest::newRow("older height 204") << settings::cardHeightKey() << RecordValue::fromDouble(204) << height
                                          << QStringLiteral("Средняя");
        // Heights are otherwise stored as doubles; an integer must be read just as well. 228 is 2
        // away from 230.
        QTest::newRow("older height 228 as integer")
            << settings::cardHeightKey() << RecordValue::fromInt(228) << height << QStringLiteral("Высокая");
        // 170 is 20 below the middle height of 190 and just as far from the low one. A search for
        // the nearest value must therefore not let a later, equally close candidate replace the
        // smaller one.
        QTest::newRow("height tie goes to the smaller")
            << settings::cardHeightKey() << RecordValue::fromDouble(170) << height << QStringLiteral("Низкая");
        // The empty key tells the test to store nothing, which makes this a check of the default.
        QTest::newRow("height absent") << QString() << RecordValue() << height << QStringLiteral("Средняя");
        QTest::newRow("scale nearest") << settings::cardTextScaleKey() << RecordValue::fromDouble(1.1) << scale
                                       << QStringLiteral("Свободно");
        // Density is tested right at its limits: 0.91 and 0.92 fall into different segments, and
        // so do 1.09 and 1.10. A change from "less than" to "less than or equal" at either limit
        // can break one of these four rows.
        QTest::newRow("density 0.91") << settings::densityKey() << RecordValue::fromDouble(0.91) << density
                                      << QStringLiteral("Компактно");
        QTest::newRow("density 0.92") << settings::densityKey() << RecordValue::fromDouble(0.92) << density
                                      << QStringLiteral("Обычно");
        QTest::newRow("density 1.09") << settings::densityKey() << RecordValue::fromDouble(1.09) << density
                                      << QStringLiteral("Обычно");
        QTest::newRow("density 1.10") << settings::densityKey() << RecordValue::fromDouble(1.10) << density
                                      << QStringLiteral("Просторно");
        // A string where a number belongs must lead to the ordinary density, not to an error or an
        // empty selection.
        QTest::newRow("density of wrong type") << settings::densityKey() << RecordValue::fromString(QStringLiteral("x"))
                                               << density << QStringLiteral("Обычно");
        QTest::newRow("columns 3") << settings::columnsKey() << RecordValue::fromInt(3)
                                   << QStringLiteral("columnsControl") << QStringLiteral("3");
        // The match is case-sensitive: "Dark" is not recognised and falls back to the system mode,
        // while "dark" in the next row selects the dark one.
        QTest::newRow("theme mode in other case") << settings::themeModeKey()
                                                  << RecordValue::fromString(QStringLiteral("Dark"))
                                                  << QStringLiteral("themeModeControl") << QStringLiteral("Система");
        QTest::newRow("theme mode dark") << settings::themeModeKey() << RecordValue::fromString(QStringLiteral("dark"))
                                         << QStringLiteral("themeModeControl") << QStringLiteral("Тёмная");
    }

    void storedValuesSelectSegments()
    {
        QFETCH(QString, key);
        QFETCH(RecordValue, stored);
        QFETCH(QString, control);
        QFETCH(QString, selected);

        SettingsDialogFixture fixture;
        // The value goes in before open(), so the test covers what the dialog reads while it is
        // being built, not how it reacts to a later change.
        if (!key.isEmpty()) {
            fixture.settings()->put(key, stored);
        }
        SettingsDialogView *view = fixture.open();
        QVERIFY(view != nullptr);
        // The leading :: is needed because QFETCH has declared a local string called control,
        // which hides the helper function of that name.
        SegmentedControl *segments = ::control(view, control);
        QVERIFY(segments != nullptr);
        QCOMPARE(selectedLabel(segments), selected);
    }

    void accentChipsFollowTheStoredColour()
    {
        SettingsDialogFixture fixture;
        fixture.settings()->put(settings::accentColorKey(), RecordValue::fromInt(0xFF8B7BFF));
        SettingsDialogView *view = fixture.open();
        QVERIFY(view != nullptr);
        const QList<AccentColorChip *> &chips = view->themeSection()->chips();
        QCOMPARE(chips.size(), 10);
        QCOMPARE(chips.at(2)->color(), Argb(0xFF8B7BFF));
        // All the chips are checked, not just the third, so a second selected chip would fail the
        // test too.
        for (int i = 0; i < chips.size(); ++i) {
            QCOMPARE(chips.at(i)->isSelected(), i == 2);
        }

        // Choosing a chip writes its ARGB value and moves the check mark.
        view->selectTab(SettingsTab::theme);
        click(chips.at(8));
        // With full alpha the number is larger than a signed 32-bit integer can hold, so it is
        // compared as qint64; narrowed to int it would turn negative.
        QCOMPARE(SettingsReader(*fixture.settings()).integer(settings::accentColorKey()), qint64(0xFFFF9EB5));
        QVERIFY(chips.at(8)->isSelected());
        QVERIFY(!chips.at(2)->isSelected());

        // A colour outside the palette chooses none.
        fixture.settings()->put(settings::accentColorKey(), RecordValue::fromInt(0xFF123456));
        // This change comes from outside the dialog, so the chips are polled; after the click
        // above they had to be right at once.
        QTRY_VERIFY(std::none_of(chips.begin(), chips.end(), [](const AccentColorChip *chip) { return chip->isSelected(); }));
    }

    void choicesWriteTheirValuesOnlyWhenChanged()
    {
        SettingsDialogFixture fixture;
        // Stored explicitly although an absent key shows the same segment, so that the first click
        // meets a stored value equal to its own.
        fixture.settings()->put(settings::cardHeightKey(), RecordValue::fromDouble(190.0));
        SettingsDialogView *view = fixture.open();
        QVERIFY(view != nullptr);
        // Created once the setup is done, so the counts below concern the clicks. Being declared
        // after the fixture, it is also destroyed before the store it watches.
        StoreListenable watch(*fixture.settings(), std::nullopt);
        QSignalSpy writes(&watch, &StoreListenable::changed);

        // The segment already shown writes nothing and notifies nobody.
        click(control(view, QStringLiteral("cardHeightControl"))->segment(1));
        // A notification may arrive through the event loop. Checking for zero straight after the
        // click could pass while a signal was still on its way.
        QTest::qWait(20);
        QCOMPARE(writes.count(), 0);

        click(control(view, QStringLiteral("cardHeightControl"))->segment(2));
        QTRY_COMPARE(writes.count(), 1);
        const auto height = fixture.settings()->get(settings::cardHeightKey());
        QVERIFY(height.has_value());
        QCOMPARE(*height, RecordValue::fromDouble(230.0));
        QCOMPARE(selectedLabel(control(view, QStringLiteral("cardHeightControl"))), QStringLiteral("Высокая"));

        view->selectTab(SettingsTab::cards);
        // The 0.82 written here lies below 0.91, which the table of stored values already maps to
        // the compact segment, so the choice survives being read back.
        click(control(view, QStringLiteral("densityControl"))->segment(0));
        QCOMPARE(*fixture.settings()->get(settings::densityKey()), RecordValue::fromDouble(0.82));
        click(control(view, QStringLiteral("cardTextScaleControl"))->segment(2));
        QCOMPARE(*fixture.settings()->get(settings::cardTextScaleKey()), RecordValue::fromDouble(1.16));

        view->selectTab(SettingsTab::theme);
        // The stored word must be in lower case, because reading it back is case-sensitive.
        click(control(view, QStringLiteral("themeModeControl"))->segment(2));
        QCOMPARE(*fixture.settings()->get(settings::themeModeKey()), RecordValue::fromString(QStringLiteral("dark")));

        view->selectTab(SettingsTab::list);
        click(control(view, QStringLiteral("columnsControl"))->segment(0));
        QCOMPARE(*fixture.settings()->get(settings::columnsKey()), RecordValue::fromInt(0));
        // One click each leaves these two switches with opposite values: with nothing stored,
        // resorting starts on and clearing the filters starts off.
        click(view->listSection()->autoResortRow()->toggle());
        QCOMPARE(*fixture.settings()->get(settings::autoResortKey()), RecordValue::fromBool(false));
        click(view->listSection()->clearFiltersRow()->toggle());
        QCOMPARE(*fixture.settings()->get(settings::clearFiltersOnUsageKey()), RecordValue::fromBool(true));
        // On by default: the first click turns layout search off.
        QVERIFY(view->listSection()->keyboardLayoutRow()->toggle()->isChecked());
        click(view->listSection()->keyboardLayoutRow()->toggle());
        QCOMPARE(*fixture.settings()->get(settings::keyboardLayoutSearchKey()), RecordValue::fromBool(false));
        // A change made elsewhere (a restored backup) shows in the open dialog.
        fixture.settings()->put(settings::keyboardLayoutSearchKey(), RecordValue::fromBool(true));
        QTRY_VERIFY(view->listSection()->keyboardLayoutRow()->toggle()->isChecked());
    }

    void historySliderWritesWholeSteps_data()
    {
        QTest::addColumn<int>("moved");
        QTest::addColumn<qint64>("written");

        QTest::newRow("on a step") << 250 << qint64(250);
        // 237 is 13 below 250 and 37 above 200, so it goes to the nearer step, not simply down to
        // the lower one.
        QTest::newRow("between steps") << 237 << qint64(250);
        QTest::newRow("lowest") << 50 << qint64(50);
        QTest::newRow("highest") << 500 << qint64(500);
    }

    void historySliderWritesWholeSteps()
    {
        QFETCH(int, moved);
        QFETCH(qint64, written);

        SettingsDialogFixture fixture;
        SettingsDialogView *view = fixture.open();
        QVERIFY(view != nullptr);
        view->selectTab(SettingsTab::list);
        QSlider *slider = view->listSection()->historySlider();
        // 200 is the default when nothing is stored. No row uses it, and none should: setting a
        // slider to the value it already has emits no valueChanged, so nothing would be written.
        QCOMPARE(slider->value(), 200);
        slider->setValue(moved);

        // Read without polling, so the write has to happen during setValue() itself.
        const auto stored = fixture.settings()->get(settings::historyLimitKey());
        QVERIFY(stored.has_value());
        // The type is checked apart from the number, so that a limit stored as a double does not
        // pass.
        QCOMPARE(stored->type(), RecordValue::Type::integer);
        QCOMPARE(stored->toInt(), written);
        // The handle must follow the rounding as well: after a move to 237 the slider itself
        // stands at 250.
        QCOMPARE(slider->value(), int(written));
        QCOMPARE(view->listSection()->historyLabel()->text(),
                 QStringLiteral("Хранить последние ") + QString::number(written) + QStringLiteral(" копирований"));
    }

    void bodyFollowsTheWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("body");

        // The body is 96 narrower and 140 lower than the window: 900 − 96 = 804 and 700 − 140 =
        // 560.
        QTest::newRow("ordinary") << QSize(900, 700) << QSize(804, 560);
        // 1600 − 96 = 1504 and 1200 − 140 = 1060 both exceed the limits of 1120 and 760.
        QTest::newRow("large clamps to the maximum") << QSize(1600, 1200) << QSize(1120, 760);
        // 300 − 96 = 204 and 360 − 140 = 220 are raised to 220 and 240. The body is then higher
        // than the plain subtraction would allow.
        QTest::newRow("small clamps to the minimum") << QSize(300, 360) << QSize(220, 240);
    }

    void bodyFollowsTheWindow()
    {
        QFETCH(QSize, window);
        QFETCH(QSize, body);
        QCOMPARE(SettingsDialogView::bodySize(window), body);
    }

    void tabsStandBesideOrAboveTheContent_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<bool>("side");

        // What decides is the width of the body, not of the window: 900 leaves 804 and 1200 leaves
        // 1104, on either side of 1060.
        QTest::newRow("900 wide") << 900 << false;
        QTest::newRow("1200 wide") << 1200 << true;
        // 1156 − 96 = 1060: the threshold itself already gives the side panel.
        QTest::newRow("at the threshold") << 1156 << true;
        // 1155 − 96 = 1059, just short of the side panel.
        QTest::newRow("one pixel below") << 1155 << false;
    }

    void tabsStandBesideOrAboveTheContent()
    {
        QFETCH(int, windowWidth);
        QFETCH(bool, side);

        SettingsDialogFixture fixture(QSize(windowWidth, 800));
        SettingsDialogView *view = fixture.open();
        QVERIFY(view != nullptr);
        SettingsTabsLayout *tabs = view->tabs();
        QTRY_COMPARE(tabs->arrangement(),
                     side ? SettingsTabsLayout::Arrangement::sidePanel : SettingsTabsLayout::Arrangement::topRow);
        QWidget *footer = tabs->footer();
        QVERIFY(footer != nullptr);
        QWidget *panel = view->contentPanel();
        QAbstractButton *first = tabs->tabButton(SettingsTab::cards);
        QAbstractButton *last = tabs->tabButton(SettingsTab::transfer);
        // The buttons, footer and panel may have different parents, so their own positions cannot
        // be compared. mapTo() brings them into one coordinate system and requires tabs to be an
        // ancestor of the widget.
        const auto inTabs = [tabs](QWidget *widget) { return widget->mapTo(tabs, QPoint(0, 0)); };
        if (side) {
            QVERIFY(tabs->sidePanel()->isVisible());
            QVERIFY(!tabs->topRow()->isVisible());
            QCOMPARE(tabs->sidePanel()->width(), 230);
            // The content begins 14 pixels after the 230 wide panel, at x = 244.
            QCOMPARE(inTabs(panel).x(), 230 + 14);
            QVERIFY(tabs->sidePanel()->isAncestorOf(footer));
            QVERIFY(inTabs(last).y() > inTabs(first).y());
            // The theme button follows the cards button directly, so this measures the gap between
            // neighbours: top of the lower one minus bottom of the upper one. Another tab placed
            // between them would break it.
            QCOMPARE(inTabs(tabs->tabButton(SettingsTab::theme)).y() - (inTabs(first).y() + first->height()), 6);
            QVERIFY(inTabs(footer).y() > inTabs(last).y());
        } else {
            QVERIFY(tabs->topRow()->isVisible());
            QVERIFY(!tabs->sidePanel()->isVisible());
            QCOMPARE(inTabs(first).y(), inTabs(last).y());
            QVERIFY(inTabs(last).x() > inTabs(first).x());
            QVERIFY(inTabs(panel).y() > inTabs(first).y() + first->height());
            // In this arrangement the footer lies below the content instead of inside the side
            // panel; it may touch the content but not overlap it.
            QVERIFY(inTabs(footer).y() >= inTabs(panel).y() + panel->height());
        }
        QVERIFY(footer->isVisible());
    }

    void onlyTheChosenSectionShows()
    {
        SettingsDialogFixture fixture(QSize(900, 700));
        SettingsDialogView *view = fixture.open();
        QVERIFY(view != nullptr);
        QCOMPARE(view->selectedTab(), SettingsTab::cards);
        QVERIFY(view->tabs()->tabButton(SettingsTab::cards)->isChecked());
        // The lists of sections, tabs and labels run in parallel: index i must mean the same tab
        // in all three, or the visibility check in the loop compares the wrong pair. A new tab
        // needs an entry in each.
        const QList<QWidget *> sections{view->cardsSection(), view->themeSection(), view->listSection(),
                                        view->transferSection()};
        const QList<SettingsTab> order{SettingsTab::cards, SettingsTab::theme, SettingsTab::list, SettingsTab::transfer};
        const QStringList labels{QStringLiteral("Карточки"), QStringLiteral("Тема"), QStringLiteral("Список"),
                                 QStringLiteral("Экспорт и импорт")};
        for (int i = 0; i < order.size(); ++i) {
            QAbstractButton *button = view->tabs()->tabButton(order.at(i));
            QCOMPARE(button->text(), labels.at(i));
            // The first round clicks the tab that is already chosen, which must leave it chosen
            // and checked.
            click(button);
            QCOMPARE(view->selectedTab(), order.at(i));
            QVERIFY(button->isChecked());
            for (int j = 0; j < sections.size(); ++j) {
                QCOMPARE(sections.at(j)->isVisible(), i == j);
            }
        }
        // The tab is not remembered.
        QVERIFY(fixture.close());
        // The loop ended on the transfer tab, so finding cards here proves a reset. The view is
        // fetched again because the old pointer belongs to the closed dialog.
        view = fixture.open();
        QCOMPARE(view->selectedTab(), SettingsTab::cards);
    }

    void contentPanelHintsWhereThereIsMore()
    {
        // Short enough that the transfer blocks overflow the panel.
        SettingsDialogFixture fixture(QSize(900, 520));
        SettingsDialogView *view = fixture.open();
        QVERIFY(view != nullptr);
        click(view->tabs()->tabButton(SettingsTab::transfer));
        QScrollArea *panel = view->contentPanel();
        QCOMPARE(panel->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // Whether the content overflows is known only after the layout has settled, hence the
        // polling; the two edges are read once that holds.
        QTRY_VERIFY(view->edgeHints()->state().scrollable);
        QVERIFY(view->edgeHints()->state().bottom);
        QVERIFY(!view->edgeHints()->state().top);
        // The policy hides the scroll bar but keeps its range, so it can still be moved from code.
        // At the maximum the hints must swap: more above, nothing below.
        panel->verticalScrollBar()->setValue(panel->verticalScrollBar()->maximum());
        QTRY_VERIFY(view->edgeHints()->state().top);
        QVERIFY(!view->edgeHints()->state().bottom);
    }

    void transferBlocksOfferTheirActions()
    {
        SettingsDialogFixture fixture;
        SettingsDialogView *view = fixture.open();
        QVERIFY(view != nullptr);
        // The transfer tab is not chosen in this test, so the section has to be reachable with its
        // texts in place before its tab is first visited.
        ExportImportSection *section = view->transferSection();
        struct Expected
        {
            TransferBlock *block;
            QString title;
            QString primary;
            QString secondary;
        };
        const QList<Expected> blocks{
            {section->phrasesBlock(), QStringLiteral("Фразы"), QStringLiteral("Экспорт"), QStringLiteral("Импорт")},
            {section->imagesBlock(), QStringLiteral("Изображения"), QStringLiteral("Экспорт"), QStringLiteral("Импорт")},
            {section->backupBlock(), QStringLiteral("Резервная копия"), QStringLiteral("Создать"),
             QStringLiteral("Восстановить")},
            {section->logsBlock(), QStringLiteral("Логи"), QStringLiteral("Экспорт"), QStringLiteral("Открыть папку")}};
        for (const Expected &expected : blocks) {
            QCOMPARE(expected.block->title()->text(), expected.title);
            QCOMPARE(expected.block->actions()->primary()->text(), expected.primary);
            QCOMPARE(expected.block->actions()->secondary()->text(), expected.secondary);
        }
    }

    void titleBarOpensTheDialogOverThePage()
    {
        test::ShellFixture shell;
        QuorvelApp app(*shell.services);
        app.resize(1200, 800);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        click(app.titleBar()->actions()->settingsButton());
        SettingsDialogView *view = nullptr;
        // QTRY_VERIFY evaluates its expression again on each attempt, so the assignment inside it
        // keeps looking until the dialog appears. The null test comes first and guards the call to
        // isVisible().
        QTRY_VERIFY((view = app.pageHost()->findChild<SettingsDialogView *>()) != nullptr && view->isVisible());
        // The view is expected exactly two levels below the BlurDialog. One more wrapper in
        // between would make the cast give null.
        auto *dialog = qobject_cast<BlurDialog *>(view->parentWidget()->parentWidget());
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->accessibleName(), QStringLiteral("Настройки"));
        QVERIFY(view->findChild<QWidget *>(QStringLiteral("settingsFooter")) != nullptr);

        // The running version in the footer leads to the change log.
        auto *versionLink = view->findChild<QWidget *>(QStringLiteral("authorVersionLink"));
        QVERIFY(versionLink != nullptr);
        QTest::mouseClick(versionLink, Qt::LeftButton);
        QTRY_VERIFY(app.pageHost()->findChild<QWidget *>(QStringLiteral("changelog")) != nullptr);

        // The dialog writes the store the root follows.
        view->selectTab(SettingsTab::theme);
        // The view was found before the change log was opened and is used again here, so the
        // dialog has to survive that step.
        click(view->themeSection()->chips().at(1));
        QTRY_COMPARE(app.accentColor(), Argb(0xFF5AA2FF));
    }

    void formatChoiceStartsAtJsonOnEveryOpening()
    {
        SettingsDialogFixture fixture;
        SettingsDialogView *view = fixture.open();
        QVERIFY(view != nullptr);
        click(view->tabs()->tabButton(SettingsTab::transfer));
        ExportImportSection *section = view->transferSection();
        QCOMPARE(selectedLabel(section->formatControl()), QStringLiteral("JSON"));
        click(section->formatControl()->segment(1));
        QCOMPARE(section->fileFormat(), ExportImportSection::FileFormat::csv);
        // The export starts from the format chosen above, and the title of the recorded save
        // request shows which one it took.
        click(section->phrasesBlock()->actions()->primary());
        QTRY_COMPARE(fixture.script->saveRequests.size(), 1);
        QCOMPARE(fixture.script->saveRequests.at(0).title, QStringLiteral("Экспорт CSV"));

        QVERIFY(fixture.close());
        view = fixture.open();
        QVERIFY(view != nullptr);
        click(view->tabs()->tabButton(SettingsTab::transfer));
        // The reopened dialog has a section of its own, so the pointer is fetched again before the
        // format is read.
        section = view->transferSection();
        QCOMPARE(section->fileFormat(), ExportImportSection::FileFormat::json);
        QCOMPARE(selectedLabel(section->formatControl()), QStringLiteral("JSON"));
        click(section->phrasesBlock()->actions()->primary());
        // The record of requests belongs to the fixture and outlasts the closed dialog, so the
        // count goes on to 2 and the new request is at index 1.
        QTRY_COMPARE(fixture.script->saveRequests.size(), 2);
        QCOMPARE(fixture.script->saveRequests.at(1).title, QStringLiteral("Экспорт JSON"));
    }
};

QTEST_MAIN(TestSettingsDialog)
#include "tst_settings_dialog.moc"
