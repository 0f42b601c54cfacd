/*
 * Checks that a refused write is reported properly, wherever in the interface it is started. Each
 * table row names the stores that refuse, the click to perform, and the notice and log text
 * expected. For each row the test builds a small library, takes a snapshot of its data, makes the
 * stores fail and runs the click, then looks at notices, log and snapshot again. Dialogs opened
 * through the home actions are replaced by ones that answer at once, while the label manager,
 * settings dialog and confirmations are real widgets found in the host window and clicked.
 */
#include "ShellFixture.h"
#include "core/common/GuardedTask.h"
#include "core/features/images/domain/ImageRepository.h"
#include "core/features/phrases/domain/PhraseRepository.h"
#include "core/services/update/support/LogTail.h"
#include "core/settings/SettingsReader.h"
#include "core/storage/StoreNames.h"
#include "ui/dialogs/BlurDialog.h"
#include "ui/features/home/HomeActions.h"
#include "ui/features/home/HomeConnections.h"
#include "ui/features/home/HomeScreen.h"
#include "ui/features/images/presentation/card/ImagePreviewCache.h"
#include "ui/features/labels/presentation/editor/LabelEditorForm.h"
#include "ui/features/labels/presentation/manager/LabelListRow.h"
#include "ui/features/labels/presentation/manager/LabelManagerDialog.h"
#include "ui/features/labels/presentation/manager/LabelManagerView.h"
#include "ui/features/phrases/presentation/card/PhraseCardUsageOverlay.h"
#include "ui/features/phrases/presentation/card/PhraseGridModel.h"
#include "ui/features/settings/dialog/ListSettingsSection.h"
#include "ui/features/settings/dialog/SettingsDialog.h"
#include "ui/features/settings/dialog/SettingsDialogView.h"
#include "ui/titlebar/HomeModeToggle.h"
#include "ui/titlebar/TitleBarActions.h"
#include "ui/widgets/TitleBarIconButton.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace quorvel;
using namespace quorvel::ui;
using namespace Qt::StringLiterals;

namespace {

// Wraps a value in a task that is complete as soon as it is made, since QCoro tasks start running
// at once. The value is taken by copy, so it lives in the coroutine itself.
template <typename T> QCoro::Task<T> ready(T value)
{
    co_return value;
}

QCoro::Task<void> done()
{
    co_return;
}

// Editors that answer at once: the phrase and image editors once with the prepared result, then as if cancelled; the
// tag editors with a new tag; every question with yes.
class AnsweringDialogs final : public HomeDialogs
{
public:
    std::optional<PhraseEditorResult> phrase;
    std::optional<ImageEditorResult> image;
    std::optional<PhraseEditorRequest> phraseRequest;

    QCoro::Task<std::optional<PhraseEditorResult>> editPhrase(QWidget *, PhraseEditorRequest request) override
    {
        // Kept so that a test can run the callbacks carried by the request after the editor has
        // already answered.
        phraseRequest = request;
        // The exchange empties the prepared answer, so an action that opens the editor again after
        // a failed save is told it was cancelled and can come to an end.
        return ready(std::exchange(phrase, std::nullopt));
    }
    QCoro::Task<std::optional<TagEditorResult>> createTag(QWidget *, QList<Tag>) override
    {
        return ready(std::optional<TagEditorResult>(TagEditorResult{u"новый"_s, 0xFF3B82F6}));
    }
    QCoro::Task<std::optional<ImageFilterEditorResult>> createImageFilter(QWidget *, QList<ImageFilter>) override
    {
        return ready(std::optional<ImageFilterEditorResult>(ImageFilterEditorResult{u"новый"_s, 0xFF3B82F6}));
    }
    QCoro::Task<std::optional<ImageEditorResult>> editImage(QWidget *, ImageEditorRequest) override
    {
        return ready(std::exchange(image, std::nullopt));
    }
    QCoro::Task<bool> confirm(QWidget *, ConfirmRequest) override { return ready(true); }
    QCoro::Task<void> showImage(QWidget *, QString) override { return done(); }
};

// Stands in for the dialogs behind the title bar: each finishes at once without opening anything,
// as the title bar test needs only the reset button.
struct NoBarDialogs final : TitleBarDialogs
{
    QCoro::Task<void> openSettings(QWidget *) override { return done(); }
    QCoro::Task<void> openLabelManager(QWidget *, HomeViewMode) override { return done(); }
    QCoro::Task<void> openUpdate(QWidget *) override { return done(); }
};

// Encodes a real 4 by 4 PNG in memory, so the attachment is made from valid image bytes and needs
// no file on disk.
ImageAttachment picture()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return ImageAttachment::fromBytes(bytes, u"p.png"_s);
}

