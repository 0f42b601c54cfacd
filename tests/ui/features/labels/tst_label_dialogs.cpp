/*
 * Runs the label dialogs over a real window and real repositories: the tag editor, the image tag
 * editor, the manager and its delete question. A test builds a Host, starts a dialog through one
 * of the small coroutines, fetches the content with top() and then clicks and types like a user.
 * When the dialog ends, the coroutine resumes and fills an Outcome or a flag that the test polls.
 * Results are checked both there and in the repositories and settings, which all dialogs of a Host
 * share. Effects that arrive through the event loop are polled, and effects that must not happen
 * are given a short wait first.
 */
#include "../../ShellFixture.h"
#include "core/features/images/domain/ImageRepository.h"
#include "core/features/phrases/domain/PhraseRepository.h"
#include "core/settings/SettingsKeys.h"
#include "core/settings/SettingsReader.h"
#include "core/storage/RecordStore.h"
#include "core/theme/TagColors.h"
#include "core/ui_state/DialogOpenFlag.h"
#include "ui/dialogs/BlurDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/features/labels/presentation/color/ColorChip.h"
#include "ui/features/labels/presentation/color/ColorPickerSection.h"
#include "ui/features/labels/presentation/editor/ImageFilterEditorDialog.h"
#include "ui/features/labels/presentation/editor/LabelEditorForm.h"
#include "ui/features/labels/presentation/editor/TagEditorDialog.h"
#include "ui/features/labels/presentation/manager/LabelListRow.h"
#include "ui/features/labels/presentation/manager/LabelManagerDialog.h"
#include "ui/features/labels/presentation/manager/LabelManagerView.h"
#include "ui/shell/QuorvelApp.h"
#include "ui/titlebar/TitleBarActions.h"
#include "ui/titlebar/WindowsTitleBar.h"
#include "ui/widgets/SegmentedControl.h"
#include "ui/widgets/TitleBarIconButton.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace quorvel;
using namespace quorvel::ui;

// Lets std::optional<QString> serve as a data column in addColumn and QFETCH. The macro has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// A window to open dialogs over, and the library they work on.
struct Host
{
    // Each Host has its own fixture, so tags and recent colours of one test do not reach the next.
    // Dialogs become children of the widget, which is shown first because they open over it.
    explicit Host(int width = 1000)
    {
        widget.resize(width, 760);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }

    // Reads go through the fixture each time, so a test and the dialogs see the same store.
    [[nodiscard]] std::shared_ptr<RecordStore> settings() const { return fixture.services->settings(); }
    [[nodiscard]] PhraseRepository &phrases() const { return *fixture.services->phrases(); }
    [[nodiscard]] ImageRepository &images() const { return *fixture.services->images(); }
    // Parsed by SettingsReader from the stored record, so it shows what was really saved and not
    // what an editor holds.
    [[nodiscard]] QList<quint32> recentColors() const { return SettingsReader(*settings()).recentColorValues(); }

    // The content of the topmost open dialog of type T, once it is on screen.
    template <typename T> [[nodiscard]] T *top() const
    {
        // Children are listed in the order they were added, so walking backwards meets the newest
        // dialog first. Only direct children count, since each dialog sits directly on the host.
        const QList<BlurDialog *> dialogs = widget.findChildren<BlurDialog *>(QString(), Qt::FindDirectChildrenOnly);
        for (auto it = dialogs.crbegin(); it != dialogs.crend(); ++it) {
            // A closing dialog can still be a child for a while and must not be taken for an open
            // one. An open dialog with other content is passed over too, so asking for the manager
            // works while a question lies above it.
            if (!(*it)->isClosing()) {
                if (auto *content = qobject_cast<T *>((*it)->content())) {
                    return content;
                }
            }
        }
        return nullptr;
    }
    // Leaves out dialogs on their way out, as top() does, so the count drops as soon as closing
    // begins.
    [[nodiscard]] int openDialogs() const
    {
        int open = 0;
        for (const BlurDialog *dialog : widget.findChildren<BlurDialog *>(QString(), Qt::FindDirectChildrenOnly)) {
            open += dialog->isClosing() ? 0 : 1;
        }
        return open;
    }

