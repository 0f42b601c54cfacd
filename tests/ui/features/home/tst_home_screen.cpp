#include "../../ShellFixture.h"

#include "core/common/Errors.h"
#include "core/features/images/domain/ImageRepository.h"
#include "core/features/phrases/domain/PhraseRepository.h"
#include "core/settings/SettingsKeys.h"
#include "core/storage/RecordStore.h"
#include "core/ui_state/ActiveOverlayId.h"
#include "core/ui_state/DialogOpenFlag.h"
#include "core/ui_state/SearchTextBuffer.h"
#include "ui/features/home/FloatingActionButton.h"
#include "ui/features/home/HomeChipArea.h"
#include "ui/features/home/HomeChipRow.h"
#include "ui/features/home/HomeScreen.h"
#include "ui/features/images/presentation/card/ImageCardDelegate.h"
#include "ui/features/images/presentation/card/ImageGridModel.h"
#include "ui/features/images/presentation/card/ImagePreviewCache.h"
#include "ui/features/phrases/presentation/card/PhraseCardDelegate.h"
#include "ui/features/phrases/presentation/card/PhraseCardUsageOverlay.h"
#include "ui/features/phrases/presentation/card/PhraseGridModel.h"
#include "ui/theme/AppTheme.h"
#include "ui/theme/ThemeScope.h"
#include "ui/widgets/LabelChip.h"
#include "ui/widgets/grid/CardAnimations.h"
#include "ui/widgets/grid/CardGridView.h"
#include "ui/widgets/grid/CardRole.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>

using namespace quorvel;
using namespace quorvel::ui;
using namespace Qt::StringLiterals;

namespace {

// A main screen over a fresh library, with actions that only record what they were asked.
struct HomeHarness
{
    test::ShellFixture shell;
    SearchTextBuffer &search = shell.services->searchText();
    DialogOpenFlag &dialogOpen = shell.services->dialogLock();
    ActiveOverlayId &overlay = shell.services->activeOverlay();
    ImagePreviewCache previews;
    QStringList calls;
    QList<Phrase> counted;
    std::unique_ptr<HomeScreen> screen;

    PhraseRepository &phrases() { return *shell.services->phrases(); }

    // Tags "00 работа", "01 шаблоны писем", ... of the lengths a real library has, each on one phrase; the chips come
    // in that order.
    QList<Tag> addNumberedTags(int count, int first = 0)
    {
        static const QStringList words = {u"работа"_s, u"шаблоны писем"_s, u"VIP"_s, u"доставка"_s,
                                          u"приветствие"_s, u"HR"_s, u"возвраты и обмен"_s, u"счета"_s};
        QList<Tag> tags;
        for (int i = first; i < first + count; ++i) {
            tags.append(phrases().addTag(QString::number(i).rightJustified(2, u'0') + u' ' + words.at(i % words.size()),
                                         0xFF000000u | quint32(0x3B82F6 + i * 0x10203)));
            phrases().addPhrase(u"фраза с тегом "_s + QString::number(i), {tags.last().id()});
        }
        return tags;
    }

    // "фраза 0", "фраза 1", ...: enough of them fill more than one page of the grid.
    void addNumberedPhrases(int count)
    {
        for (int i = 0; i < count; ++i) {
            phrases().addPhrase(u"фраза "_s + QString::number(i), {});
        }
    }

    void build(QSize size = QSize(1000, 700))
    {
        screen = std::make_unique<HomeScreen>(*shell.services, previews);
        QObject::connect(screen.get(), &HomeScreen::addPhraseRequested, [this] { calls.append(u"addPhrase"_s); });
        QObject::connect(screen.get(), &HomeScreen::addImageRequested, [this] { calls.append(u"addImage"_s); });
        QObject::connect(screen.get(), &HomeScreen::editPhraseRequested,
                         [this](const Phrase &phrase) { calls.append(u"edit "_s + phrase.text()); });
        QObject::connect(screen.get(), &HomeScreen::deletePhraseRequested,
                         [this](const Phrase &phrase) { calls.append(u"delete "_s + phrase.text()); });
        QObject::connect(screen.get(), &HomeScreen::usageConfirmed,
                         [this](const Phrase &phrase) { counted.append(phrase); });
        QObject::connect(screen.get(), &HomeScreen::imageCopyRequested,
                         [this](const ImageCard &image) { calls.append(u"copy "_s + image.imagePath()); });
        QObject::connect(screen.get(), &HomeScreen::imagePreviewRequested,
                         [this](const ImageCard &image) { calls.append(u"preview "_s + image.imagePath()); });
        QObject::connect(screen.get(), &HomeScreen::editImageRequested,
                         [this](const ImageCard &image) { calls.append(u"edit image "_s + image.title()); });
        QObject::connect(screen.get(), &HomeScreen::deleteImageRequested,
                         [this](const ImageCard &image) { calls.append(u"delete image "_s + image.title()); });
        screen->resize(size);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        QTRY_VERIFY(screen->listState().hasEntered());
    }