// Waits for a widget the click opened; null when none comes.
template <typename T> T *waitForChild(const QWidget &root, const QString &name = {})
{
    // Polls every 10 ms for about five seconds. The wait runs the event loop, without which a
    // dialog opened by the click could not appear; hidden matches are passed over.
    for (int waited = 0; waited < 5000; waited += 10) {
        const QList<T *> found = root.findChildren<T *>(name);
        for (T *each : found) {
            if (each->isVisible()) {
                return each;
            }
        }
        QTest::qWait(10);
    }
    return nullptr;
}

// Lets the dialog around `inside` finish opening, so that its buttons act as they do for the user.
void settle(QWidget *inside)
{
    // Climbs from the widget to the nearest enclosing dialog. A widget outside any dialog has
    // nothing to wait for, and the function returns at once.
    for (QWidget *up = inside; up != nullptr; up = up->parentWidget()) {
        if (auto *dialog = qobject_cast<BlurDialog *>(up)) {
            QTRY_VERIFY(!dialog->isTransitionRunning());
            return;
        }
    }
}

// Finds a button by object name, waits for its dialog to finish opening and only then clicks. The
// click is made by call, not by mouse position.
void clickIn(const QWidget &root, const QString &buttonName)
{
    auto *button = waitForChild<QAbstractButton>(root, buttonName);
    QVERIFY2(button != nullptr, qPrintable(buttonName));
    settle(button);
    button->click();
}

// A library of one used phrase with a tag and one image with an image tag, the program's services over it, and a
// window where the clicks happen.
struct Library
{
    test::ShellFixture shell;
    // Refers into the shell, which therefore has to be declared first and is destroyed last.
    AppServices &services = *shell.services;
    QWidget host;
    ImagePreviewCache previews;
    // Points at the dialogs owned by the actions, so that a row can prepare answers; valid as long
    // as the actions exist.
    AnsweringDialogs *dialogs = nullptr;
    // Declared after the host and the services it works with, so it is destroyed before them.
    std::unique_ptr<HomeActions> actions;
    NoBarDialogs barDialogs;
    // Filled once the library is made.
    std::optional<Phrase> phrase;
    std::optional<Tag> tag;
    std::optional<ImageCard> image;
    std::optional<ImageFilter> filter;

    Library()
    {
        auto answering = std::make_unique<AnsweringDialogs>();
        // The pointer is taken before ownership moves to the actions, because the unique pointer
        // is empty afterwards.
        dialogs = answering.get();
        actions = std::make_unique<HomeActions>(services, std::move(answering), &host);
        PhraseRepository &phrases = *services.phrases();
        tag = phrases.addTag(u"работа"_s, 0xFF2563EB);
        phrases.addPhrase(u"Добрый день"_s, {tag->id()});
        // The phrase needs some recorded use: the reset button in the title bar is expected to be
        // enabled, and a failed reset must have counts it could wrongly lose.
        phrases.incrementUsage(phrases.getAll().first(), 10);
        // Read again after the count, so the copy handed to the actions reflects the stored usage.
        phrase = phrases.getAll().first();
        // The image tag comes first because the image is saved with its id.
        filter = services.images()->addFilter(u"коты"_s, 0xFFEC4899);
        image = services.images()->addImage(picture(), u"кот"_s, std::nullopt, {filter->id()});
        host.resize(1000, 720);
        host.show();
    }

