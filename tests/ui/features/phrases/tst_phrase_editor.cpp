/*
 * Drives the phrase editor with simulated clicks and keys and checks what it shows and what it
 * hands back on closing. Tests that open it build a request, for a new phrase or a stored one,
 * pass it to a PhraseEditorFixture of their own and work on the content that open() returns. The
 * answer arrives through the event loop, so a test waits for `closed` before it reads `result`;
 * `closed` with an empty `result` means that nothing was saved. The fixture's clock stands at
 * 18.03.2025 14:35, and the date texts rely on that.
 */
#include "PhraseEditorFixture.h"
#include "core/common/Errors.h"
#include "core/features/phrases/editor/EmojiPalette.h"
#include "core/features/phrases/editor/PhraseEditorLayout.h"
#include "core/features/phrases/editor/PhraseEditorState.h"
#include "core/theme/TagColors.h"
#include "ui/features/phrases/presentation/editor/EmojiGrid.h"
#include "ui/features/phrases/presentation/editor/EmojiMenu.h"
#include "ui/features/phrases/presentation/editor/PhraseEditorHeader.h"
#include "ui/features/phrases/presentation/editor/PhraseMetaSection.h"
#include "ui/features/phrases/presentation/editor/PhraseTagsPanel.h"
#include "ui/features/phrases/presentation/editor/PhraseTextBox.h"
#include "ui/theme/BundledFonts.h"
#include "ui/widgets/LabelChip.h"
#include "ui/widgets/SaveButton.h"
#include "ui/widgets/TitleBarIconButton.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>

using namespace quorvel;
using namespace quorvel::ui;
using test::makeTag;
using test::PhraseEditorFixture;

namespace {

// Leaves meta unset, which is what makes the editor open in its form for a new phrase, without the
// meta and statistics sections.
PhraseEditorRequest newPhrase(QList<Tag> tags = {}, QStringList selected = {})
{
    PhraseEditorRequest request;
    request.availableTags = std::move(tags);
    request.initialTagIds = std::move(selected);
    request.title = QStringLiteral("Новая фраза");
    return request;
}

// Setting meta turns the request into one for a stored phrase. The history and, by default, the
// update time stay empty, and no onResetTotalUsage is given.
PhraseEditorRequest storedPhrase(const QString &text, std::optional<QDateTime> updatedAt = std::nullopt)
{
    PhraseEditorRequest request = newPhrase();
    request.title = QStringLiteral("Редактировать фразу");
    request.initialText = text;
    request.meta = PhraseEditorMeta{2, 5, std::nullopt, QDateTime(QDate(2024, 2, 1), QTime(8, 30)), updatedAt};
    return request;
}

// Lists the chip labels in the order the panel holds them, so comparing the result checks the
// sorting as well as the content.
QStringList chipNames(const PhraseTagsPanel *panel)
{
    QStringList names;
    for (const LabelChip *chip : panel->chips()) {
        names.append(chip->text());
    }
    return names;
}

// Sends the click to the widget itself, enabled or not, unlike the fixture's click(), which looks
// a button up by object name in the newest dialog.
void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

} // namespace