    // Declared before the widget, so it is destroyed after it: the dialogs, children of the
    // widget, go while the services still exist.
    test::ShellFixture fixture;
    QWidget widget;
};

// A cancelled dialog also gives an empty result, so resumed is what tells a cancelled dialog from
// one that is still open.
template <typename T> struct Outcome
{
    bool resumed = false;
    std::optional<T> result;
};

// Runs at once up to co_await, so the editor is already open when the call returns and the test
// can fetch it with top(). Host and outcome are used again after the wait, so both must outlive
// the dialog. Without a tag the editor creates a new one.
QCoro::Task<void> editTag(Host *host, Outcome<TagEditorResult> *outcome, std::optional<Tag> tag = {})
{
    QCoro::Task<std::optional<TagEditorResult>> dialog = showTagEditorDialog(&host->widget, host->settings(),
                                                                                host->fixture.services->notifications(), {}, tag);
    // The result is stored before resumed is set, so a test that sees resumed can read the result.
    outcome->result = co_await std::move(dialog);
    outcome->resumed = true;
}

// Works like editTag, but also hands over the image tags whose names are taken. The list is a
// parameter by value, because a coroutine can outlive the caller's temporary, and is then moved
// into the dialog.
QCoro::Task<void> editFilter(Host *host, Outcome<ImageFilterEditorResult> *outcome, QList<ImageFilter> existing,
                             std::optional<ImageFilter> filter = {})
{
    QCoro::Task<std::optional<ImageFilterEditorResult>> dialog =
        showImageFilterEditorDialog(&host->widget, std::move(existing), host->settings(),
                                    host->fixture.services->notifications(), filter);
    outcome->result = co_await std::move(dialog);
    outcome->resumed = true;
}

// The manager gives no result, so the flag only says that it was closed. imagesMode picks the
// scope it opens on.
QCoro::Task<void> manage(Host *host, bool imagesMode, bool *closed)
{
    QCoro::Task<void> dialog =
        showLabelManagerDialog(&host->widget, host->fixture.services->images(), imagesMode,
                               host->fixture.services->phrases(), host->settings(),
                               host->fixture.services->notifications());
    co_await std::move(dialog);
    *closed = true;
}

// A tag that is in no repository, with a chosen id and a fixed time, so the editor tests do not
// depend on the clock or on generated ids.
Tag storedTag(const QString &id, const QString &name, Argb color)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
    return {id, name, color, at, at};
}

ImageFilter storedFilter(const QString &id, const QString &name)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
    return {id, name, 0xFF22C55E, at, at};
}

// Names in row order, so comparing the list checks the sorting as well as the content.
QStringList rowNames(const LabelManagerView *manager)
{
    QStringList names;
    for (const LabelListRow *row : manager->rows()) {
        names.append(row->name());
    }
    return names;
}

} // namespace

class LabelDialogsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Editors

    void newTagIsSavedTrimmedInTheDefaultColour()
    {
        Host host;
        Outcome<TagEditorResult> outcome;
        editTag(&host, &outcome);
        auto *editor = host.top<LabelEditorForm>();
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->findChild<QLabel *>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("Новый тег"));
        // Focus may arrive only after the window system has answered, so it is polled.
        QTRY_VERIFY(editor->nameField()->hasFocus());
        QVERIFY(!editor->saveButton()->isEnabled());

        editor->nameField()->setText(QStringLiteral("  Срочно  "));
        QVERIFY(editor->saveButton()->isEnabled());
        editor->saveButton()->click();
        QTRY_VERIFY(outcome.resumed);
        QCOMPARE(outcome.result->name, QStringLiteral("Срочно"));
        QCOMPARE(outcome.result->colorValue, Argb(0xFF3B82F6));
        // The default colour counts as used and is stored among the recent ones, though nobody
        // clicked it.
        QCOMPARE(host.recentColors(), QList<quint32>{0xFF3B82F6});
    }

    // The editor takes 760 where there is room. In the 700 window it gets 620, which leaves 80
    // around it and is too narrow for the colour area to sit beside the fields. The low window
    // keeps the wide layout but has to scroll.
    void editorIsAtMost760WideAndScrollsWhenShort_data()
    {
        QTest::addColumn<QSize>("hostSize");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wideColours");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("large window") << QSize(1400, 1000) << 760 << true << false;
        QTest::newRow("narrow window") << QSize(700, 700) << 620 << false << true;
        QTest::newRow("low window") << QSize(1400, 480) << 760 << true << true;
    }
    void editorIsAtMost760WideAndScrollsWhenShort()
    {
        QFETCH(QSize, hostSize);
        QFETCH(int, width);
        QFETCH(bool, wideColours);
        QFETCH(bool, scrolls);
        Host host;
        // Resized before the editor opens, so the dialog is laid out for the final size at once.
        host.widget.resize(hostSize);
        QTRY_COMPARE(host.widget.size(), hostSize);
        Outcome<TagEditorResult> outcome;
        editTag(&host, &outcome);
        auto *editor = host.top<LabelEditorForm>();
        QTRY_COMPARE(editor->width(), width);
        QVERIFY(editor->height() <= hostSize.height());
        QTRY_COMPARE(editor->colorSection()->isWideLayout(), wideColours);
        auto *scroll = editor->findChild<QScrollArea *>(QStringLiteral("labelEditorScroll"));
        // A maximum above 0 means that the content is taller than the visible part. The overlay
        // bar must be visible in just those cases.
        QTRY_COMPARE(scroll->verticalScrollBar()->maximum() > 0, scrolls);
        QTRY_COMPARE(scroll->findChild<QScrollBar *>(QStringLiteral("overlayScrollBar"))->isVisible(), scrolls);
        // The actions stay in view however short the window.
        QVERIFY(editor->saveButton()->mapTo(editor, QPoint(0, editor->saveButton()->height())).y() <= editor->height());
    }

    // A name of nothing but white space counts as empty, tabs and newlines included.
    void blankNamesCannotBeSaved_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("spaces") << QStringLiteral("   ");
        QTest::newRow("tab and newline") << QStringLiteral("\t \n");
    }
    void blankNamesCannotBeSaved()
    {
        QFETCH(QString, name);
        Host host;
        Outcome<TagEditorResult> outcome;
        editTag(&host, &outcome);
        auto *editor = host.top<LabelEditorForm>();
        editor->nameField()->setText(name);
        QVERIFY(!editor->saveButton()->isEnabled());
        // Return in the name field is a second way to save and must obey the same check as the
        // disabled button.
        QTest::keyClick(editor->nameField(), Qt::Key_Return);
        // That nothing happens cannot be polled, so the event loop gets 50 ms in which a wrong
        // close would show.
        QTest::qWait(50);
        QVERIFY(!outcome.resumed);
        QVERIFY(host.recentColors().isEmpty());
        // No error text: only image tags have one.
        QCOMPARE(editor->errorLabel()->text(), QString());
    }

    // The stored alpha 0x12 survives a save as long as no colour is chosen. The hex field and the
    // recent colours use the opaque form, so 0x12345678 appears there as #345678 and 0xFF345678.
    void editedTagKeepsItsStoredColourUntilOneIsChosen()
    {
        Host host;
        const Tag tag = storedTag(QStringLiteral("1"), QStringLiteral("Работа"), 0x12345678);
        Outcome<TagEditorResult> outcome;
        editTag(&host, &outcome, tag);
        auto *editor = host.top<LabelEditorForm>();
        QCOMPARE(editor->findChild<QLabel *>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("Редактировать тег"));
        QCOMPARE(editor->nameField()->text(), QStringLiteral("Работа"));
        QCOMPARE(editor->colorSection()->hexField()->text(), QStringLiteral("#345678"));
        editor->saveButton()->click();
        QTRY_VERIFY(outcome.resumed);
        QCOMPARE(outcome.result->name, QStringLiteral("Работа"));
        QCOMPARE(outcome.result->colorValue, Argb(0x12345678));
        QCOMPARE(host.recentColors(), QList<quint32>{0xFF345678});
    }

    // The chosen colour is already second among the recent ones. It moves to the front and is not
    // listed twice, so the list still has two entries.
    void chosenColourIsSavedAndBecomesTheMostRecent()
    {
        Host host;
        host.settings()->put(settings::recentColorValuesKey(), RecordValue::fromIntList({0xFF112233, 0xFFEF4444}));
        Outcome<TagEditorResult> outcome;
        editTag(&host, &outcome);
        auto *editor = host.top<LabelEditorForm>();
        ColorPickerSection *colors = editor->colorSection();
        QCOMPARE(colors->recentChips().size(), 2);
        colors->paletteChips().at(17)->click(); // 0xFFEF4444
        QCOMPARE(editor->colorValue(), Argb(0xFFEF4444));
        editor->nameField()->setText(QStringLiteral("Важно"));
        editor->saveButton()->click();
        QTRY_VERIFY(outcome.resumed);
        QCOMPARE(outcome.result->colorValue, Argb(0xFFEF4444));
        QCOMPARE(host.recentColors(), (QList<quint32>{0xFFEF4444, 0xFF112233}));
    }

    // Both ways out give an empty result, even with a valid name typed in, and leave the recent
    // colours alone.
    void cancellingYieldsNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Отмена") << QStringLiteral("labelEditorCancel");
        QTest::newRow("close button") << QStringLiteral("labelEditorClose");
    }
    void cancellingYieldsNothing()
    {
        QFETCH(QString, button);
        Host host;
        Outcome<TagEditorResult> outcome;
        editTag(&host, &outcome);
        auto *editor = host.top<LabelEditorForm>();
        editor->nameField()->setText(QStringLiteral("Черновик"));
        editor->findChild<QAbstractButton *>(button)->click();
        QTRY_VERIFY(outcome.resumed);
        QVERIFY(!outcome.result.has_value());
        QVERIFY(host.recentColors().isEmpty());
    }

    // Save stores the recent colours before it closes the editor. If that write fails, the editor
    // stays with its text and no result is delivered.
    void failedWriteOfRecentColoursKeepsTheEditorOpen()
    {
        Host host;
        Outcome<TagEditorResult> outcome;
        editTag(&host, &outcome);
        auto *editor = host.top<LabelEditorForm>();
        editor->nameField()->setText(QStringLiteral("Тег"));
        // A closed store makes the next write fail. It is closed only after the editor has opened
        // and read its settings.
        host.settings()->close();
        editor->saveButton()->click();
        QTest::qWait(50);
        QVERIFY(!outcome.resumed);
        // The same form is still on top, so it was neither closed nor opened anew.
        QCOMPARE(host.top<LabelEditorForm>(), editor);
        // Cancelling writes nothing, so it works even with the store closed.
        editor->findChild<QAbstractButton *>(QStringLiteral("labelEditorCancel"))->click();
        QTRY_VERIFY(outcome.resumed);
        QVERIFY(!outcome.result.has_value());
    }

    // Names are compared without regard to case, outer spaces and repeated inner spaces: "  Город
    // ночью " equals "Город ночью". The tag being edited is left out of the comparison, so it may
    // keep its own name.
    void imageTagNamesMustDifferFromTheOthers_data()
    {
        QTest::addColumn<std::optional<QString>>("editedId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("duplicate");
        const std::optional<QString> newTag;
        const std::optional<QString> first = QStringLiteral("1");
        QTest::newRow("new, other case") << newTag << QStringLiteral("природа") << true;
        QTest::newRow("new, other spacing") << newTag << QStringLiteral("  Город   ночью ") << true;
        QTest::newRow("new, different") << newTag << QStringLiteral("Море") << false;
        QTest::newRow("own name in lower case") << first << QStringLiteral("природа") << false;
        QTest::newRow("another tag's name") << first << QStringLiteral("город ночью") << true;
    }
    void imageTagNamesMustDifferFromTheOthers()
    {
        QFETCH(std::optional<QString>, editedId);
        QFETCH(QString, name);
        QFETCH(bool, duplicate);
        Host host;
        const QList<ImageFilter> existing{storedFilter(QStringLiteral("1"), QStringLiteral("Природа")),
                                          storedFilter(QStringLiteral("2"), QStringLiteral("Город ночью"))};
        // The id serves only as a switch: when set, the first tag is the edited one, otherwise a
        // new tag is made.
        const std::optional<ImageFilter> edited = editedId ? std::optional<ImageFilter>(existing.first()) : std::nullopt;
        Outcome<ImageFilterEditorResult> outcome;
        editFilter(&host, &outcome, existing, edited);
        auto *editor = host.top<LabelEditorForm>();
        editor->nameField()->setText(name);
        // The error follows each change of the text, before any attempt to save.
        QCOMPARE(editor->errorLabel()->text(),
                 duplicate ? QStringLiteral("Тег с таким названием уже есть.") : QString());
        QCOMPARE(editor->saveButton()->isEnabled(), !duplicate);

        QTest::keyClick(editor->nameField(), Qt::Key_Return);
        if (duplicate) {
            QTest::qWait(50);
            QVERIFY(!outcome.resumed);
        } else {
            QTRY_VERIFY(outcome.resumed);
            // Only the outer spaces are cut from the saved name; its case stays as typed.
            QCOMPARE(outcome.result->name, name.trimmed());
            // An edited tag keeps its own colour, and a new one gets the default.
            QCOMPARE(outcome.result->colorValue, edited ? edited->colorValue() : Argb(0xFF3B82F6));
        }
    }

    // Manager

    void managerOpensOnTheScopeOfTheMainScreen_data()
    {
        QTest::addColumn<bool>("imagesMode");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("phrases") << false << QStringList{QStringLiteral("Zeta"), QStringLiteral("alpha"),
                                                        QStringLiteral("Ёлка"), QStringLiteral("Яблоко")};
        QTest::newRow("images") << true << QStringList{QStringLiteral("Горы"), QStringLiteral("Лес")};
    }
    void managerOpensOnTheScopeOfTheMainScreen()
    {
        QFETCH(bool, imagesMode);
        QFETCH(QStringList, names);
        Host host;
        // Added in an order that differs from the expected one, so a list in order of creation
        // would fail.
        for (const char *name : {"Яблоко", "alpha", "Zeta", "Ёлка"}) {
            host.phrases().addTag(QString::fromUtf8(name), 0xFF0EA5E9);
        }
        host.images().addFilter(QStringLiteral("Лес"), 0xFF16A34A);
        host.images().addFilter(QStringLiteral("Горы"), 0xFF64748B);
        bool closed = false;
        manage(&host, imagesMode, &closed);
        auto *manager = host.top<LabelManagerView>();
        QVERIFY(manager != nullptr);
        QCOMPARE(manager->scope(), imagesMode ? LabelManagerView::Scope::images : LabelManagerView::Scope::phrases);
        // Segment 0 stands for phrases and segment 1 for images. Both are checked, so the two
        // cannot be on together.
        QVERIFY(manager->scopeSelector()->segment(imagesMode ? 1 : 0)->isChecked());
        QVERIFY(!manager->scopeSelector()->segment(imagesMode ? 0 : 1)->isChecked());
        // Ordinal order: Latin capitals, Latin small letters, then Ё (U+0401) before Я.
        QCOMPARE(rowNames(manager), names);
        QVERIFY(!manager->emptyLabel()->isVisible());

        manager->findChild<QAbstractButton *>(QStringLiteral("labelManagerClose"))->click();
        QTRY_VERIFY(closed);
    }

    // The list follows changes made outside the manager, but only for the scope on show, and each
    // scope has its own empty text.
    void managerFollowsTheRepositoriesAndTheSelector()
    {
        Host host;
        bool closed = false;
        manage(&host, false, &closed);
        auto *manager = host.top<LabelManagerView>();
        QTRY_VERIFY(manager->emptyLabel()->isVisible());
        QCOMPARE(manager->emptyLabel()->text(), QStringLiteral("Пока нет тегов."));

        host.phrases().addTag(QStringLiteral("Новый"), 0xFF8B5CF6);
        // The new row may come only after the repository's change has passed through the event
        // loop, so it is polled.
        QTRY_COMPARE(rowNames(manager), QStringList{QStringLiteral("Новый")});
        QCOMPARE(manager->rows().first()->color(), Argb(0xFF8B5CF6));
        QVERIFY(!manager->emptyLabel()->isVisible());

        manager->scopeSelector()->segment(1)->click();
        QCOMPARE(manager->scope(), LabelManagerView::Scope::images);
        // Switching rebuilds the list during the click, so it can be read without waiting.
        QVERIFY(manager->rows().isEmpty());
        QCOMPARE(manager->emptyLabel()->text(), QStringLiteral("Тегов пока нет."));
        host.images().addFilter(QStringLiteral("Фото"), 0xFF8B5CF6);
        QTRY_COMPARE(rowNames(manager), QStringList{QStringLiteral("Фото")});
        // Changes of the other scope leave the list alone.
        host.phrases().addTag(QStringLiteral("Ещё"), 0xFF8B5CF6);
        // Gives a wrong refresh time to happen before the list is compared.
        QTest::qWait(20);
        QCOMPARE(rowNames(manager), QStringList{QStringLiteral("Фото")});
    }

    // Each row says how many phrases or images carry its tag; an item that lists a tag twice counts once, and the
    // counts follow the items while the manager is open.
    void managerCountsTheItemsOfEachTag()
    {
        Host host;
        const QString work = host.phrases().addTag(QStringLiteral("Работа"), 0xFF0EA5E9).id();
        const QString unused = host.phrases().addTag(QStringLiteral("Пусто"), 0xFF0EA5E9).id();
        const QString single = host.phrases().addTag(QStringLiteral("Один"), 0xFF0EA5E9).id();
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
        // The first phrase lists the same tag twice and counts once, so "Работа" gets 2 and not 3.
        // The third carries an id that no tag has, which must not make a row.
        host.phrases().putPhrases({
            Phrase(QStringLiteral("1700000000000001"), QStringLiteral("a"), 0, 0, {}, {work, work}, at, at),
            Phrase(QStringLiteral("1700000000000002"), QStringLiteral("b"), 0, 0, {}, {work, single}, at, at),
            Phrase(QStringLiteral("1700000000000003"), QStringLiteral("c"), 0, 0, {}, {QStringLiteral("gone")}, at, at),
        });
        const QString photos = host.images().addFilter(QStringLiteral("Фото"), 0xFF0EA5E9).id();
        host.images().addFilter(QStringLiteral("Схемы"), 0xFF0EA5E9);
        QList<ImageCard> cards;
        // 21 is a number whose Russian form is singular, "изображение". Deleting one later gives
        // 20, which needs the plural "изображений".
        for (int i = 0; i < 21; ++i) {
            cards.append(ImageCard(QString::number(1700000000000100LL + i), QStringLiteral("Фото"), std::nullopt,
                                   QStringLiteral("/nowhere/photo.png"), {photos}, at, at));
        }
        host.images().putImages(cards);
        // Joins name and count, so one comparison covers order, number and word form.
        const auto usages = [](const LabelManagerView *manager) {
            QStringList texts;
            for (const LabelListRow *row : manager->rows()) {
                texts.append(row->name() + QStringLiteral(": ") + row->usage());
            }
            return texts;
        };

        bool closed = false;
        manage(&host, false, &closed);
        auto *manager = host.top<LabelManagerView>();
        QCOMPARE(usages(manager), (QStringList{QStringLiteral("Один: 1 фраза"), QStringLiteral("Пусто: 0 фраз"),
                                               QStringLiteral("Работа: 2 фразы")}));
        // Index 1 is "Пусто", which had no phrases until now. Names do not change here, so the row
        // keeps its place.
        host.phrases().addPhrase(QStringLiteral("d"), {unused});
        QTRY_COMPARE(usages(manager).at(1), QStringLiteral("Пусто: 1 фраза"));

        manager->scopeSelector()->segment(1)->click();
        QCOMPARE(usages(manager),
                 (QStringList{QStringLiteral("Схемы: 0 изображений"), QStringLiteral("Фото: 21 изображение")}));
        // A removed image lowers the count just as an added phrase raises it.
        host.images().deleteImage(cards.first().id());
        QTRY_COMPARE(usages(manager).at(1), QStringLiteral("Фото: 20 изображений"));
    }

    // Both the question and the empty text depend on the scope, so each row carries its own pair.
    void deletingTheLastTagShowsTheEmptyText_data()
    {
        QTest::addColumn<bool>("imagesMode");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("emptyText");
        QTest::newRow("phrases") << false << QStringLiteral("Тег «Один» будет удалён из всех фраз.")
                                 << QStringLiteral("Пока нет тегов.");
        QTest::newRow("images") << true << QStringLiteral("Тег «Одна» будет удалён из всех изображений.")
                                << QStringLiteral("Тегов пока нет.");
    }
    // One tag exists in each scope and only the one on show may go. The manager itself stays open
    // after the last tag is gone.
    void deletingTheLastTagShowsTheEmptyText()
    {
        QFETCH(bool, imagesMode);
        QFETCH(QString, question);
        QFETCH(QString, emptyText);
        Host host;
        const QString phraseTag = host.phrases().addTag(QStringLiteral("Один"), 0xFF0EA5E9).id();
        // A phrase that carries the tag, to see whether the deletion reaches it.
        host.phrases().addPhrase(QStringLiteral("Текст"), {phraseTag});
        host.images().addFilter(QStringLiteral("Одна"), 0xFF0EA5E9);
        bool closed = false;
        manage(&host, imagesMode, &closed);
        auto *manager = host.top<LabelManagerView>();
        QCOMPARE(manager->rows().size(), 1);

        // The click only asks. The question opens on top of the manager, and nothing is removed
        // until it is confirmed.
        manager->rows().first()->deleteButton()->click();
        auto *confirmation = host.top<ConfirmDialog>();
        QVERIFY(confirmation != nullptr);
        QCOMPARE(confirmation->findChild<QLabel *>(QStringLiteral("deleteLabelText"))->text(), question);
        QCOMPARE(confirmation->findChild<QLabel *>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("Удалить тег?"));
        confirmation->findChild<QAbstractButton *>(QStringLiteral("deleteLabelConfirm"))->click();

        QTRY_VERIFY(manager->emptyLabel()->isVisible());
        QCOMPARE(manager->emptyLabel()->text(), emptyText);
        QVERIFY(manager->rows().isEmpty());
        // In phrase mode the phrase tags must be gone and the image tag left; in image mode it is
        // the other way round.
        QCOMPARE(host.phrases().getTags().isEmpty(), !imagesMode);
        QCOMPARE(host.images().getFilters().isEmpty(), imagesMode);
        // A deleted phrase tag also leaves its phrases.
        QCOMPARE(host.phrases().getAll().first().tagIds().isEmpty(), !imagesMode);
        QVERIFY(!closed);
    }

    // Closing the question by either button counts as a no.
    void declinedDeleteRemovesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Отмена") << QStringLiteral("deleteLabelCancel");
        QTest::newRow("close button") << QStringLiteral("deleteLabelClose");
    }
    void declinedDeleteRemovesNothing()
    {
        QFETCH(QString, button);
        Host host;
        host.phrases().addTag(QStringLiteral("Остаётся"), 0xFF0EA5E9);
        bool closed = false;
        manage(&host, false, &closed);
        auto *manager = host.top<LabelManagerView>();
        manager->rows().first()->deleteButton()->click();
        host.top<ConfirmDialog>()->findChild<QAbstractButton *>(button)->click();
        // One open dialog is left, the manager, so the question has been answered.
        QTRY_COMPARE(host.openDialogs(), 1);
        // A deletion that came late would show in this time.
        QTest::qWait(20);
        QCOMPARE(host.phrases().getTags().size(), 1);
        QCOMPARE(rowNames(manager), QStringList{QStringLiteral("Остаётся")});
    }

    // The editor opened from a row starts with the tag's data, and its result goes to the
    // repository, from where it returns to the list.
    void editingFromTheManagerUpdatesTheTag()
    {
        Host host;
        host.phrases().addTag(QStringLiteral("Старое"), 0xFF0EA5E9);
        bool closed = false;
        manage(&host, false, &closed);
        auto *manager = host.top<LabelManagerView>();
        manager->rows().first()->editButton()->click();
        auto *editor = host.top<LabelEditorForm>();
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->nameField()->text(), QStringLiteral("Старое"));
        editor->nameField()->setText(QStringLiteral("Новое"));
        editor->colorSection()->paletteChips().last()->click();
        editor->saveButton()->click();
        // Once the row has its new name the tag is stored, so the colour can be read from the
        // repository without another wait.
        QTRY_COMPARE(rowNames(manager), QStringList{QStringLiteral("Новое")});
        QCOMPARE(host.phrases().getTags().first().colorValue(), tagColorPalette.back());
    }

    // Covers both ways to reach the editor, adding and renaming, in both scopes.
    void tagsAddedOrRenamedInTheManagerAreCheckedAgainstTheOthers_data()
    {
        QTest::addColumn<bool>("imagesMode");
        QTest::addColumn<bool>("renaming");
        QTest::newRow("image tag, new") << true << false;
        QTest::newRow("phrase tag, new") << false << false;
        QTest::newRow("image tag, renamed") << true << true;
        QTest::newRow("phrase tag, renamed") << false << true;
    }
    // In both scopes a name another tag of the scope carries (case and spaces aside) cannot be saved; the other
    // scope's names do not count.
    void tagsAddedOrRenamedInTheManagerAreCheckedAgainstTheOthers()
    {
        QFETCH(bool, imagesMode);
        QFETCH(bool, renaming);
        Host host;
        // Creates a tag in the scope under test, so the steps below read the same for both.
        const auto add = [&host, imagesMode](const QString &name) {
            if (imagesMode) {
                host.images().addFilter(name, 0xFF0EA5E9);
            } else {
                host.phrases().addTag(name, 0xFF0EA5E9);
            }
        };
        add(QStringLiteral("Море"));
        // Renaming needs a second tag: the edited one is not compared with itself, so "Море" alone
        // could not conflict.
        if (renaming) {
            add(QStringLiteral("Небо"));
        }
        // The same name in the other scope is no conflict.
        if (imagesMode) {
            host.phrases().addTag(QStringLiteral("Лес"), 0xFF0EA5E9);
        } else {
            host.images().addFilter(QStringLiteral("Лес"), 0xFF0EA5E9);
        }
        bool closed = false;
        manage(&host, imagesMode, &closed);
        auto *manager = host.top<LabelManagerView>();
        if (renaming) {
            // Rows are sorted, and "Небо" comes after "Море", so it is the last one.
            manager->rows().last()->editButton()->click(); // "Небо"
        } else {
            manager->addButton()->click();
        }
        auto *editor = host.top<LabelEditorForm>();
        // Capitals and outer spaces do not make it a different name, so it conflicts with "Море".
        editor->nameField()->setText(QStringLiteral("  МОРЕ "));
        QCOMPARE(editor->errorLabel()->text(), QStringLiteral("Тег с таким названием уже есть."));
        QVERIFY(!editor->saveButton()->isEnabled());
        // Matches "Лес" of the other scope, which must not block it.
        editor->nameField()->setText(QStringLiteral("лес"));
        QVERIFY(editor->saveButton()->isEnabled());
        editor->saveButton()->click();
        // Capitals sort before small letters, so "лес" follows "Море" although Л comes before М in
        // the alphabet. Adding and renaming end in the same list.
        const QStringList expected{QStringLiteral("Море"), QStringLiteral("лес")};
        QTRY_COMPARE(rowNames(manager), expected);
    }

    // The scope travels as an int, because the enum is not registered as a type for data columns
    // here.
    void titleBarOpensTheManagerOnTheStoredMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("scope");
        QTest::newRow("images") << QStringLiteral("images") << int(LabelManagerView::Scope::images);
        QTest::newRow("phrases") << QStringLiteral("phrases") << int(LabelManagerView::Scope::phrases);
    }
    // Uses the whole app window instead of a Host, because the button sits in its title bar and
    // the manager opens over its page host.
    void titleBarOpensTheManagerOnTheStoredMode()
    {
        QFETCH(QString, mode);
        QFETCH(int, scope);
        test::ShellFixture fixture;
        // Stored before the app is built, so the mode is in place when the button is clicked.
        fixture.services->settings()->put(settings::homeViewModeKey(), RecordValue::fromString(mode));
        QuorvelApp app(*fixture.services);
        app.resize(1000, 700);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        app.titleBar()->actions()->labelManagerButton()->click();
        auto *manager = app.pageHost()->findChild<LabelManagerView *>();
        QVERIFY(manager != nullptr);
        QCOMPARE(int(manager->scope()), scope);
        // The lock is held while the manager is open and released after it closes. The release is
        // polled below, since closing may take some time.
        QVERIFY(fixture.services->dialogLock().isOpen());
        manager->findChild<QAbstractButton *>(QStringLiteral("labelManagerClose"))->click();
        QTRY_VERIFY(!fixture.services->dialogLock().isOpen());
    }
};

// Gives the tests their main and QApplication; the moc file of the class above is included after
// it.
QTEST_MAIN(LabelDialogsTest)
#include "tst_label_dialogs.moc"