    // Everything a failed write must leave as it was.
    [[nodiscard]] QStringList snapshot() const
    {
        // Turns the state into plain lines of text, so a failed comparison shows which record
        // changed. Counts and the length of the history are included, so a half-done usage update
        // is noticed too.
        QStringList lines;
        for (const Phrase &each : services.phrases()->getAll()) {
            lines << each.id() + u' ' + each.text() + u' ' + each.tagIds().join(u',') + u' ' +
                         QString::number(each.usageCount()) + u' ' + QString::number(each.totalUsageCount()) + u' ' +
                         QString::number(each.usageHistory().size());
        }
        for (const Tag &each : services.phrases()->getTags()) {
            lines << each.id() + u' ' + each.name() + u' ' + QString::number(each.colorValue());
        }
        for (const ImageCard &each : services.images()->getAll()) {
            // Also notes whether the picture file exists: a failed delete must not have removed
            // the file while the record stays.
            lines << each.id() + u' ' + each.title() + u' ' + each.filterIds().join(u',') + u' ' + each.imagePath() +
                         (QFileInfo::exists(each.imagePath()) ? u" file"_s : u" no file"_s);
        }
        for (const ImageFilter &each : services.images()->getFilters()) {
            lines << each.id() + u' ' + each.name() + u' ' + QString::number(each.colorValue());
        }
        const SettingsReader settings(*services.settings());
        // The recent colours are left out: a tag editor records them before the tag itself is written.
        lines << (settings.homeViewMode() == HomeViewMode::images ? u"images"_s : u"phrases"_s)
              << (settings.clearFiltersOnUsage() ? u"clear"_s : u"keep"_s);
        return lines;
    }

    [[nodiscard]] QStringList autoSnacks() const
    {
        // Collects only the texts of the current automatic notices. Repeated messages are kept, so
        // the test can tell one notice from two.
        QStringList messages;
        for (const SnackUiAutoItem &item : services.notifications().state().value().autoItems) {
            messages.append(item.message);
        }
        return messages;
    }

    void openLabelManager(bool imagesMode)
    {
        // Starts the dialog without waiting for it to close; the caller goes on to click inside it
        // while its task is pending.
        runGuarded(showLabelManagerDialog(&host, services.images(), imagesMode, services.phrases(), services.settings(),
                                          services.notifications()),
                   u"test label manager"_s);
    }

    [[nodiscard]] LabelListRow *labelRow()
    {
        // The library holds one tag of each kind, so the first row is that tag. Null when the
        // manager does not appear or has no rows.
        auto *manager = waitForChild<LabelManagerView>(host);
        return manager != nullptr && !manager->rows().isEmpty() ? manager->rows().first() : nullptr;
    }

    // Names the tag in the open tag editor and saves it.
    LabelEditorForm *saveTagEditor(const QString &name)
    {
        // Null when no editor opens; otherwise the form is returned, so a row can check later that
        // the very same one is still there.
        auto *form = waitForChild<LabelEditorForm>(host);
        if (form == nullptr) {
            return nullptr;
        }
        settle(form);
        form->nameField()->setText(name);
        form->saveButton()->click();
        return form;
    }
};

using Click = std::function<void(Library &)>;

} // namespace

// Lets QTest keep a function in a table column. It stands outside the unnamed namespace because
// the macro specialises a template at global scope.
Q_DECLARE_METATYPE(Click)