// Qt Test runs each private slot as a test. A slot with the suffix _data fills the table for its
// namesake, which then runs once per row, each time with a new window and editor.
class TestPhraseEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so the fonts are in place before any widget measures or
    // draws text.
    void initTestCase() { loadBundledFonts(); }

    void saveNeedsTextBesidesWhiteSpace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("spaces and line breaks") << QStringLiteral("  \n \n\t ") << false;
        QTest::newRow("word between spaces") << QStringLiteral("  ок  ") << true;
    }
    void saveNeedsTextBesidesWhiteSpace()
    {
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        PhraseEditorFixture fixture;
        PhraseEditorContent *editor = fixture.open(newPhrase());
        QVERIFY(editor != nullptr);
        // With no text yet, saving must be off from the start, before any change signal has fired.
        QVERIFY(!editor->saveButton()->isEnabled());
        editor->textBox()->editor()->setPlainText(text);
        QCOMPARE(editor->saveButton()->isEnabled(), enabled);
        // The scale is polled because the button eases towards it; isEnabled() above has to be
        // right at once.
        QTRY_COMPARE(editor->saveButton()->drawnScale(), enabled ? 1.0 : SaveButton::disabledScale);

        click(editor->saveButton());
        if (!enabled) {
            // A disabled button does nothing, and Enter in the text only starts a new line.
            QTest::keyClick(editor->textBox()->editor(), Qt::Key_Return);
            // That nothing happens cannot be polled for, so the event loop gets 50 ms in which a
            // wrong close would show up.
            QTest::qWait(50);
            QVERIFY(!fixture.closed);
            return;
        }
        QTRY_VERIFY(fixture.closed);
        QVERIFY(fixture.result.has_value());
        // The text is trimmed on saving: "  ок  " comes back as "ок".
        QCOMPARE(fixture.result->text, QStringLiteral("ок"));
    }

    void savedTagsKeepTheOrderOfSelection()
    {
        PhraseEditorFixture fixture;
        const QList<Tag> tags{makeTag(QStringLiteral("a"), QStringLiteral("A")),
                              makeTag(QStringLiteral("b"), QStringLiteral("B")),
                              makeTag(QStringLiteral("c"), QStringLiteral("C"))};
        // "gone" names a tag that is not offered: it has no chip and comes back unchanged.
        PhraseEditorContent *editor = fixture.open(newPhrase(tags, {QStringLiteral("gone"), QStringLiteral("b")}));
        QVERIFY(editor != nullptr);
        PhraseTagsPanel *panel = editor->tagsPanel();
        QCOMPARE(chipNames(panel), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        QVERIFY(panel->chip(QStringLiteral("b"))->isChecked());
        // The selection starts as gone, b. Clicking c and then a appends them, and clicking b
        // takes it out, which leaves gone, c, a: the order of the clicks, not that of the chips.
        click(panel->chip(QStringLiteral("c")));
        click(panel->chip(QStringLiteral("a")));
        click(panel->chip(QStringLiteral("b")));
        QVERIFY(!panel->chip(QStringLiteral("b"))->isChecked());
        // The trailing line break is there to be trimmed from the saved text.
        editor->textBox()->editor()->setPlainText(QStringLiteral("Привет\n"));
        click(editor->saveButton());
        QTRY_VERIFY(fixture.closed);
        QCOMPARE(fixture.result->text, QStringLiteral("Привет"));
        QCOMPARE(fixture.result->tagIds,
                 QStringList({QStringLiteral("gone"), QStringLiteral("c"), QStringLiteral("a")}));
    }

    void selectedChipsTakeTheirTagColour()
    {
        PhraseEditorFixture fixture;
        PhraseEditorContent *editor =
            fixture.open(newPhrase({makeTag(QStringLiteral("a"), QStringLiteral("A"), 0xFFEF4444)}));
        QVERIFY(editor != nullptr);
        LabelChip *chip = editor->tagsPanel()->chip(QStringLiteral("a"));
        const ColorScheme &scheme = fixture.theme.theme().scheme;
        // rgb() leaves the alpha out, so the colour and the 0.85 opacity of an unselected chip are
        // checked separately.
        QCOMPARE(chip->colors().background.rgb(), QColor::fromRgba(softenedTagColor(0xFFEF4444, scheme)).rgb());
        QCOMPARE(chip->colors().background.alphaF(), 0.85f);
        click(chip);
        // Once selected, the chip takes the other variant of the softened colour, and here the
        // comparison includes the alpha. The label colour is then derived from that background
        // over the theme's surface.
        QCOMPARE(chip->colors().background, QColor::fromRgba(softenedTagColor(0xFFEF4444, scheme, true)));
        QCOMPARE(chip->colors().foreground.rgba(), tagLabelColor(chip->colors().background.rgba(), scheme.surface));
    }

    // The rows hold object names, which the fixture's click() uses to find the button.
    void closingWithoutSavingGivesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("cancel") << QStringLiteral("phraseEditorCancel");
        QTest::newRow("close button") << QStringLiteral("phraseEditorClose");
    }
    void closingWithoutSavingGivesNothing()
    {
        QFETCH(QString, button);
        PhraseEditorFixture fixture;
        PhraseEditorContent *editor = fixture.open(newPhrase());
        QVERIFY(editor != nullptr);
        // There is typed text to lose, yet both buttons are expected to close the editor straight
        // away, with no further click to confirm.
        editor->textBox()->editor()->setPlainText(QStringLiteral("не сохранять"));
        QVERIFY(fixture.click(button));
        QTRY_VERIFY(fixture.closed);
        QVERIFY(!fixture.result.has_value());
    }

    void createdTagJoinsSortedAndSelected_data()
    {
        QTest::addColumn<bool>("created");
        QTest::addColumn<QStringList>("chips");
        // The new tag "b" has to land between "A" and "c"; a plain append would give A, c, b.
        QTest::newRow("tag created") << true
                                     << QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")};
        QTest::newRow("creation cancelled") << false << QStringList{QStringLiteral("A"), QStringLiteral("c")};
    }
    void createdTagJoinsSortedAndSelected()
    {
        QFETCH(bool, created);
        QFETCH(QStringList, chips);
        PhraseEditorFixture fixture;
        PhraseEditorRequest request = newPhrase(
            {makeTag(QStringLiteral("1"), QStringLiteral("A")), makeTag(QStringLiteral("3"), QStringLiteral("c"))});
        int calls = 0;
        // Stands in for the dialog that creates a tag: it counts its calls and returns either a
        // tag or an empty optional, as after a cancel.
        request.onCreateTag = [&calls, created]() -> QCoro::Task<std::optional<Tag>> {
            ++calls;
            if (!created) {
                co_return std::nullopt;
            }
            co_return makeTag(QStringLiteral("2"), QStringLiteral("b"));
        };
        PhraseEditorContent *editor = fixture.open(std::move(request));
        QVERIFY(editor != nullptr);
        click(editor->tagsPanel()->addButton());
        // Waiting for the call first matters in the cancelled row, where the chips already match
        // before anything has happened.
        QTRY_COMPARE(calls, 1);
        QTRY_COMPARE(chipNames(editor->tagsPanel()), chips);
        // A created tag is selected without a further click; a cancelled creation leaves the
        // selection empty.
        QCOMPARE(editor->state().selectedTagIds(), created ? QStringList{QStringLiteral("2")} : QStringList{});
        if (created) {
            QVERIFY(editor->tagsPanel()->chip(QStringLiteral("2"))->isChecked());
        }
        // Cancelling afterwards hands nothing back, whatever was created meanwhile.
        QVERIFY(fixture.click(QStringLiteral("phraseEditorCancel")));
        QTRY_VERIFY(fixture.closed);
        QVERIFY(!fixture.result.has_value());
    }

    void failedTagCreationLeavesTheEditorAsItWas()
    {
        PhraseEditorFixture fixture;
        PhraseEditorRequest request = newPhrase({makeTag(QStringLiteral("1"), QStringLiteral("A"))});
        bool called = false;
        request.onCreateTag = [&called]() -> QCoro::Task<std::optional<Tag>> {
            called = true;
            // The co_return after the throw is never reached, but it makes the lambda a coroutine.
            // Without it this would be a plain function that throws at the call itself, instead of
            // a task that carries the exception to whoever awaits it.
            throw ArgumentError(QStringLiteral("Tag name cannot be empty."));
            co_return std::nullopt;
        };
        PhraseEditorContent *editor = fixture.open(std::move(request));
        QVERIFY(editor != nullptr);
        click(editor->tagsPanel()->addButton());
        QTRY_VERIFY(called);
        // A failure leaves nothing visible to wait for, so the event loop gets a moment to deliver
        // it before the checks.
        QTest::qWait(20);
        QVERIFY(!fixture.closed);
        QCOMPARE(chipNames(editor->tagsPanel()), QStringList{QStringLiteral("A")});
        QVERIFY(editor->state().selectedTagIds().isEmpty());
    }

    void emojiFromTheMenuGoesWhereTheUserTypes_data()
    {
        QTest::addColumn<int>("anchor"); // -1: the caret as the editor opened
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        // The man running facing right: seven code points, eight UTF-16 units.
        const QString runner = EmojiPalette::entries().at(52);
        // Caret positions count UTF-16 units: the six letters of the text plus the emoji's eight
        // give 14.
        QTest::newRow("as opened: at the end") << -1 << -1 << QString(QStringLiteral("Привет") + runner) << 14;
        QTest::newRow("after the caret") << 2 << 2 << QString(QStringLiteral("Пр") + runner + QStringLiteral("ивет"))
                                         << 10;
        // Positions 1 to 4 cover "рив", which the emoji replaces; the caret then stands at 1 + 8 =
        // 9, behind the whole emoji.
        QTest::newRow("over a selection")
            << 1 << 4 << QString(QStringLiteral("П") + runner + QStringLiteral("ет")) << 9;
    }
    void emojiFromTheMenuGoesWhereTheUserTypes()
    {
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        PhraseEditorFixture fixture;
        PhraseEditorRequest request = newPhrase();
        request.initialText = QStringLiteral("Привет");
        PhraseEditorContent *editor = fixture.open(std::move(request));
        QVERIFY(editor != nullptr);
        QPlainTextEdit *text = editor->textBox()->editor();
        // Setting the anchor first and then moving with KeepAnchor selects the range between the
        // two; equal values, as in the row with 2 and 2, give a bare caret.
        if (anchor >= 0) {
            QTextCursor cursor = text->textCursor();
            cursor.setPosition(anchor);
            cursor.setPosition(position, QTextCursor::KeepAnchor);
            text->setTextCursor(cursor);
        }
        // The button appears only after the layout has settled, so the click has to wait for it.
        QTRY_VERIFY(editor->textBox()->emojiButton()->isVisible());
        click(editor->textBox()->emojiButton());
        QTRY_VERIFY(editor->emojiMenu() != nullptr && editor->emojiMenu()->isVisible());
        EmojiGrid *grid = editor->emojiMenu()->grid();
        QCOMPARE(grid->entries().size(), 233);
        QCOMPARE(EmojiMenu::gridHeight, 260);

        QVERIFY(grid->isVisible());
        grid->ensurePolished();
        // Index 52 is the same entry the expected texts were built from.
        const QRect tile = grid->tileRect(52);
        QCOMPARE(tile.size(), QSize(EmojiGrid::tileSize, EmojiGrid::tileSize));
        // The grid sits in a scroll area, so the tile is scrolled into view before it is clicked.
        // The click position is in the grid's own coordinates and does not change with scrolling.
        editor->emojiMenu()->findChild<QScrollArea *>()->ensureVisible(tile.center().x(), tile.center().y());
        QTest::mouseClick(grid, Qt::LeftButton, {}, tile.center());
        // Choosing an emoji also closes the menu, after which the editor no longer returns one.
        QTRY_VERIFY(editor->emojiMenu() == nullptr);
        QCOMPARE(text->toPlainText(), expected);
        QCOMPARE(text->textCursor().position(), caret);
        QVERIFY(!text->textCursor().hasSelection());
        // The focus is back in the text box (its window gets it back once the pop-up is gone).
        QCOMPARE(text->window()->focusWidget(), text);
    }

    void emojiTilesRenderInColour()
    {
        // The red heart tile: a colour emoji font draws it red, a plain font black or grey.
        EmojiGrid grid(EmojiPalette::entries());
        // No layout sizes this lone grid, so it gets the width for eight columns and the matching
        // height before a tile is located.
        grid.resize(EmojiGrid::widthFor(8), grid.heightForWidth(EmojiGrid::widthFor(8)));
        const QImage image = grid.grab(grid.tileRect(6)).toImage();
        int red = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Black and grey have equal channels and can't pass: a pixel of 170, 170, 170 is
                // red enough but fails the green limit.
                red += pixel.red() > 160 && pixel.green() < 90 && pixel.blue() < 90 ? 1 : 0;
            }
        }
        QVERIFY2(red > 20, "the emoji are not drawn in colour: is fonts-noto-color-emoji installed?");
    }

    void clearButtonShowsOnlyWithText()
    {
        PhraseEditorFixture fixture;
        PhraseEditorContent *editor = fixture.open(newPhrase());
        QVERIFY(editor != nullptr);
        PhraseTextBox *box = editor->textBox();
        QTRY_VERIFY(box->emojiButton()->isVisible());
        QVERIFY(!box->clearButton()->isVisible());
        QCOMPARE(box->clearButton()->toolTip(), QStringLiteral("Очистить"));
        QCOMPARE(box->emojiButton()->toolTip(), QStringLiteral("Эмодзи"));
        // Alone, the emoji button takes the top place; the clear button stands above it.
        const int top = box->emojiButton()->y();
        QTest::keyClicks(box->editor(), QStringLiteral("hi"));
        QVERIFY(box->clearButton()->isVisible());
        QCOMPARE(box->clearButton()->y(), top);
        QVERIFY(box->emojiButton()->y() >= top + box->clearButton()->height());
        click(box->clearButton());
        QVERIFY(box->text().isEmpty());
        QVERIFY(!box->clearButton()->isVisible());
        QCOMPARE(box->emojiButton()->y(), top);
        QVERIFY(!editor->saveButton()->isEnabled());
        // Clicking the clear button must not cost the user the caret, so the focus is expected
        // back in the text.
        QTRY_VERIFY(box->editor()->hasFocus());
    }

    void modesDifferInHeaderBodyAndMeta()
    {
        PhraseEditorFixture fixture;
        PhraseEditorContent *adding = fixture.open(newPhrase());
        QVERIFY(adding != nullptr);
        QCOMPARE(adding->findChild<QLabel *>(QStringLiteral("phraseEditorSubtitle"))->text(),
                 QStringLiteral("Добавьте шаблон для быстрого копирования"));
        QCOMPARE(adding->textBox()->height(), PhraseEditorLayout::newPhraseTextHeight);
        QVERIFY(adding->metaSection() == nullptr && adding->statsSection() == nullptr);
        QCOMPARE(adding->body()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QTRY_VERIFY(adding->textBox()->editor()->hasFocus());
        QVERIFY(fixture.click(QStringLiteral("phraseEditorCancel")));
        QTRY_VERIFY(fixture.closed);

        // A second fixture is needed because `closed` and `result` of the first already hold its
        // answer.
        PhraseEditorFixture other;
        PhraseEditorContent *editing = other.open(storedPhrase(QStringLiteral("ab c\n")));
        QVERIFY(editing != nullptr);
        QCOMPARE(editing->findChild<QLabel *>(QStringLiteral("phraseEditorSubtitle"))->text(),
                 QStringLiteral("Обновите текст и проверьте статистику"));
        QCOMPARE(editing->textBox()->height(), PhraseEditorLayout::storedPhraseTextHeight);
        QCOMPARE(editing->body()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QTRY_VERIFY(editing->textBox()->editor()->hasFocus());
        PhraseMetaSection *meta = editing->metaSection();
        QVERIFY(meta != nullptr && editing->statsSection() != nullptr);
        // "ab c" and the line break make 5 characters; without the space and the break 3 are left.
        QCOMPARE(meta->lengthValue()->text(), QStringLiteral("5 (без пробелов и переносов — 3)"));
        QCOMPARE(editing->findChild<QLabel *>(QStringLiteral("phraseCreatedValue"))->text(),
                 QStringLiteral("01.02.2024 08:30"));
        // Never updated: the moment the editor opened.
        QCOMPARE(meta->updatedValue()->text(), QStringLiteral("18.03.2025 14:35"));
        // This request has no onResetTotalUsage, and the reset button is expected to be off even
        // though the phrase has been used.
        QVERIFY(!meta->resetButton()->isEnabled());
        // The length line follows the untrimmed text.
        editing->textBox()->editor()->setPlainText(QStringLiteral("  ок  "));
        QCOMPARE(meta->lengthValue()->text(), QStringLiteral("6 (без пробелов и переносов — 2)"));
    }

    // Between 700 and 820 the dialog is 100 narrower than the window, and 1400 shows the cap at
    // 880. The rows for 819 and 820 pin the switch to two columns at a dialog width of 720. The
    // 420 window gives 360, where subtracting 100 would leave 320.
    void sizeFollowsTheWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("stacked");
        QTest::newRow("minimum window") << QSize(700, 480) << 600 << true;
        QTest::newRow("just below side by side") << QSize(819, 700) << 719 << true;
        QTest::newRow("side by side") << QSize(820, 700) << 720 << false;
        QTest::newRow("wide window") << QSize(1400, 1300) << 880 << false;
        QTest::newRow("narrow host") << QSize(420, 600) << 360 << true;
    }
    void sizeFollowsTheWindow()
    {
        QFETCH(QSize, window);
        QFETCH(int, width);
        QFETCH(bool, stacked);
        PhraseEditorFixture fixture(window);
        PhraseEditorContent *editor = fixture.open(storedPhrase(QStringLiteral("текст")));
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->width(), width);
        QCOMPARE(editor->isStacked(), stacked);
        QWidget *tagsColumn = editor->tagsPanel()->parentWidget();
        // The column has no width until the layout has run, so its geometry can't be read before
        // this.
        QTRY_VERIFY(tagsColumn->width() > 0);
        if (stacked) {
            QVERIFY(tagsColumn->y() > editor->textBox()->y());
        } else {
            QCOMPARE(tagsColumn->width(), PhraseEditorLayout::tagsColumnWidth);
        }
        // The stored phrase's body is as high as the rule says, unless the window is too low for
        // that: then the whole dialog still fits.
        const int rule = PhraseEditorLayout::editBodyHeight(window.height());
        const int room = window.height() - 2 * BlurDialog::verticalInset;
        QVERIFY(editor->body()->height() <= rule);
        // A body lower than the rule is accepted only if the whole dialog then fits the room. A
        // dialog higher than the room is accepted only with a body of 160.
        QVERIFY(editor->body()->height() == rule || editor->sizeHint().height() <= room);
        QVERIFY(editor->sizeHint().height() <= room || editor->body()->height() == 160);
    }

    void resizingTheWindowAnimatesTheSize()
    {
        PhraseEditorFixture fixture(QSize(1200, 900));
        PhraseEditorContent *editor = fixture.open(newPhrase());
        QVERIFY(editor != nullptr);
        // A window of 1200 is wide enough for the cap; at 800 the target becomes 800 - 100 = 700.
        QCOMPARE(editor->width(), 880);
        fixture.window.resize(800, 900);
        // The new size is not taken at once: the dialog eases into it.
        QTRY_VERIFY(editor->isResizing());
        // Still above the target, so the width is caught on its way down. The columns must already
        // be stacked at this point, without waiting for the animation to end.
        QVERIFY(editor->width() > 700);
        QVERIFY(editor->isStacked());
        QTRY_VERIFY(!editor->isResizing());
        QCOMPARE(editor->width(), 700);
    }
};

// The Q_OBJECT class is defined in a .cpp, so the generated moc code has to be included after it.
QTEST_MAIN(TestPhraseEditor)
#include "tst_phrase_editor.moc"