    CardGridView *grid() const { return screen->phraseGrid(); }

    // The part of a chip that its frame shows.
    QRect shownPart(const LabelChip *chip) const
    {
        const QWidget *viewport = screen->chipArea()->viewport();
        return QRect(chip->mapTo(viewport, QPoint(0, 0)), chip->size()).intersected(viewport->rect());
    }

    int rowOf(const QString &text) const
    {
        const PhraseGridModel *model = screen->phraseModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->phraseAt(row).text() == text) {
                return row;
            }
        }
        return -1;
    }

    // Clicks the button of a card where the card paints it.
    void clickCardButton(const QString &text, PhraseCardDelegate::Button button)
    {
        const int row = rowOf(text);
        QVERIFY2(row >= 0, qPrintable(text));
        const QModelIndex index = screen->phraseModel()->index(row);
        const QRect tile = grid()->visualRect(index);
        const PhraseGridModel::Frame &frame = screen->phraseModel()->frame();
        const PhraseCardLayout layout =
            PhraseCardLayout::of(QRectF(tile), frame.padding, frame.textScale, screen->phraseModel()->tagsAt(row).size());
        const QRectF area = button == PhraseCardDelegate::Button::copy   ? layout.copy
                            : button == PhraseCardDelegate::Button::edit ? layout.edit
                                                                         : layout.remove;
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, area.center().toPoint());
    }

    void clickOverlay(PhraseCardUsageOverlay::Button button)
    {
        PhraseCardUsageOverlay *layer = screen->usageOverlay();
        QTest::mouseClick(layer, Qt::LeftButton, {}, layer->buttonRect(button).center().toPoint());
    }
};

} // namespace

class TestHomeScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // "Учесть" closes the overlay however the count goes, even when it fails on its way.
    void overlayClosesWhenTheCountFails()
    {
        HomeHarness home;
        home.phrases().addPhrase(u"Первая фраза"_s, {});
        home.build();
        QTRY_COMPARE(home.screen->phraseModel()->rowCount(), 1);
        home.clickCardButton(u"Первая фраза"_s, PhraseCardDelegate::Button::copy);
        QVERIFY(home.overlay.id().has_value());
        QObject::connect(home.screen.get(), &HomeScreen::usageConfirmed,
                         [](const Phrase &) { throw StateError(u"Store is closed."_s); });
        bool thrown = false;
        try {
            Q_EMIT home.screen->usageOverlay()->countRequested(*home.overlay.id());
        } catch (const StateError &) {
            thrown = true;
        }
        QVERIFY(thrown);
        QCOMPARE(home.counted.size(), 1);
        QVERIFY(!home.overlay.id().has_value());
    }

    void copiesAPhraseAndCountsTheUseThroughTheOverlay()
    {
        HomeHarness home;
        home.phrases().addPhrase(u"Первая фраза"_s, {});
        home.phrases().addPhrase(u"Вторая\n\tфраза"_s, {});
        home.build();
        QTRY_COMPARE(home.screen->phraseModel()->rowCount(), 2);

        home.clickCardButton(u"Вторая\n\tфраза"_s, PhraseCardDelegate::Button::copy);
        // The clipboard gets the text as it is; only the notice squeezes the white space.
        QCOMPARE(QGuiApplication::clipboard()->text(), u"Вторая\n\tфраза"_s);
        QVERIFY(home.overlay.id().has_value());
        PhraseCardUsageOverlay *layer = home.screen->usageOverlay();
        QTRY_VERIFY(layer->isVisible());
        const int row = home.rowOf(u"Вторая\n\tфраза"_s);
        QCOMPARE(layer->geometry(), home.grid()->visualRect(home.screen->phraseModel()->index(row)));
        QVERIFY(home.counted.isEmpty());

        home.clickOverlay(PhraseCardUsageOverlay::Button::count);
        QCOMPARE(home.counted.size(), 1);
        QCOMPARE(home.counted.first().text(), u"Вторая\n\tфраза"_s);
        QVERIFY(!home.overlay.id().has_value());
        QTRY_VERIFY(!layer->isVisible());
    }

    void oneOverlayAtATimeAndDismissals()
    {
        HomeHarness home;
        home.phrases().addPhrase(u"A"_s, {});
        home.phrases().addPhrase(u"B"_s, {});
        home.build();
        QTRY_COMPARE(home.screen->phraseModel()->rowCount(), 2);
        const QString idA = home.screen->phraseModel()->phraseAt(home.rowOf(u"A"_s)).id();
        const QString idB = home.screen->phraseModel()->phraseAt(home.rowOf(u"B"_s)).id();

        home.clickCardButton(u"A"_s, PhraseCardDelegate::Button::copy);
        QVERIFY(home.overlay.isActive(idA));
        // Copying B presses outside A's layer first; A's late dismissal must not close B's.
        home.clickCardButton(u"B"_s, PhraseCardDelegate::Button::copy);
        QVERIFY(home.overlay.isActive(idB));
        QTest::qWait(20);
        QVERIFY(home.overlay.isActive(idB));
        QCOMPARE(home.screen->usageOverlay()->phraseId(), idB);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"B"_s);

        home.clickOverlay(PhraseCardUsageOverlay::Button::skip);
        QVERIFY(!home.overlay.id().has_value());
        QVERIFY(home.counted.isEmpty());

        // A press anywhere outside the open layer dismisses it without counting.
        home.clickCardButton(u"A"_s, PhraseCardDelegate::Button::copy);
        QVERIFY(home.overlay.isActive(idA));
        QTest::mouseClick(home.grid()->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        QTRY_VERIFY(!home.overlay.id().has_value());
        QVERIFY(home.counted.isEmpty());
    }

    void cardButtonsAndAddButtonCallTheirActions()
    {
        HomeHarness home;
        home.phrases().addPhrase(u"Текст"_s, {});
        home.build();
        QTRY_COMPARE(home.screen->phraseModel()->rowCount(), 1);
        home.clickCardButton(u"Текст"_s, PhraseCardDelegate::Button::edit);
        home.clickCardButton(u"Текст"_s, PhraseCardDelegate::Button::remove);
        QTest::mouseClick(home.screen->addButton(), Qt::LeftButton);
        QCOMPARE(home.calls, (QStringList{u"edit Текст"_s, u"delete Текст"_s, u"addPhrase"_s}));
        QCOMPARE(home.screen->addButton()->toolTip(), u"Добавить фразу (Ctrl+N)"_s);

        home.shell.services->settings()->put(RecordKey(settings::homeViewModeKey()),
                                                 RecordValue::fromString(u"images"_s));
        QTRY_COMPARE(home.screen->addButton()->toolTip(), u"Добавить изображение (Ctrl+N)"_s);
        QTest::mouseClick(home.screen->addButton(), Qt::LeftButton);
        QCOMPARE(home.calls.last(), u"addImage"_s);
    }

    void emptyTextsFollowTheLibraryAndTheQuery()
    {
        HomeHarness home;
        home.build();
        QTRY_COMPARE(home.screen->emptyLabel()->text(), u"Пока нет фраз. Нажмите + чтобы добавить."_s);
        QVERIFY(home.screen->emptyLabel()->isVisible());
        home.phrases().addPhrase(u"кошка"_s, {});
        QTRY_VERIFY(home.grid()->isVisible());
        home.search.setText(u"собака"_s);
        QTRY_COMPARE(home.screen->emptyLabel()->text(), u"Нет фраз по запросу."_s);
        QVERIFY(home.screen->emptyLabel()->isVisible());
    }

    void tagChipsNarrowTheGrid()
    {
        HomeHarness home;
        const Tag work = home.phrases().addTag(u"работа"_s, 0xFF6366F1);
        home.phrases().addPhrase(u"с тегом"_s, {work.id()});
        home.phrases().addPhrase(u"без тега"_s, {});
        home.build();
        QTRY_COMPARE(home.screen->phraseModel()->rowCount(), 2);
        const QList<LabelChip *> chips = home.screen->chipRow()->chipWidgets();
        QCOMPARE(chips.size(), 3);
        QCOMPARE(chips.at(2)->text(), u"работа"_s);

        QTest::mouseClick(chips.at(2), Qt::LeftButton, {}, chips.at(2)->rect().center());
        QTRY_COMPARE(home.screen->phraseModel()->rowCount(), 1);
        QCOMPARE(home.screen->phraseModel()->phraseAt(0).text(), u"с тегом"_s);

        // Deleting the selected tag empties the selection after the frame, and everything shows again.
        home.phrases().deleteTag(work.id());
        QTRY_VERIFY(home.screen->listState().selectedTags().isEmpty());
        QTRY_COMPARE(home.screen->phraseModel()->rowCount(), 2);
    }

    void chipAreaKeepsTheGridOnScreen_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("tags");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("72 tags at 700x480") << QSize(700, 480) << 72 << true;
        QTest::newRow("72 tags at 1280x800") << QSize(1280, 800) << 72 << true;
        QTest::newRow("3 tags at 700x480") << QSize(700, 480) << 3 << false;
    }

    // However many tags there are, the chips take at most a third of the screen and the grid the rest; up to that
    // the frame is as tall as the chips and nothing scrolls.
    void chipAreaKeepsTheGridOnScreen()
    {
        QFETCH(QSize, size);
        QFETCH(int, tags);
        QFETCH(bool, scrolls);
        HomeHarness home;
        home.addNumberedTags(tags);
        home.build(size);
        HomeChipArea *area = home.screen->chipArea();
        QTRY_COMPARE(home.screen->chipRow()->chipWidgets().size(), tags + 2);
        QTRY_VERIFY(area->isVisible() && area->height() > 0);

        QVERIFY2(area->height() <= size.height() / 3, qPrintable(QString::number(area->height())));
        const int chipsHeight = home.screen->chipRow()->heightForWidth(area->viewport()->width());
        QCOMPARE(area->height(), std::min(chipsHeight, size.height() / 3));
        QCOMPARE(area->verticalScrollBar()->maximum() > 0, scrolls);
        QCOMPARE(area->findChild<QScrollBar *>(u"overlayScrollBar"_s)->isVisible(), scrolls);
        // The count line and then the grid fill what the chips leave, down to the bottom.
        const QRect grid(home.grid()->mapTo(home.screen.get(), QPoint(0, 0)), home.grid()->size());
        const int countBottom = home.screen->countLabel()->mapTo(home.screen.get(), QPoint(0, 0)).y() +
                                home.screen->countLabel()->height();
        QCOMPARE(home.screen->countLabel()->y(), area->geometry().bottom() + 1);
        QCOMPARE(grid.top(), countBottom);
        QVERIFY(grid.height() >= size.height() / 2);
        // Once the screen's entrance has slid it into place.
        QTRY_COMPARE(home.grid()->mapTo(home.screen.get(), QPoint(0, home.grid()->height() - 1)).y(),
                     size.height() - 1);
    }

    // The chips share the room their hover effect keeps, so they stand close, in line with the grid's margin; yet the
    // room of one never covers another chip, so every point of a chip takes the pointer for that chip.
    void chipsStandCloseAndTakeTheirOwnPresses()
    {
        HomeHarness home;
        home.addNumberedTags(30);
        home.build(QSize(1000, 700));
        HomeChipRow *row = home.screen->chipRow();
        QTRY_COMPARE(row->chipWidgets().size(), 32);
        const QList<LabelChip *> chips = row->chipWidgets();
        QTRY_VERIFY(chips.last()->y() > chips.first()->y());
        const auto body = [](const LabelChip *chip) { return chip->geometry().marginsRemoved(chip->hoverMargins()); };

        QCOMPARE(body(chips.first()).left(), home.grid()->tileRect(0).left());
        int lines = 1;
        for (qsizetype i = 1; i < chips.size(); ++i) {
            const QRect before = body(chips.at(i - 1));
            const QRect here = body(chips.at(i));
            const QMargins room = chips.at(i)->hoverMargins();
            if (here.top() == before.top()) {
                const int gap = here.left() - before.right() - 1;
                QVERIFY2(gap >= HomeChipRow::chipSpacing && gap <= std::max(room.left(), HomeChipRow::chipSpacing) + 1,
                         qPrintable(QString::number(gap)));
            } else {
                ++lines;
                const int gap = here.top() - before.bottom() - 1;
                QVERIFY2(gap >= HomeChipRow::chipSpacing && gap <= std::max(room.bottom(), HomeChipRow::chipSpacing) + 1,
                         qPrintable(QString::number(gap)));
            }
        }
        QVERIFY(lines > 1);
        for (LabelChip *chip : chips) {
            const QRect shape = body(chip);
            for (const QPoint corner : {shape.topLeft(), shape.topRight(), shape.bottomLeft(), shape.bottomRight()}) {
                QCOMPARE(row->childAt(corner), chip);
            }
        }
    }

    // A tag past the rows on screen is reached by the wheel over the chips and by Tab, which scrolls each chip it
    // reaches into view.
    void everyTagIsReachable()
    {
        HomeHarness home;
        QList<Tag> tags = home.addNumberedTags(71);
        home.build(QSize(700, 480));
        // A tag added to the running screen makes new chips; they too are in order for Tab.
        tags += home.addNumberedTags(1, 71);
        QTRY_COMPARE(home.screen->chipRow()->chipWidgets().size(), 74);
        HomeChipArea *area = home.screen->chipArea();
        QScrollBar *bar = area->verticalScrollBar();
        LabelChip *last = home.screen->chipRow()->chipWidgets().last();
        QCOMPARE(last->text(), tags.last().name());
        QTRY_VERIFY(home.shownPart(last).isEmpty());

        // The wheel as the pointer gives it, over a chip: the chip does not take it, the frame does.
        const auto chipOnScreen = [&home] {
            for (LabelChip *chip : home.screen->chipRow()->chipWidgets()) {
                if (home.shownPart(chip).size() == chip->size()) {
                    return chip;
                }
            }
            return static_cast<LabelChip *>(nullptr);
        };
        for (int turn = 0; turn < 100 && bar->value() < bar->maximum(); ++turn) {
            const int before = bar->value();
            LabelChip *under = chipOnScreen();
            QVERIFY(under != nullptr);
            const QPointF at(under->rect().center());
            QWheelEvent wheel(at, under->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            // Delivered as QTest delivers input: sendEvent would mark it as sent by code, and such events never
            // travel to the parents.
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            qApp->notify(under, &wheel);
            QVERIFY2(bar->value() > before, "the wheel did not scroll the chips");
        }
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(home.shownPart(last).size(), last->size());
        QTest::mouseClick(last, Qt::LeftButton, {}, last->rect().center());
        QTRY_COMPARE(home.screen->phraseModel()->rowCount(), 1);
        QCOMPARE(home.screen->phraseModel()->phraseAt(0).tagIds(), QStringList{tags.last().id()});

        // Tab walks the chips from the first; each one it reaches is whole on screen.
        bar->setValue(0);
        LabelChip *first = home.screen->chipRow()->chipWidgets().first();
        first->setFocus(Qt::TabFocusReason);
        const QList<LabelChip *> chips = home.screen->chipRow()->chipWidgets();
        for (qsizetype i = 1; i < chips.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), chips.at(i));
            QCOMPARE(home.shownPart(chips.at(i)).size(), chips.at(i)->size());
        }
        // Focus coming from elsewhere (Shift+Tab out of the grid) also brings the chip into view.
        bar->setValue(0);
        home.grid()->setFocus();
        chips.last()->setFocus(Qt::BacktabFocusReason);
        QCOMPARE(home.shownPart(chips.last()).size(), chips.last()->size());
        // Space toggles the focused chip; the chip keeps the focus and stays in view for the next key.
        const int shownAt = bar->value();
        QTest::keyClick(chips.last(), Qt::Key_Space);
        QTRY_COMPARE(home.screen->phraseModel()->rowCount(), 72);
        QVERIFY(home.screen->listState().selectedTags().isEmpty());
        QCOMPARE(QApplication::focusWidget(), chips.last());
        QCOMPARE(bar->value(), shownAt);
        QTest::keyClick(chips.last(), Qt::Key_Space);
        QTRY_COMPARE(home.screen->phraseModel()->rowCount(), 1);
    }

    // The quiet line under the chips counts the library and, while the grid is narrowed, what is left in it.
    void countLineFollowsTheList()
    {
        HomeHarness home;
        home.build();
        QLabel *count = home.screen->countLabel();
        QTRY_COMPARE(count->text(), u"0 фраз"_s);
        QVERIFY(count->isVisible());
        const Tag work = home.phrases().addTag(u"работа"_s, 0xFF6366F1);
        home.phrases().addPhrase(u"кошка"_s, {work.id()});
        home.phrases().addPhrase(u"собака"_s, {});
        QTRY_COMPARE(count->text(), u"2 фразы"_s);

        home.search.setText(u"кошка"_s);
        QTRY_COMPARE(count->text(), u"Найдено: 1 · 2 фразы"_s);
        home.search.setText(QString());
        QTRY_COMPARE(count->text(), u"2 фразы"_s);
        LabelChip *chip = home.screen->chipRow()->chipWidgets().at(2);
        QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
        QTRY_COMPARE(count->text(), u"Найдено: 1 · 2 фразы"_s);

        home.shell.services->settings()->put(RecordKey(settings::homeViewModeKey()),
                                             RecordValue::fromString(u"images"_s));
        QTRY_COMPARE(count->text(), u"0 изображений"_s);
    }

    void scrollingNearTheEndBuildsTheNextPage()
    {
        HomeHarness home;
        home.addNumberedPhrases(300);
        home.build();
        QTRY_COMPARE(home.screen->phraseModel()->rowCount(), 120);
        QScrollBar *bar = home.grid()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QTRY_COMPARE(home.screen->phraseModel()->rowCount(), 240);
        QTRY_VERIFY(home.screen->scrollTopButton()->isPresent());
        bar->setValue(bar->maximum());
        QTRY_COMPARE(home.screen->phraseModel()->rowCount(), 300);

        // A query shows another list: its first page, from the top, without the scroll-to-top button.
        home.search.setText(u"фраза"_s);
        QTRY_VERIFY(!home.screen->scrollTopButton()->isPresent());
        QCOMPARE(bar->value(), 0);
        QCOMPARE(home.screen->phraseModel()->rowCount(), 120);
    }

    void scrollToTopButtonMovesTheScrolledGridBack()
    {
        HomeHarness home;
        home.addNumberedPhrases(120);
        home.build();
        QScrollBar *bar = home.grid()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QTRY_VERIFY(home.screen->scrollTopButton()->isPresent());

        home.screen->scrollTopButton()->click();
        QTRY_COMPARE(bar->value(), 0);
        QTRY_VERIFY(!home.screen->scrollTopButton()->isPresent());
    }

    void lastRowClearsTheFloatingButtons_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("density");
        QTest::newRow("smallest window") << QSize(700, 440) << 1.0;
        QTest::newRow("large window") << QSize(1920, 1040) << 1.0;
        QTest::newRow("compact density") << QSize(1000, 700) << 0.8;
    }

    // Scrolled to the end, no card of the last rows lies under "+" or the scroll-to-top button: their copy and
    // delete buttons and the usage overlay stay reachable.
    void lastRowClearsTheFloatingButtons()
    {
        QFETCH(QSize, size);
        QFETCH(double, density);
        HomeHarness home;
        home.shell.services->settings()->put(RecordKey(settings::densityKey()), RecordValue::fromDouble(density));
        home.addNumberedPhrases(40);
        home.build(size);
        QScrollBar *bar = home.grid()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QTRY_VERIFY(home.screen->scrollTopButton()->isPresent());
        // The content slides in from below at first; measure where it comes to rest.
        QTRY_COMPARE(home.screen->findChild<QWidget *>(u"homeContent"_s)->y(), 0);

        const QRect add = home.screen->addButton()->geometry();
        const QRect top = home.screen->scrollTopButton()->geometry();
        const QWidget *viewport = home.grid()->viewport();
        for (int row = 0; row < home.screen->phraseModel()->rowCount(); ++row) {
            const QRect tile = home.grid()->visualRect(home.screen->phraseModel()->index(row));
            const QRect onScreen(viewport->mapTo(home.screen.get(), tile.topLeft()), tile.size());
            QVERIFY2(!onScreen.intersects(add) && !onScreen.intersects(top), qPrintable(QString::number(row)));
        }
    }

    void cardChips_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("phraseChips");
        QTest::addColumn<QStringList>("imageChips");
        // Phrase chips keep the phrase's order; image chips are sorted by name. Unknown ids are dropped before.
        QTest::newRow("none") << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("two") << QStringList{u"b"_s, u"a"_s} << QStringList{u"b"_s, u"a"_s}
                             << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("three") << QStringList{u"b"_s, u"a"_s, u"c"_s} << QStringList{u"b"_s, u"a"_s, u"c"_s}
                               << QStringList{u"a"_s, u"b"_s, u"+1"_s};
        QTest::newRow("five") << QStringList{u"e"_s, u"d"_s, u"c"_s, u"b"_s, u"a"_s}
                              << QStringList{u"e"_s, u"d"_s, u"c"_s, u"+2"_s}
                              << QStringList{u"a"_s, u"b"_s, u"+3"_s};
    }

    void cardChips()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, phraseChips);
        QFETCH(QStringList, imageChips);
        const QDateTime at(QDate(2024, 1, 1), QTime(9, 0));
        QList<Tag> tags;
        QHash<QString, ImageFilter> filters;
        QStringList filterIds;
        for (const QString &name : names) {
            tags.append(Tag(u"t-"_s + name, name, 0xFF3B82F6, at, at));
            filters.insert(u"f-"_s + name, ImageFilter(u"f-"_s + name, name, 0xFF3B82F6, at, at));
            filterIds.append(u"f-"_s + name);
        }
        filterIds.append(u"f-gone"_s);
        QStringList shown;
        for (const PhraseCardDelegate::Chip &chip : PhraseCardDelegate::layoutChips(tags, QRectF(0, 0, 400, 100))) {
            shown.append(chip.text);
        }
        QCOMPARE(shown, phraseChips);
        QCOMPARE(ImageCardDelegate::chipTexts(ImageGridModel::buildTags(filterIds, filters)), imageChips);
    }

    // When a card loses its chips they fade out over the chip fade instead of vanishing with the first frame.
    void chipsLeavingACardFadeOut()
    {
        HomeHarness home;
        const Tag work = home.phrases().addTag(u"работа"_s, 0xFF6366F1);
        home.phrases().addPhrase(u"с тегом"_s, {work.id()});
        home.build();
        QTRY_COMPARE(home.screen->phraseModel()->rowCount(), 1);

        const QRect tile = home.grid()->visualRect(home.screen->phraseModel()->index(0));
        const PhraseGridModel::Frame &frame = home.screen->phraseModel()->frame();
        const PhraseCardLayout layout = PhraseCardLayout::of(QRectF(tile), frame.padding, frame.textScale, 1);
        const QRectF chip = PhraseCardDelegate::layoutChips({work}, layout.text).constFirst().rect;
        // Inside the chip's padding, left of its label.
        const QPoint onChip(int(chip.left() + 3), int(chip.center().y()));
        const QPoint onCard(int(chip.left() + 3), int(layout.text.top() - 2));
        const auto pixel = [&home](QPoint at) { return home.grid()->viewport()->grab().toImage().pixel(at); };
        // Settled: the entrance of the screen and the card is over.
        QTRY_VERIFY(pixel(onChip) != pixel(onCard));
        QTest::qWait(400);
        const QRgb chipAtRest = pixel(onChip);
        const QRgb card = pixel(onCard);
        QVERIFY(chipAtRest != card);

        const Phrase phrase = home.phrases().getAll().constFirst();
        home.phrases().updatePhrase(phrase, phrase.text(), {});
        QTRY_VERIFY(home.screen->phraseModel()->tagsAt(0).isEmpty());
        // The first frame without the tag still shows the chip nearly as it was.
        QVERIFY2(pixel(onChip) != card, "the chip vanished at once");
        QTRY_COMPARE(pixel(onChip), card);
    }

    void paintingACardStartsNoAnimation_data()
    {
        QTest::addColumn<bool>("images");
        QTest::newRow("phrase card") << false;
        QTest::newRow("image card") << true;
    }

    // Painting a card out of view (as a picture of it would) before and after its count changes starts neither its
    // entrance nor a pulse; it enters once it is scrolled into view.
    void paintingACardStartsNoAnimation()
    {
        QFETCH(bool, images);
        HomeHarness home;
        const QDateTime at(QDate(2024, 1, 1), QTime(9, 0));
        QList<ImageCard> cards;
        for (int i = 0; i < 40; ++i) {
            home.phrases().addPhrase(u"фраза "_s + QString::number(i), {});
            cards.append(ImageCard(QString::number(1700000000000000LL + i), u"Фото "_s + QString::number(i),
                                   std::nullopt, QString(), {}, at, at));
        }
        home.shell.services->images()->putImages(cards);
        if (images) {
            home.shell.services->settings()->put(RecordKey(settings::homeViewModeKey()),
                                                     RecordValue::fromString(u"images"_s));
        }
        home.build();
        CardGridView *grid = images ? home.screen->imageGrid() : home.grid();
        QTRY_COMPARE(grid->model()->rowCount(), 40);
        const auto *animations = grid->findChild<CardAnimations *>();
        QVERIFY(animations != nullptr);
        const QString id = grid->model()->index(39, 0).data(CardIdRole).toString();
        QVERIFY(grid->shownRows().second < 39);
        const auto rowOf = [grid, &id] {
            for (int row = 0; row < grid->model()->rowCount(); ++row) {
                if (grid->model()->index(row, 0).data(CardIdRole).toString() == id) {
                    return row;
                }
            }
            return -1;
        };

        QImage picture(grid->tileRect(39).size(), QImage::Format_ARGB32_Premultiplied);
        const auto paintCard = [&] {
            QStyleOptionViewItem option;
            option.rect = picture.rect();
            QPainter painter(&picture);
            grid->itemDelegate()->paint(&painter, option, grid->model()->index(rowOf(), 0));
        };
        paintCard();
        if (!images) {
            home.phrases().incrementUsage(home.screen->phraseModel()->phraseAt(rowOf()), 10);
            QTRY_COMPARE(home.screen->phraseModel()->phraseAt(rowOf()).usageCount(), 1);
        }
        paintCard();
        QVERIFY(grid->shownRows().second < rowOf());
        QCOMPARE(animations->entrance(id), nullptr);
        QCOMPARE(animations->pulse(id).numberProgress, 1.0);

        grid->scrollTo(grid->model()->index(rowOf(), 0));
        QVERIFY(grid->shownRows().second >= rowOf());
        QVERIFY(animations->entrance(id) != nullptr);
    }

    void imageCardsAskForTheirCopyAndTheLargePreview()
    {
        HomeHarness home;
        const QDateTime at(QDate(2024, 1, 1), QTime(9, 0));
        home.shell.services->images()->putImages(
            {ImageCard(u"1700000000000001"_s, u"Кот"_s, std::nullopt, u"/nowhere/cat.png"_s, {}, at, at)});
        home.shell.services->settings()->put(RecordKey(settings::homeViewModeKey()),
                                             RecordValue::fromString(u"images"_s));
        home.build();
        QTRY_COMPARE(home.screen->imageModel()->rowCount(), 1);

        CardGridView *grid = home.screen->imageGrid();
        const QRect tile = grid->visualRect(home.screen->imageModel()->index(0));
        const QPoint onPicture = tile.topLeft() + QPoint(tile.width() / 2, tile.width() / 2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, onPicture);
        QCOMPARE(home.calls, QStringList{u"copy /nowhere/cat.png"_s});

        // Pressing and holding asks for the large preview; the hold is no click, so nothing more is copied.
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, onPicture);
        QTRY_COMPARE(home.calls.size(), 2);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, onPicture);
        QCOMPARE(home.calls.last(), u"preview /nowhere/cat.png"_s);
        QTest::qWait(50);
        QCOMPARE(home.calls.size(), 2);
    }

    void theChosenCardIsRingedInTheAccent_data()
    {
        QTest::addColumn<bool>("images");
        QTest::newRow("phrase card") << false;
        QTest::newRow("image card") << true;
    }

    // The ring lies just outside the card, in the theme's primary colour, while the grid has the focus and a key
    // chose the card; a card only clicked, or a grid without the focus, has none.
    void theChosenCardIsRingedInTheAccent()
    {
        QFETCH(bool, images);
        HomeHarness home;
        const QDateTime at(QDate(2024, 1, 1), QTime(9, 0));
        home.phrases().addPhrase(u"Кольцо"_s, {});
        home.shell.services->images()->putImages(
            {ImageCard(u"1700000000000001"_s, u"Кот"_s, std::nullopt, u"/nowhere/cat.png"_s, {}, at, at)});
        if (images) {
            home.shell.services->settings()->put(RecordKey(settings::homeViewModeKey()),
                                                 RecordValue::fromString(u"images"_s));
        }
        home.build();
        QVERIFY(QTest::qWaitForWindowActive(home.screen.get()));
        CardGridView *grid = images ? home.screen->imageGrid() : home.grid();
        QTRY_COMPARE(grid->model()->rowCount(), 1);
        const QRect tile = grid->visualRect(grid->model()->index(0, 0));
        const QColor accent = AppTheme::color(ThemeScope::of(grid).scheme.primary);
        // Halfway down the card's left edge, in the middle of the ring's stroke.
        const QPoint onRing(tile.left() - int(CardGridView::focusRingGap + CardGridView::focusRingWidth / 2),
                            tile.center().y());
        const auto ringed = [&] {
            const QColor pixel = grid->viewport()->grab().toImage().pixelColor(onRing);
            return std::abs(pixel.red() - accent.red()) <= 2 && std::abs(pixel.green() - accent.green()) <= 2 &&
                   std::abs(pixel.blue() - accent.blue()) <= 2;
        };

        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Home);
        QCOMPARE(grid->focusRingRow(), 0);
        QTRY_VERIFY(ringed());

        // A click chooses the card too, but shows no ring; the keys then go on from it.
        const QPoint onCard = images ? tile.topLeft() + QPoint(tile.width() / 2, tile.width() / 2)
                                     : tile.topLeft() + QPoint(20, tile.height() / 2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, onCard);
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(grid->focusRingRow(), -1);
        QTRY_VERIFY(!ringed());
        // Away from the card, so that its hover lift settles.
        QTest::mouseMove(grid->viewport(), QPoint(grid->viewport()->width() - 2, grid->viewport()->height() - 2));
        QTest::keyClick(grid, Qt::Key_End);
        QCOMPARE(grid->focusRingRow(), 0);
        QTRY_VERIFY(ringed());

        grid->clearFocus();
        QCOMPARE(grid->focusRingRow(), -1);
        QTRY_VERIFY(!ringed());
    }

    // The card the keys chose stays chosen when the list is rebuilt: where its phrase moved to, or, once it is gone,
    // the card that took its place.
    void theChosenCardFollowsItsPhraseThroughRebuilds()
    {
        HomeHarness home;
        home.phrases().addPhrase(u"A"_s, {});
        home.phrases().addPhrase(u"B"_s, {});
        home.phrases().addPhrase(u"C"_s, {});
        home.build();
        CardGridView *grid = home.grid();
        QTRY_COMPARE(grid->model()->rowCount(), 3);
        // The middle card, whichever of the unused phrases it is.
        const QString chosenText = home.screen->phraseModel()->phraseAt(1).text();
        grid->setKeyboardCurrent(1);
        const auto chosen = [&] { return home.screen->phraseModel()->phraseAt(grid->currentIndex().row()).text(); };

        // A use moves it behind the unused phrases.
        home.phrases().incrementUsage(home.screen->phraseModel()->phraseAt(1), 10);
        QTRY_COMPARE(home.rowOf(chosenText), 2);
        QCOMPARE(chosen(), chosenText);

        home.phrases().deletePhrase(home.screen->phraseModel()->phraseAt(0).id());
        QTRY_COMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(chosen(), chosenText);

        const QString other = home.screen->phraseModel()->phraseAt(0).text();
        home.phrases().deletePhrase(home.screen->phraseModel()->phraseAt(home.rowOf(chosenText)).id());
        QTRY_COMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(chosen(), other);
    }

    void phraseGridColumnsFollowTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("1000 wide") << 1000 << 2;
        QTest::newRow("1500 wide") << 1500 << 4;
        QTest::newRow("500 wide") << 500 << 1;
    }

    void phraseGridColumnsFollowTheWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        HomeHarness home;
        home.phrases().addPhrase(u"x"_s, {});
        home.build(QSize(width, 600));
        QTRY_COMPARE(home.grid()->columns().count, columns);
        QCOMPARE(home.grid()->tileRect(0).left(), 16);
        QCOMPARE(home.grid()->tileRect(0).height(), 190);
    }
};

QTEST_MAIN(TestHomeScreen)
#include "tst_home_screen.moc"