// Every click that writes: a store refusing the write ends in one notice and one error line, and the data stays as
// it was.
class TestFailedWrites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::LogTail::initLogger(m_logDir.path()); }

    void everyClickThatWritesSaysItsFailure_data()
    {
        // One row per writing click. The log texts that end in "id=" are only beginnings of the
        // line, because the ids are made while the library is being filled.
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<Click>("click");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("logLine");

        // The store names come from the program's own functions, so a row makes the same store
        // fail that the program writes to.
        const QString phrases = stores::phrasesBox();
        const QString labels = stores::labelsBox();
        const QString images = stores::imagesBox();
        const QString settings = stores::settingsBox();

        // The click captures nothing and gets the library as an argument: the table is built
        // before the library of any row exists.
        QTest::newRow("add phrase") << QStringList{phrases} << Click([](Library &l) {
            l.dialogs->phrase = PhraseEditorResult{u"Новая"_s, {}};
            QCoro::waitFor(l.actions->addPhrase());
        }) << u"Не удалось сохранить фразу."_s << u"add phrase failed"_s;
        QTest::newRow("edit phrase") << QStringList{phrases} << Click([](Library &l) {
            l.dialogs->phrase = PhraseEditorResult{u"Другой текст"_s, {}};
            QCoro::waitFor(l.actions->editPhrase(*l.phrase));
        }) << u"Не удалось сохранить фразу."_s << u"update phrase failed id="_s;
        QTest::newRow("delete phrase") << QStringList{phrases} << Click([](Library &l) {
            QCoro::waitFor(l.actions->deletePhrase(*l.phrase));
        }) << u"Не удалось удалить фразу."_s << u"delete phrase failed id="_s;
        QTest::newRow("count a use on the card") << QStringList{phrases} << Click([](Library &l) {
            auto *screen = new HomeScreen(l.services, l.previews, &l.host);
            // Connects the screen to the actions under test, so the signal below takes the same
            // route as in the program.
            connectHomeScreen(*screen, *l.actions);
            QTRY_COMPARE(screen->phraseModel()->rowCount(), 1);
            // The overlay is marked as open first, so that the check after the signal means
            // something: it must be closed even though counting failed.
            l.services.activeOverlay().set(l.phrase->id());
            Q_EMIT screen->usageOverlay()->countRequested(l.phrase->id());
            QVERIFY(!l.services.activeOverlay().id().has_value());
        }) << u"Не удалось учесть использование."_s << u"count usage failed id="_s;
        QTest::newRow("reset the statistics in the phrase editor") << QStringList{phrases} << Click([](Library &l) {
            // No phrase is prepared, so the editor answers as cancelled and nothing is saved here.
            // The run only serves to obtain the request with its reset callback.
            QCoro::waitFor(l.actions->editPhrase(*l.phrase));
            QVERIFY(l.dialogs->phraseRequest && l.dialogs->phraseRequest->onResetTotalUsage);
            // The callback has to return false, which tells the editor that the statistics were
            // not reset.
            QVERIFY(!QCoro::waitFor(l.dialogs->phraseRequest->onResetTotalUsage()));
        }) << u"Не удалось сбросить статистику."_s << u"reset total usage failed id="_s;
        QTest::newRow("add a tag in the phrase editor") << QStringList{labels} << Click([](Library &l) {
            // As above, this obtains the request; the tag editor then answers with a new tag, so
            // only the write can make the result empty.
            QCoro::waitFor(l.actions->addPhrase());
            QVERIFY(l.dialogs->phraseRequest && l.dialogs->phraseRequest->onCreateTag);
            QVERIFY(!QCoro::waitFor(l.dialogs->phraseRequest->onCreateTag()).has_value());
        }) << u"Не удалось сохранить тег."_s << u"add tag failed"_s;
        QTest::newRow("add image") << QStringList{images} << Click([](Library &l) {
            // The prepared result carries a fresh picture, so the failure comes in the middle of
            // saving a complete image.
            l.dialogs->image = ImageEditorResult{u"рыжий"_s, std::nullopt, picture(), {}};
            QCoro::waitFor(l.actions->addImage());
        }) << u"Не удалось сохранить изображение."_s << u"add image failed"_s;
        QTest::newRow("edit image") << QStringList{images} << Click([](Library &l) {
            // The new title and picture differ from the stored ones, so a partial update would
            // show up in the snapshot.
            l.dialogs->image = ImageEditorResult{u"кот рыжий"_s, std::nullopt, picture(), {}};
            QCoro::waitFor(l.actions->editImage(*l.image));
        }) << u"Не удалось сохранить изображение."_s << u"update image failed id="_s;
        QTest::newRow("delete image") << QStringList{images} << Click([](Library &l) {
            QCoro::waitFor(l.actions->deleteImage(*l.image));
        }) << u"Не удалось удалить изображение."_s << u"delete image failed id="_s;
        QTest::newRow("add a tag in the image editor") << QStringList{labels} << Click([](Library &l) {
            std::optional<ImageFilter> created;
            created = QCoro::waitFor(l.actions->createImageFilter());
            // An empty result tells the image editor that there is no new tag to select.
            QVERIFY(!created.has_value());
        }) << u"Не удалось сохранить тег."_s << u"add image tag failed"_s;
        QTest::newRow("reset usage in the title bar") << QStringList{phrases} << Click([](Library &l) {
            auto *bar = new TitleBarActions(l.services, l.barDialogs, &l.host, &l.host);
            bar->show();
            // A disabled button would ignore the click, and the row would then fail later for a
            // less obvious reason.
            QVERIFY(bar->resetUsageButton()->isEnabled());
            bar->resetUsageButton()->click();
            // The reset asks for confirmation first, and the write starts only with this second
            // click.
            clickIn(l.host, u"resetUsageConfirm"_s);
        }) << u"Не удалось сбросить использование."_s << u"reset usage failed"_s;
        QTest::newRow("switch the mode") << QStringList{settings} << Click([](Library &l) {
            auto *toggle = new HomeModeToggle(l.services.settings(), l.services.dialogLock(), l.services.notifications(),
                                              true, &l.host);
            toggle->show();
            toggle->segment(HomeViewMode::images)->click();
            // The toggle must still show the old mode when the click returns, in agreement with
            // the setting that could not be saved.
            QCOMPARE(toggle->shownMode(), HomeViewMode::phrases);
        }) << u"Не удалось переключить режим."_s << u"switch view mode failed mode=images"_s;
        QTest::newRow("label manager: add tag") << QStringList{labels} << Click([](Library &l) {
            // False opens the manager for the phrase tags and true, in the rows further down, for
            // the image tags.
            l.openLabelManager(false);
            clickIn(l.host, u"labelManagerAdd"_s);
            QVERIFY(l.saveTagEditor(u"дом"_s) != nullptr);
        }) << u"Не удалось сохранить тег."_s << u"add tag failed"_s;
        QTest::newRow("label manager: edit tag") << QStringList{labels} << Click([](Library &l) {
            l.openLabelManager(false);
            LabelListRow *row = l.labelRow();
            QVERIFY(row != nullptr);
            // The row is clicked directly, without clickIn, so the wait for the dialog's opening
            // has to be made here.
            settle(row);
            row->editButton()->click();
            QVERIFY(l.saveTagEditor(u"дом"_s) != nullptr);
        }) << u"Не удалось сохранить тег."_s << u"update tag failed id="_s;
        // Two stores refuse: the tag itself lives with the labels, while the phrase that uses it
        // holds its id. Neither may change when the deletion fails.
        QTest::newRow("label manager: delete tag") << QStringList{labels, phrases} << Click([](Library &l) {
            l.openLabelManager(false);
            LabelListRow *row = l.labelRow();
            QVERIFY(row != nullptr);
            settle(row);
            row->deleteButton()->click();
            clickIn(l.host, u"deleteLabelConfirm"_s);
        }) << u"Не удалось удалить тег."_s << u"delete tag failed id="_s;
        QTest::newRow("label manager: add image tag") << QStringList{labels} << Click([](Library &l) {
            l.openLabelManager(true);
            clickIn(l.host, u"labelManagerAdd"_s);
            QVERIFY(l.saveTagEditor(u"псы"_s) != nullptr);
        }) << u"Не удалось сохранить тег."_s << u"add image tag failed"_s;
        QTest::newRow("label manager: edit image tag") << QStringList{labels} << Click([](Library &l) {
            l.openLabelManager(true);
            LabelListRow *row = l.labelRow();
            QVERIFY(row != nullptr);
            settle(row);
            row->editButton()->click();
            QVERIFY(l.saveTagEditor(u"псы"_s) != nullptr);
        }) << u"Не удалось сохранить тег."_s << u"update image tag failed id="_s;
        // The same pair for images: the image tag is stored with the labels and its id in the
        // image.
        QTest::newRow("label manager: delete image tag") << QStringList{labels, images} << Click([](Library &l) {
            l.openLabelManager(true);
            LabelListRow *row = l.labelRow();
            QVERIFY(row != nullptr);
            settle(row);
            row->deleteButton()->click();
            clickIn(l.host, u"deleteLabelConfirm"_s);
        }) << u"Не удалось удалить тег."_s << u"delete image tag failed id="_s;
        // The tag editor records the colour before it hands the tag on; it stays open with the name.
        QTest::newRow("tag editor: recent colours") << QStringList{settings} << Click([](Library &l) {
            l.openLabelManager(false);
            clickIn(l.host, u"labelManagerAdd"_s);
            LabelEditorForm *form = l.saveTagEditor(u"дом"_s);
            QVERIFY(form != nullptr);
            // Gives a form that wrongly closes the time to do so; checked at once, it could still
            // be there on its way out.
            QTest::qWait(50);
            QVERIFY(l.host.findChild<LabelEditorForm *>() == form);
            // The name typed in has to survive the failure, so that the user can try to save
            // again.
            QCOMPARE(form->nameField()->text(), u"дом"_s);
        }) << u"Не удалось сохранить тег."_s << u"tag editor failed to record the recent colour"_s;
        QTest::newRow("settings dialog: a setting") << QStringList{settings} << Click([](Library &l) {
            // The dialog's task is left running, as with the label manager, because the dialog
            // stays open during the change.
            runGuarded(showSettingsDialog(SettingsDialogInputs(&l.host, l.services)), u"test settings"_s);
            auto *view = waitForChild<SettingsDialogView>(l.host);
            QVERIFY(view != nullptr);
            // Emits the signal of the section directly in place of operating its control; from
            // here on the change takes the dialog's own path.
            Q_EMIT view->listSection()->clearFiltersOnUsageChosen(true);
        }) << u"Не удалось сохранить настройку."_s << u"update setting failed key=clearFiltersOnUsage"_s;
    }
    void everyClickThatWritesSaysItsFailure()
    {
        QFETCH(QStringList, failing);
        QFETCH(Click, click);
        QFETCH(QString, notice);
        QFETCH(QString, logLine);
        Library library;
        QVERIFY(QTest::qWaitForWindowExposed(&library.host));
        const QStringList before = library.snapshot();
        // Failures are switched on only now: the library fills itself through the same stores, and
        // the snapshot must show the state before the click.
        for (const QString &store : failing) {
            library.shell.failWrites(store);
        }
        const test::LogTail log;

        click(library);
        // A failed check inside the click or a helper returns only from that function, so the test
        // has to ask whether it should go on.
        if (QTest::currentTestFailed()) {
            return;
        }

        // The notice may come after the click has returned, hence the wait. On a timeout the
        // message lists the notices that did appear.
        QTRY_VERIFY2(library.autoSnacks().contains(notice), qPrintable(library.autoSnacks().join(u" | ")));
        // Guards against the same failure being announced twice, for example by both a dialog and
        // the action behind it.
        QCOMPARE(library.autoSnacks().count(notice), 1);
        QVERIFY2(log.contains(u"[ui] "_s + logLine), qPrintable(log.text()));
        // The cause must be logged as well as the action that failed.
        QVERIFY2(log.contains(u"Disk full"_s), qPrintable(log.text()));
        // Said by the click itself, not by the handler of uncaught errors.
        QVERIFY2(!log.contains(u"[app]"_s), qPrintable(log.text()));
        // Compared last, once the notice has shown that the failed write was dealt with.
        QCOMPARE(library.snapshot(), before);
    }

private:
    // Belongs to the test object, so the log directory lasts through all the rows and is removed
    // with it.
    QTemporaryDir m_logDir;
};

QTEST_MAIN(TestFailedWrites)
#include "tst_failed_writes.moc"
