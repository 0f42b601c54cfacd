#include "core/bootstrap/AppServices.h"
#include "core/features/home/HomeListState.h"
#include "core/features/images/data/StoreImageRepository.h"
#include "core/features/labels/RepositoryTestStores.h"
#include "core/services/update/support/LogTail.h"
#include "core/storage/StoreNames.h"
#include "core/features/phrases/data/StorePhraseRepository.h"
#include "core/settings/SettingsKeys.h"
#include "core/storage/RecordStore.h"
#include "core/ui_state/DialogOpenFlag.h"
#include "core/ui_state/SearchTextBuffer.h"
#include "core/ui_state/SnackBarCenter.h"
#include "ui/dialogs/BlurDialog.h"
#include "ui/features/home/HomeActions.h"
#include "ui/features/images/presentation/card/ImagePreviewCache.h"
#include "ui/features/images/presentation/editor/ImageEditorDialog.h"
#include "ui/features/labels/presentation/editor/LabelEditorForm.h"
#include "ui/features/labels/presentation/editor/TagEditorDialog.h"
#include "ui/features/phrases/presentation/editor/PhraseEditorContent.h"
#include "ui/features/phrases/presentation/editor/PhraseEditorDialog.h"
#include "ui/features/phrases/presentation/editor/PhraseTextBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QBuffer>
#include <QMimeData>
#include <QGuiApplication>
#include <QClipboard>
#include <QCoro/QCoroTimer>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <functional>

using namespace quorvel;
using namespace quorvel::ui;

namespace {

// Stands for a dialog: answers after a moment, so that the dialog lock is held across an event loop turn.
template <typename T> QCoro::Task<std::optional<T>> answerLater(std::optional<T> answer)
{
    // The suspension is what matters: it carries up to the action, which stays unfinished and
    // keeps the lock until the event loop runs again. The answer is a by-value parameter, so it
    // lives in the coroutine's frame meanwhile.
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    co_return answer;
}

// The same pause for the image preview, which has no answer to give.
QCoro::Task<void> closeLater()
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
}

QCoro::Task<bool> confirmLater(bool answer)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    co_return answer;
}

// Real repositories over private stores, and editors that answer with prepared results.
struct Fixture
{
    // The dialogs the actions open: prepared answers, counted.
    class PreparedDialogs final : public HomeDialogs
    {
    public:
        // Just stores the reference, and is created in the body of the fixture's constructor, when
        // the fixture's members already exist.
        PreparedDialogs(Fixture &fixture, std::unique_ptr<HomeDialogs> program, bool realConfirmation)
            : m_fixture(fixture), m_program(std::move(program)), m_realConfirmation(realConfirmation)
        {
        }

        // Not a coroutine itself: counting, recording and the hook run during the call, and just
        // the answer comes later. A test can therefore look at the request while the editor still
        // counts as open.
        QCoro::Task<std::optional<PhraseEditorResult>> editPhrase(QWidget *, PhraseEditorRequest request) override
        {
            ++m_fixture.phraseEditorOpened;
            m_fixture.phraseRequest = request;
            if (m_fixture.onPhraseEditorOpened) {
                // Called before the answer is read and before the action tries to save, so a hook
                // can change the answer or let the store's writes through in time for this very
                // opening.
                m_fixture.onPhraseEditorOpened(m_fixture.phraseEditorOpened);
            }
            const std::optional<PhraseEditorResult> answer = m_fixture.phraseAnswer;
            if (m_fixture.answerOnce) {
                // The answer was copied first, so this opening still gets it and the next one
                // reads as cancelled. That ends an action which reopens its editor after a failed
                // save.
                m_fixture.phraseAnswer.reset();
            }
            return answerLater(answer);
        }
        QCoro::Task<std::optional<TagEditorResult>> createTag(QWidget *, QList<Tag>) override
        {
            // The tags passed in are ignored and the opening is not counted; an empty answer
            // stands for a cancelled tag editor.
            return answerLater(m_fixture.tagAnswer);
        }
        QCoro::Task<std::optional<ImageFilterEditorResult>> createImageFilter(QWidget *, QList<ImageFilter>) override
        {
            return answerLater(m_fixture.filterAnswer);
        }
        // Works as the phrase editor above, but has no hook.
        QCoro::Task<std::optional<ImageEditorResult>> editImage(QWidget *, ImageEditorRequest request) override
        {
            ++m_fixture.imageEditorOpened;
            m_fixture.imageRequest = request;
            const std::optional<ImageEditorResult> answer = m_fixture.imageAnswer;
            if (m_fixture.answerOnce) {
                m_fixture.imageAnswer.reset();
            }
            return answerLater(answer);
        }
        QCoro::Task<bool> confirm(QWidget *host, ConfirmRequest request) override
        {
            // The real question is forwarded without being counted or recorded, so tests that use
            // it look at the widget, not at confirmRequest.
            if (m_realConfirmation) {
                return m_program->confirm(host, std::move(request));
            }
            ++m_fixture.confirmationsAsked;
            m_fixture.confirmRequest = request;
            return confirmLater(m_fixture.confirmAnswer);
        }
        QCoro::Task<void> showImage(QWidget *, QString path) override
        {
            // Recorded as soon as the preview opens, so a test can see the path before the preview
            // closes.
            m_fixture.imagesShown.append(path);
            return closeLater();
        }

    private:
        Fixture &m_fixture;
        std::unique_ptr<HomeDialogs> m_program;
        bool m_realConfirmation;
    };

    // The order of the members matters. The services are built from the stores and use the image
    // folder, and the references below point into the services. Destruction runs backwards: the
    // actions go first, then the host they point to, then the services, and the stores and folder
    // last.
    test::RepositoryTestStores stores;
    QTemporaryDir imagesDir;
    AppServices services;
    std::shared_ptr<PhraseRepository> phrases;
    std::shared_ptr<ImageRepository> images;
    DialogOpenFlag &flag;
    SearchTextBuffer &search;
    HomeListState &list;
    ImagePreviewCache previews;
    QWidget host;

    std::optional<PhraseEditorResult> phraseAnswer;
    std::optional<ImageEditorResult> imageAnswer;
    std::optional<TagEditorResult> tagAnswer;
    std::optional<ImageFilterEditorResult> filterAnswer;
    bool confirmAnswer = false;
    // The editors answer once and are cancelled when they open again.
    bool answerOnce = false;
    std::function<void(int opened)> onPhraseEditorOpened;
    int phraseEditorOpened = 0;
    int imageEditorOpened = 0;
    int confirmationsAsked = 0;
    QStringList imagesShown;
    std::optional<PhraseEditorRequest> phraseRequest;
    std::optional<ImageEditorRequest> imageRequest;
    std::optional<ConfirmRequest> confirmRequest;
    std::unique_ptr<HomeActions> actions;

    // With prepared, no real dialog opens. With realConfirmation the editors stay prepared but
    // delete questions are real. With program everything is the program's own.
    enum class Dialogs { prepared, realConfirmation, program };

    // Builds the services without updates, on the stores' own clock and with images kept in the
    // temporary folder. The repositories, lock, search text and list state are the services' own
    // objects, so a test sees exactly what the actions change.
    explicit Fixture(Dialogs dialogs = Dialogs::prepared)
        : services(stores.opened(), stores.registry(), &AppServices::noUpdates,
                   AppServices::Environment{stores.clock, [this] { return imagesDir.path(); }}),
          phrases(services.phrases()), images(services.images()), flag(services.dialogLock()),
          search(services.searchText()), list(services.listState())
    {
        auto program = std::make_unique<StandardHomeDialogs>(services.settings(), services.notifications(), previews);
        std::unique_ptr<HomeDialogs> chosen;
        if (dialogs == Dialogs::program) {
            chosen = std::move(program);
        } else {
            // The program's dialogs are handed over in both prepared modes, but used just for the
            // confirmation in realConfirmation.
            chosen = std::make_unique<PreparedDialogs>(*this, std::move(program), dialogs == Dialogs::realConfirmation);
        }
        host.resize(800, 600);
        actions = std::make_unique<HomeActions>(services, std::move(chosen), &host);
    }

    // Lists the automatic notices visible now. They expire on real timers, so a test has to look
    // soon after the action.
    [[nodiscard]] QStringList autoSnacks() const
    {
        QStringList messages;
        for (const SnackUiAutoItem &item : services.notifications().state().value().autoItems) {
            messages.append(item.message);
        }
        return messages;
    }

    // Moves the clock, so that any write would change the records' change times.
    void later() { stores.clock->advance(60'000'000); }

    // Adds a card through the real repository. The picture is a small red square encoded as PNG in
    // memory, because an attachment is made from the bytes of a file and not from a QImage.
    ImageCard addImage(const QString &title, const QStringList &filterIds = {},
                       const std::optional<QString> &description = {})
    {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return images->addImage(ImageAttachment::fromBytes(bytes, QStringLiteral("p.png")), title, description,
                                filterIds);
    }
};

// A result without an attachment, as when the user saved without choosing a picture: an edit keeps
// its picture, while a new card is refused.
ImageEditorResult imageResult(const QString &title, const std::optional<QString> &description,
                              const QStringList &filterIds)
{
    return ImageEditorResult{title, description, std::nullopt, filterIds};
}

} // namespace

class TestHomeActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so that the logger already writes to the folder when a test
    // looks for log messages.
    void initTestCase() { test::LogTail::initLogger(m_logDir.path()); }

    void addPhraseStoresTheEditorsResult()
    {
        Fixture f;
        const Tag b = f.phrases->addTag(QStringLiteral("b"), 0xFF112233);
        const Tag a = f.phrases->addTag(QStringLiteral("a"), 0xFF445566);
        const Tag upper = f.phrases->addTag(QStringLiteral("Z"), 0xFF778899);
        // The tags were added as b, a, Z, while the editor must list them by name: Z is 0x5A, a is
        // 0x61 and b is 0x62.
        f.phraseAnswer = PhraseEditorResult{QStringLiteral("Привет"), {a.id()}};
        // Runs an event loop until the action has ended, so the delayed answer arrives and
        // everything after this line sees the final state.
        QCoro::waitFor(f.actions->addPhrase());

        QVERIFY(f.phraseRequest.has_value());
        QCOMPARE(f.phraseRequest->title, QStringLiteral("Новая фраза"));
        // Code-unit order puts upper case first.
        QCOMPARE(test::idsOf(f.phraseRequest->availableTags), (QStringList{upper.id(), a.id(), b.id()}));
        QVERIFY(f.phraseRequest->initialTagIds.isEmpty());
        QVERIFY(f.phraseRequest->initialText.isEmpty());
        // A new phrase has no meta; this is how the request differs from that of an edit.
        QVERIFY(!f.phraseRequest->meta.has_value());
        const QList<Phrase> stored = f.phrases->getAll();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().text(), QStringLiteral("Привет"));
        QCOMPARE(stored.first().tagIds(), QStringList{a.id()});
        QVERIFY(!f.flag.isOpen());
    }

    void addPressedTwiceOpensOneEditor()
    {
        Fixture f;
        f.phraseAnswer = PhraseEditorResult{QStringLiteral("one"), {}};
        // A QCoro task starts at the call and runs to its first suspension, so the first action
        // already holds the lock when the second is called. The second finds it taken and ends
        // without opening anything, which is why it can be waited for first.
        QCoro::Task<void> first = f.actions->addPhrase();
        QCoro::Task<void> second = f.actions->addPhrase();
        QCoro::waitFor(std::move(second));
        QCoro::waitFor(std::move(first));
        QCOMPARE(f.phraseEditorOpened, 1);
        QCOMPARE(f.phrases->getAll().size(), 1);

        // Another editor is refused while an image editor is open, too.
        f.imageAnswer = std::nullopt;
        // The image action is suspended in its editor here and holds the same lock that the phrase
        // action asks for.
        QCoro::Task<void> image = f.actions->addImage();
        QCoro::waitFor(f.actions->addPhrase());
        QCoro::waitFor(std::move(image));
        QCOMPARE(f.phraseEditorOpened, 1);
        QCOMPARE(f.imageEditorOpened, 1);
    }

    void cancelledEditorWritesNothing()
    {
        Fixture f;
        // No answer was set, so the editor reports a cancel.
        QCoro::waitFor(f.actions->addPhrase());
        QCOMPARE(f.phraseEditorOpened, 1);
        QVERIFY(f.phrases->getAll().isEmpty());
    }

    void editPhraseWritesOnlyRealChanges_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<bool>("written");
        QTest::newRow("saved unchanged") << QStringLiteral("Текст")
                                         << QStringList{QStringLiteral("a"), QStringLiteral("b")} << false;
        QTest::newRow("same tags, other order")
            << QStringLiteral("Текст") << QStringList{QStringLiteral("b"), QStringLiteral("a")} << false;
        QTest::newRow("one tag fewer") << QStringLiteral("Текст") << QStringList{QStringLiteral("a")} << true;
        QTest::newRow("a tag swapped") << QStringLiteral("Текст")
                                       << QStringList{QStringLiteral("a"), QStringLiteral("c")} << true;
        // The stored tags are a and b. The count is the same and each given tag is among the
        // stored ones, so a check of just these two things would miss that b has gone.
        QTest::newRow("same count, a duplicate")
            << QStringLiteral("Текст") << QStringList{QStringLiteral("a"), QStringLiteral("a")} << true;
        QTest::newRow("text changed") << QStringLiteral("Текст!")
                                      << QStringList{QStringLiteral("a"), QStringLiteral("b")} << true;
        QTest::newRow("text changed only in case")
            << QStringLiteral("текст") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << true;
    }
    void editPhraseWritesOnlyRealChanges()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, tags);
        QFETCH(bool, written);
        Fixture f;
        QStringList ids;
        for (const QString &name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
            ids.append(f.phrases->addTag(name, 0xFF000000).id());
        }
        // Turns a one-letter name into the id at its place in the alphabet: "c" is 99 - 97 = 2,
        // the third tag. Other names would run out of the list.
        auto idOf = [&ids](const QString &name) { return ids.at(name.at(0).unicode() - u'a'); };
        f.phrases->addPhrase(QStringLiteral("Текст"), {ids[0], ids[1]});
        const Phrase before = f.phrases->getAll().first();
        // Moves the clock one minute. Without it a needless write could leave the same change
        // time, and the comparison of whole records below would not notice it.
        f.later();

        QStringList answerIds;
        for (const QString &name : tags) {
            answerIds.append(idOf(name));
        }
        f.phraseAnswer = PhraseEditorResult{text, answerIds};
        QCoro::waitFor(f.actions->editPhrase(before));

        QVERIFY(f.phraseRequest.has_value());
        QCOMPARE(f.phraseRequest->title, QStringLiteral("Редактировать фразу"));
        QCOMPARE(f.phraseRequest->initialText, before.text());
        // The editor starts from the stored values, so what it returns can be compared with them.
        QCOMPARE(f.phraseRequest->initialTagIds, before.tagIds());
        QVERIFY(f.phraseRequest->meta.has_value());
        const Phrase after = f.phrases->getAll().first();
        // Compares the whole record, change time included, so a write that stores the same text
        // and tags counts as a write too.
        QCOMPARE(after != before, written);
        if (written) {
            QCOMPARE(after.text(), text);
            QCOMPARE(after.tagIds(), answerIds);
        }
    }

    void createTagCallbackStoresTheTag()
    {
        Fixture f;
        f.phraseAnswer = std::nullopt;
        // Opens and cancels the editor just to get hold of its request. The callback in it is
        // called afterwards, while the actions object is still alive.
        QCoro::waitFor(f.actions->addPhrase());
        QVERIFY(f.phraseRequest && f.phraseRequest->onCreateTag);

        f.tagAnswer = std::nullopt;
        // A cancelled tag editor gives no tag and stores none.
        QVERIFY(!QCoro::waitFor(f.phraseRequest->onCreateTag()).has_value());
        QVERIFY(f.phrases->getTags().isEmpty());

        f.tagAnswer = TagEditorResult{QStringLiteral("Работа"), 0xFF2563EB};
        const std::optional<Tag> tag = QCoro::waitFor(f.phraseRequest->onCreateTag());
        QVERIFY(tag.has_value());
        QCOMPARE(tag->name(), QStringLiteral("Работа"));
        // The callback has stored the tag itself and returns the stored one, so its id can be used
        // in the phrase at once.
        QCOMPARE(test::idsOf(f.phrases->getTags()), QStringList{tag->id()});
    }

    void createImageFilterCallbackStoresTheFilter()
    {
        Fixture f;
        // As with the phrase editor, the cancelled opening serves to capture the request; the
        // missing image in it marks a new card.
        QCoro::waitFor(f.actions->addImage());
        QVERIFY(f.imageRequest && f.imageRequest->onCreateFilter);
        QVERIFY(!f.imageRequest->image.has_value());

        f.filterAnswer = ImageFilterEditorResult{QStringLiteral("Коты"), 0xFFEC4899};
        const std::optional<ImageFilter> filter = QCoro::waitFor(f.imageRequest->onCreateFilter());
        QVERIFY(filter.has_value());
        QCOMPARE(filter->name(), QStringLiteral("Коты"));
        QCOMPARE(test::idsOf(f.images->getFilters()), QStringList{filter->id()});
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("image");
        QTest::addColumn<bool>("answer");
        QTest::newRow("phrase, confirmed") << false << true;
        QTest::newRow("phrase, refused") << false << false;
        QTest::newRow("image, confirmed") << true << true;
        QTest::newRow("image, refused") << true << false;
    }
    void deleteAsksFirst()
    {
        QFETCH(bool, image);
        QFETCH(bool, answer);
        Fixture f;
        f.confirmAnswer = answer;
        if (image) {
            const ImageCard card = f.addImage(QStringLiteral("кот"));
            QCoro::waitFor(f.actions->deleteImage(card));
            // The answer is also the expected result: confirmed leaves no card, refused leaves the
            // one that was added.
            QCOMPARE(f.images->getAll().isEmpty(), answer);
            QCOMPARE(f.confirmRequest->title, QStringLiteral("Удалить изображение?"));
            QCOMPARE(f.confirmRequest->text, QStringLiteral("Карточка и файл будут удалены."));
        } else {
            f.phrases->addPhrase(QStringLiteral("x"), {});
            QCoro::waitFor(f.actions->deletePhrase(f.phrases->getAll().first()));
            QCOMPARE(f.phrases->getAll().isEmpty(), answer);
            QCOMPARE(f.confirmRequest->title, QStringLiteral("Удалить фразу?"));
            QCOMPARE(f.confirmRequest->text, QStringLiteral("Фраза будет удалена без возможности восстановления."));
        }
        QCOMPARE(f.confirmRequest->confirmText, QStringLiteral("Удалить"));
        // The lock must be free after a refusal as well as after a deletion, or no further dialog
        // could open.
        QVERIFY(!f.flag.isOpen());
    }

    void onlyDeleteButtonConfirms_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("Удалить") << QStringLiteral("deletePhraseConfirm") << true;
        QTest::newRow("Отмена") << QStringLiteral("deletePhraseCancel") << false;
        QTest::newRow("close button") << QStringLiteral("deletePhraseClose") << false;
        // An empty button name means that the test presses Escape instead of clicking.
        QTest::newRow("Escape") << QString() << false;
    }
    void onlyDeleteButtonConfirms()
    {
        QFETCH(QString, button);
        QFETCH(bool, deleted);
        // Uses the program's real question, so the host has to be shown before the action starts.
        Fixture f(Fixture::Dialogs::realConfirmation);
        f.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.host));
        f.phrases->addPhrase(QStringLiteral("x"), {});
        bool finished = false;
        // Starts the action without blocking the test. What it needs comes as parameters, which a
        // coroutine keeps in its own frame. It writes through a pointer to a local of the test, so
        // the test has to wait for finished before it returns.
        auto run = [](HomeActions *actions, Phrase phrase, bool *finished) -> QCoro::Task<void> {
            QCoro::Task<void> deleting = actions->deletePhrase(std::move(phrase));
            co_await std::move(deleting);
            *finished = true;
        };
        run(f.actions.get(), f.phrases->getAll().first(), &finished);
        QWidget *question = nullptr;
        // The search is repeated while events are processed, and the assignment keeps the widget
        // that was found for the steps below.
        QTRY_VERIFY((question = f.host.findChild<QWidget *>(QStringLiteral("deletePhraseConfirmation"))) != nullptr);
        QVERIFY(f.flag.isOpen());
        if (button.isEmpty()) {
            auto *dialog = f.host.findChild<BlurDialog *>();
            // Lets the opening transition end first, so that Escape meets a dialog that is fully
            // open.
            QTRY_VERIFY(!dialog->isTransitionRunning());
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            auto *clicked = question->findChild<QAbstractButton *>(button);
            QVERIFY(clicked != nullptr);
            clicked->click();
        }
        QTRY_VERIFY(finished);
        // Cancel, the close button and Escape all have to leave the phrase in place.
        QCOMPARE(f.phrases->getAll().isEmpty(), deleted);
        QVERIFY(!f.flag.isOpen());
    }

    void programDialogsAreWiredIn()
    {
        Fixture f(Fixture::Dialogs::program);
        f.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.host));
        bool finished = false;
        auto run = [](HomeActions *actions, bool *finished) -> QCoro::Task<void> {
            QCoro::Task<void> adding = actions->addPhrase();
            co_await std::move(adding);
            *finished = true;
        };
        run(f.actions.get(), &finished);
        QWidget *editor = nullptr;
        QTRY_VERIFY((editor = f.host.findChild<QWidget *>(QStringLiteral("phraseEditor"))) != nullptr);
        QVERIFY(f.flag.isOpen());
        auto *cancel = editor->findChild<QAbstractButton *>(QStringLiteral("phraseEditorCancel"));
        QVERIFY(cancel != nullptr);
        // The button exists before it can be seen; the click waits until the editor really shows.
        QTRY_VERIFY(cancel->isVisible());
        cancel->click();
        QTRY_VERIFY(finished);
        QVERIFY(!f.flag.isOpen());
        QVERIFY(f.phrases->getAll().isEmpty());

        // Adding an image opens the program's image editor; cancelling it frees the lock and writes nothing.
        bool imageFinished = false;
        auto runImage = [](HomeActions *actions, bool *finished) -> QCoro::Task<void> {
            QCoro::Task<void> adding = actions->addImage();
            co_await std::move(adding);
            *finished = true;
        };
        runImage(f.actions.get(), &imageFinished);
        QWidget *imageEditor = nullptr;
        QTRY_VERIFY((imageEditor = f.host.findChild<QWidget *>(QStringLiteral("imageEditor"))) != nullptr);
        // The first editor has given the lock back, so the same actions object can take it again
        // for the image editor.
        QVERIFY(f.flag.isOpen());
        auto *imageCancel = imageEditor->findChild<QAbstractButton *>(QStringLiteral("imageEditorCancel"));
        QVERIFY(imageCancel != nullptr);
        QTRY_VERIFY(imageCancel->isVisible());
        imageCancel->click();
        QTRY_VERIFY(imageFinished);
        QVERIFY(!f.flag.isOpen());
        QVERIFY(f.images->getAll().isEmpty());
    }

    void usageCountClearsFiltersWhenSet_data()
    {
        QTest::addColumn<bool>("clearSetting");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("selectedTags");
        QTest::addColumn<QString>("queryAfter");
        QTest::addColumn<int>("selectedAfter");
        // Spaces alone do not count as a search, so with nothing selected there is nothing to
        // clear and even the spaces stay.
        QTest::newRow("spaces only, nothing selected")
            << true << QStringLiteral("   ") << 0 << QStringLiteral("   ") << 0;
        QTest::newRow("query and two tags") << true << QStringLiteral("кот") << 2 << QString() << 0;
        // The tag is cleared because the setting is on, but the blank query is left as it was, not
        // set to an empty string.
        QTest::newRow("spaces and a tag") << true << QStringLiteral("  ") << 1 << QStringLiteral("  ") << 0;
        QTest::newRow("setting off") << false << QStringLiteral("кот") << 2 << QStringLiteral("кот") << 2;
    }
    void usageCountClearsFiltersWhenSet()
    {
        QFETCH(bool, clearSetting);
        QFETCH(QString, query);
        QFETCH(int, selectedTags);
        QFETCH(QString, queryAfter);
        QFETCH(int, selectedAfter);
        Fixture f;
        f.phrases->addPhrase(QStringLiteral("x"), {});
        f.search.setText(query);
        for (int i = 0; i < selectedTags; ++i) {
            // These ids belong to no stored tag; the test just counts how many stay selected.
            f.list.toggleTag(QStringLiteral("tag%1").arg(i));
        }
        f.actions->handleUsageCount(f.phrases->getAll().first(), 3, clearSetting);
        const Phrase counted = f.phrases->getAll().first();
        // The use is counted in each row, with the clear setting on or off.
        QCOMPARE(counted.usageCount(), 1);
        QCOMPARE(counted.totalUsageCount(), 1);
        QCOMPARE(f.search.text(), queryAfter);
        QCOMPARE(int(f.list.selectedTags().size()), selectedAfter);
    }

    // A copy that did not reach the clipboard keeps the filters: the user did not get the image.
    void imageCopyClearsTheFiltersOnlyOnceTheClipboardHoldsIt()
    {
        Fixture f;
        // Copying an image reads this setting from the store, unlike handleUsageCount and
        // handleImageCopy, which are given it as an argument.
        f.services.settings()->put(RecordKey(settings::clearFiltersOnUsageKey()), RecordValue::fromBool(true));
        const ImageCard cat = f.addImage(QStringLiteral("кот"));
        f.search.setText(QStringLiteral("кот"));
        // A card that was never stored and whose file does not exist, so the copy fails before the
        // clipboard gets an image.
        const ImageCard missing(QStringLiteral("1"), QStringLiteral("нет"), std::nullopt,
                                f.imagesDir.filePath(QStringLiteral("gone.png")), {}, cat.createdAt(),
                                cat.updatedAt());
        QCoro::waitFor(f.actions->copyImage(missing));
        // The setting is on, so the query can only have survived because the copy failed.
        QCOMPARE(f.search.text(), QStringLiteral("кот"));
        QVERIFY(f.autoSnacks().contains(QStringLiteral("Файл изображения не найден.")));

        QCoro::waitFor(f.actions->copyImage(cat));
        const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied != nullptr);
        // The clipboard carries the file as a local URL, so it can be pasted as a file.
        QCOMPARE(copied->urls(), QList<QUrl>{QUrl::fromLocalFile(cat.imagePath())});
        QVERIFY(f.autoSnacks().contains(QStringLiteral("Изображение скопировано.")));
        QCOMPARE(f.search.text(), QString());
    }

    // A copy the clipboard did not keep (another program took it) is no copy: the filters stay.
    void imageCopyRefusedByTheClipboardKeepsTheFilters()
    {
        Fixture f;
        f.services.settings()->put(RecordKey(settings::clearFiltersOnUsageKey()), RecordValue::fromBool(true));
        const ImageCard cat = f.addImage(QStringLiteral("кот"));
        f.search.setText(QStringLiteral("кот"));
        QClipboard *clipboard = QGuiApplication::clipboard();
        bool taken = false;
        // Plays another program: as soon as the clipboard reports the image, its content is
        // replaced by a text. The action then finds that the clipboard no longer holds what it put
        // there.
        const QMetaObject::Connection takeOver = QObject::connect(clipboard, &QClipboard::dataChanged, [&] {
            // setText reports a change too and would call this handler again without end; the flag
            // lets it act once.
            if (!taken) {
                taken = true;
                clipboard->setText(QStringLiteral("чужое"));
            }
        });
        QCoro::waitFor(f.actions->copyImage(cat));
        // The clipboard lives as long as the application, while the handler refers to locals of
        // this test. Left connected, it would use them after they are gone.
        QObject::disconnect(takeOver);
        QVERIFY(taken);
        // Compares the whole list, so a success notice beside the failure would be caught as well.
        QCOMPARE(f.autoSnacks(), QStringList{QStringLiteral("Не удалось скопировать изображение.")});
        QCOMPARE(f.search.text(), QStringLiteral("кот"));
    }

    void largePreviewOpensOnlyInsideTheLock()
    {
        Fixture f;
        const ImageCard cat = f.addImage(QStringLiteral("кот"));
        {
            // Holds the lock as an open dialog would, until the end of this block. The preview
            // asked for meanwhile is dropped, not put off until the lock is free.
            const std::optional<DialogOpenFlag::Hold> hold = f.flag.tryHold();
            QVERIFY(hold.has_value());
            QCoro::waitFor(f.actions->showImage(cat));
            QVERIFY(f.imagesShown.isEmpty());
        }
        bool finished = false;
        auto run = [](HomeActions *actions, ImageCard card, bool *finished) -> QCoro::Task<void> {
            QCoro::Task<void> showing = actions->showImage(std::move(card));
            co_await std::move(showing);
            *finished = true;
        };
        run(f.actions.get(), cat, &finished);
        // Needs no waiting: the action runs up to the preview's pause during the call, so the path
        // is recorded and the lock is still held.
        QCOMPARE(f.imagesShown, QStringList{cat.imagePath()});
        QVERIFY(f.flag.isOpen());
        QTRY_VERIFY(finished);
        QVERIFY(!f.flag.isOpen());
    }

    void imageCopyClearsImageFiltersWhenSet_data()
    {
        QTest::addColumn<bool>("clearSetting");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("selectUnfiltered");
        QTest::addColumn<QString>("queryAfter");
        QTest::addColumn<int>("selectedAfter");
        QTest::newRow("nothing to clear") << true << QStringLiteral(" ") << false << QStringLiteral(" ") << 0;
        // The marker for images without a filter counts as one selected filter and is cleared like
        // any other.
        QTest::newRow("query and the marker") << true << QStringLiteral("кот") << true << QString() << 0;
        QTest::newRow("setting off") << false << QStringLiteral("кот") << true << QStringLiteral("кот") << 1;
    }
    void imageCopyClearsImageFiltersWhenSet()
    {
        QFETCH(bool, clearSetting);
        QFETCH(QString, query);
        QFETCH(bool, selectUnfiltered);
        QFETCH(QString, queryAfter);
        QFETCH(int, selectedAfter);
        Fixture f;
        f.search.setText(query);
        // A phrase tag selected beforehand, to show that an image copy leaves the phrase side
        // alone.
        f.list.toggleTag(QStringLiteral("phraseTag"));
        if (selectUnfiltered) {
            f.list.toggleImageFilter(TagSelection::unfilteredImageMarker());
        }
        f.actions->handleImageCopy(clearSetting);
        QCOMPARE(f.search.text(), queryAfter);
        QCOMPARE(int(f.list.selectedImageFilters().size()), selectedAfter);
        // The phrase selection belongs to the other mode and stays.
        QCOMPARE(int(f.list.selectedTags().size()), 1);
    }

    void imageTitlesAreUniqueInNormalisedForm_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("ownCard");
        QTest::addColumn<bool>("unique");
        // Titles are compared trimmed, with runs of white space made one space and without regard
        // to case: " кот  рыжий" and the stored "Кот  Рыжий" both become "кот рыжий".
        QTest::newRow("spacing and case") << QStringLiteral(" кот  рыжий") << false << false;
        QTest::newRow("tab and newline") << QStringLiteral("Кот\t\nРыжий ") << false << false;
        QTest::newRow("hyphen is another title") << QStringLiteral("кот-рыжий") << false << true;
        QTest::newRow("own title in capitals") << QStringLiteral("КОТ  РЫЖИЙ") << true << true;
        // Leaving out the card's own id frees its own title, not that of the other card.
        QTest::newRow("another card's title for own card") << QStringLiteral("пёс") << true << false;
        QTest::newRow("new title") << QStringLiteral("лиса") << false << true;
    }
    void imageTitlesAreUniqueInNormalisedForm()
    {
        QFETCH(QString, title);
        QFETCH(bool, ownCard);
        QFETCH(bool, unique);
        Fixture f;
        const ImageCard cat = f.addImage(QStringLiteral("Кот  Рыжий"));
        f.addImage(QStringLiteral("Пёс"));
        // An edit passes the id of its card, so that the card does not collide with itself; a new
        // card has nothing to leave out.
        const std::optional<QString> exclude = ownCard ? std::optional<QString>(cat.id()) : std::nullopt;
        QCOMPARE(f.actions->isUniqueImageTitle(title, exclude), unique);
    }

    void addImageChecksAttachmentAndTitle()
    {
        Fixture f;
        f.addImage(QStringLiteral("кот"));

        f.imageAnswer = imageResult(QStringLiteral("новый"), std::nullopt, {});
        // The same answer would be given at each opening, so an action that reopened its editor
        // here would never end. A refused picture or title therefore ends the action, unlike a
        // failed save.
        QCoro::waitFor(f.actions->addImage());
        QVERIFY(f.autoSnacks().contains(QStringLiteral("Нужно выбрать изображение.")));
        QCOMPARE(f.images->getAll().size(), 1);

        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        // Now there is a picture, so the title check decides: "КОТ" equals the stored "кот" once
        // case is ignored.
        f.imageAnswer = ImageEditorResult{
            QStringLiteral("КОТ"), std::nullopt, ImageAttachment::fromBytes(bytes, QStringLiteral("n.png")), {}};
        QCoro::waitFor(f.actions->addImage());
        QVERIFY(f.autoSnacks().contains(QStringLiteral("Такое название уже есть.")));
        QCOMPARE(f.images->getAll().size(), 1);

        // Changes just the title and description. The attachment is still in the answer, which
        // shows that the title alone had blocked the card.
        f.imageAnswer->title = QStringLiteral("Рыжий кот");
        f.imageAnswer->description = QStringLiteral("с полосками");
        QCoro::waitFor(f.actions->addImage());
        QCOMPARE(f.images->getAll().size(), 2);
        QCOMPARE(f.images->getAll().last().title(), QStringLiteral("Рыжий кот"));
        QCOMPARE(f.images->getAll().last().description(), QStringLiteral("с полосками"));
    }

    void editImageWritesOnlyRealChanges_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        // A QString column cannot say "no description", so a separate flag turns it into an empty
        // optional.
        QTest::addColumn<bool>("noDescription");
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<bool>("written");
        const QStringList both{QStringLiteral("f1"), QStringLiteral("f2")};
        QTest::newRow("unchanged") << QStringLiteral("кот") << QStringLiteral("серый") << false << both << false;
        // The padding is trimmed before comparing, so "  серый \n" is the stored "серый" and
        // nothing is written.
        QTest::newRow("description padded")
            << QStringLiteral("кот") << QStringLiteral("  серый \n") << false << both << false;
        QTest::newRow("filters reordered") << QStringLiteral("кот") << QStringLiteral("серый") << false
                                           << QStringList{QStringLiteral("f2"), QStringLiteral("f1")} << false;
        // Case is ignored when looking for duplicates but not when looking for changes: the card
        // may keep its title in capitals, and this is stored.
        QTest::newRow("title in capitals") << QStringLiteral("КОТ") << QStringLiteral("серый") << false << both << true;
        QTest::newRow("description removed") << QStringLiteral("кот") << QString() << true << both << true;
        QTest::newRow("a filter fewer") << QStringLiteral("кот") << QStringLiteral("серый") << false
                                        << QStringList{QStringLiteral("f1")} << true;
    }
    void editImageWritesOnlyRealChanges()
    {
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(bool, noDescription);
        QFETCH(QStringList, filters);
        QFETCH(bool, written);
        Fixture f;
        const QString f1 = f.images->addFilter(QStringLiteral("f1"), 0xFF000000).id();
        const QString f2 = f.images->addFilter(QStringLiteral("f2"), 0xFF000000).id();
        const ImageCard card = f.addImage(QStringLiteral("кот"), {f1, f2}, QStringLiteral("серый"));
        // Makes a needless write visible through the change time, as in the phrase test.
        f.later();
        QStringList ids;
        for (const QString &name : filters) {
            ids.append(name == u"f1" ? f1 : f2);
        }
        f.imageAnswer = imageResult(title, noDescription ? std::nullopt : std::optional<QString>(description), ids);
        QCoro::waitFor(f.actions->editImage(card));
        QVERIFY(f.imageRequest && f.imageRequest->image.has_value());
        QCOMPARE(f.imageRequest->image->id(), card.id());
        const ImageCard after = f.images->getAll().first();
        QCOMPARE(after != card, written);
        if (written) {
            QCOMPARE(after.title(), title);
            // The result has no new attachment, so a written edit must keep the old picture file.
            QCOMPARE(after.imagePath(), card.imagePath());
        }
    }

    void editImageRefusesAnotherCardsTitle()
    {
        Fixture f;
        const ImageCard cat = f.addImage(QStringLiteral("кот"));
        f.addImage(QStringLiteral("пёс"));
        f.later();
        // Trimmed and in lower case this is "пёс", the title of the second card.
        f.imageAnswer = imageResult(QStringLiteral(" ПЁС "), std::nullopt, {});
        QCoro::waitFor(f.actions->editImage(cat));
        QVERIFY(f.autoSnacks().contains(QStringLiteral("Такое название уже есть.")));
        // The first card is equal in all it holds, change time included, so the refused edit has
        // written nothing.
        QCOMPARE(f.images->getAll().first(), cat);
    }

    // A save the store refuses loses nothing: the editor opens again with what was entered, until the user saves
    // it successfully or gives up.
    void failedSaveOpensTheEditorAgainWithTheInput_data()
    {
        QTest::addColumn<bool>("image");
        QTest::addColumn<bool>("stored");
        QTest::newRow("new phrase") << false << false;
        QTest::newRow("edited phrase") << false << true;
        QTest::newRow("new image") << true << false;
        QTest::newRow("edited image") << true << true;
    }
    void failedSaveOpensTheEditorAgainWithTheInput()
    {
        QFETCH(bool, image);
        QFETCH(bool, stored);
        Fixture f;
        // The first opening saves and is refused by the store; the second is cancelled. With the
        // answer given each time, the action would reopen its editor for as long as the writes
        // fail.
        f.answerOnce = true;
        const QString tagId = f.phrases->addTag(QStringLiteral("работа"), 0xFF2563EB).id();
        const QString filterId = f.images->addFilter(QStringLiteral("коты"), 0xFFEC4899).id();
        test::LogTail log;
        if (!image) {
            std::optional<Phrase> phrase;
            if (stored) {
                f.phrases->addPhrase(QStringLiteral("Старый текст"), {});
                phrase = f.phrases->getAll().first();
            }
            const QList<Phrase> before = f.phrases->getAll();
            // Set after the tag and the old phrase are stored, since their own writes would fail
            // too.
            f.stores.failWrites(stores::phrasesBox());
            f.phraseAnswer = PhraseEditorResult{QStringLiteral("Добрый день"), {tagId}};
            QCoro::waitFor(phrase ? f.actions->editPhrase(*phrase) : f.actions->addPhrase());

            // One opening for the refused save and one with the draft, which is then cancelled.
            QCOMPARE(f.phraseEditorOpened, 2);
            // The request kept here is that of the second opening, because each opening overwrites
            // it.
            QVERIFY(f.phraseRequest->draft.has_value());
            QCOMPARE(f.phraseRequest->draft->text, QStringLiteral("Добрый день"));
            QCOMPARE(f.phraseRequest->draft->tagIds, QStringList{tagId});
            // What counts as a change is still measured against the stored phrase.
            QCOMPARE(f.phraseRequest->initialText, phrase ? phrase->text() : QString());
            QCOMPARE(f.phraseRequest->meta.has_value(), stored);
            QVERIFY(f.phrases->getAll() == before);
            QVERIFY(f.autoSnacks().contains(QStringLiteral("Не удалось сохранить фразу.")));
            // An update names the phrase in the log; a new phrase has no id yet that could be
            // named.
            QVERIFY(log.contains(phrase ? QStringLiteral("update phrase failed id=") + phrase->id()
                                        : QStringLiteral("add phrase failed")));
        } else {
            std::optional<ImageCard> card;
            if (stored) {
                card = f.addImage(QStringLiteral("кот"));
            }
            const QList<ImageCard> before = f.images->getAll();
            // From here on the image store refuses writes; the card to edit was added before.
            f.stores.failWrites(stores::imagesBox());
            QImage pixels(3, 3, QImage::Format_RGB32);
            pixels.fill(Qt::green);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            pixels.save(&buffer, "PNG");
            const ImageEditorResult typed{QStringLiteral("Рыжий кот"), QStringLiteral("с полосками"),
                                          ImageAttachment::fromBytes(bytes, QStringLiteral("r.png")), {filterId}};
            f.imageAnswer = typed;
            QCoro::waitFor(card ? f.actions->editImage(*card) : f.actions->addImage());

            QCOMPARE(f.imageEditorOpened, 2);
            QVERIFY(f.imageRequest->draft.has_value());
            QCOMPARE(f.imageRequest->draft->title, typed.title);
            QCOMPARE(f.imageRequest->draft->description, typed.description);
            QVERIFY(f.imageRequest->draft->attachment.has_value());
            // The chosen picture comes back byte for byte, so the user need not pick the file
            // again.
            QVERIFY(f.imageRequest->draft->attachment->bytes() == bytes);
            QCOMPARE(f.imageRequest->draft->filterIds, QStringList{filterId});
            QCOMPARE(f.imageRequest->image.has_value(), stored);
            // Neither the list nor a card in it has changed, so the failed save left nothing half
            // done.
            QVERIFY(f.images->getAll() == before);
            QVERIFY(f.autoSnacks().contains(QStringLiteral("Не удалось сохранить изображение.")));
            QVERIFY(log.contains(card ? QStringLiteral("update image failed id=") + card->id()
                                      : QStringLiteral("add image failed")));
        }
        // The lock has to be free after the whole round of reopening, not just after a save that
        // worked.
        QVERIFY(!f.flag.isOpen());
    }

    // Once the store takes the write again, saving the editor that came back stores what was typed the first time.
    void editorThatCameBackSavesOnceTheStoreRecovers()
    {
        Fixture f;
        // answerOnce stays off here, so each opening saves the same text again.
        f.stores.failWrites(stores::phrasesBox());
        f.phraseAnswer = PhraseEditorResult{QStringLiteral("Добрый день"), {}};
        // Twice refused; the editor that opens the third time is saved again, and the store takes it.
        f.onPhraseEditorOpened = [&f](int opened) {
            // The hook runs before the third answer is handed over, so openings one and two fail
            // and the third save is the first to meet a store that takes writes.
            if (opened == 3) {
                f.stores.allowWrites();
            }
        };
        QCoro::waitFor(f.actions->addPhrase());
        QCOMPARE(f.phraseEditorOpened, 3);
        // One notice for each refused save and none for the third.
        QCOMPARE(f.autoSnacks().count(QStringLiteral("Не удалось сохранить фразу.")), 2);
        QVERIFY(!f.flag.isOpen());
        QCOMPARE(f.phrases->getAll().size(), 1);
        QCOMPARE(f.phrases->getAll().first().text(), QStringLiteral("Добрый день"));
    }

    // A click on the backdrop or Escape closes an editor without changes at once; with changes it asks, and only
    // "Отменить изменения" throws them away.
    void closingAnEditorWithChangesAsksFirst_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QString>("answer");
        // An empty answer means that no question is expected and the editor closes at once.
        QTest::newRow("phrase, unchanged, Escape") << QStringLiteral("phrase") << false << true << QString();
        QTest::newRow("phrase, typed, backdrop, keep editing")
            << QStringLiteral("phrase") << true << false << QStringLiteral("discardChangesCancel");
        QTest::newRow("phrase, typed, Escape, discard")
            << QStringLiteral("phrase") << true << true << QStringLiteral("discardChangesConfirm");
        QTest::newRow("image, unchanged, backdrop") << QStringLiteral("image") << false << false << QString();
        QTest::newRow("image, titled, Escape, keep editing")
            << QStringLiteral("image") << true << true << QStringLiteral("discardChangesCancel");
        QTest::newRow("image, titled, backdrop, discard")
            << QStringLiteral("image") << true << false << QStringLiteral("discardChangesConfirm");
        QTest::newRow("tag, unchanged, Escape") << QStringLiteral("tag") << false << true << QString();
        QTest::newRow("tag, named, Escape, keep editing")
            << QStringLiteral("tag") << true << true << QStringLiteral("discardChangesCancel");
        QTest::newRow("tag, named, backdrop, discard")
            << QStringLiteral("tag") << true << false << QStringLiteral("discardChangesConfirm");
    }
    void closingAnEditorWithChangesAsksFirst()
    {
        QFETCH(QString, editor);
        QFETCH(bool, changed);
        QFETCH(bool, escape);
        QFETCH(QString, answer);
        Fixture f;
        f.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.host));
        bool finished = false;
        // Opens the dialogs directly, without the actions, so the dialog lock plays no part here.
        // As above, finished is a local of the test, which has to outlast the coroutine's use of
        // it.
        auto run = [](Fixture *f, QString editor, bool *finished) -> QCoro::Task<void> {
            if (editor == u"phrase") {
                PhraseEditorRequest request;
                request.title = QStringLiteral("Новая фраза");
                QCoro::Task<std::optional<PhraseEditorResult>> dialog = showPhraseEditorDialog(&f->host, request);
                co_await std::move(dialog);
            } else if (editor == u"image") {
                QCoro::Task<std::optional<ImageEditorResult>> dialog =
                    showImageEditorDialog(&f->host, ImageEditorRequest{}, f->services.notifications());
                co_await std::move(dialog);
            } else {
                QCoro::Task<std::optional<TagEditorResult>> dialog =
                    showTagEditorDialog(&f->host, f->services.settings(), f->services.notifications(), {});
                co_await std::move(dialog);
            }
            *finished = true;
        };
        run(&f, editor, &finished);
        // Found without polling: the coroutine has already run up to the point where the open
        // dialog waits for the user.
        auto *dialog = f.host.findChild<BlurDialog *>();
        QVERIFY(dialog != nullptr);
        QTRY_VERIFY(!dialog->isTransitionRunning());

        const QString typed = QStringLiteral("Кот");
        // Reads the text back from the field that was changed: the phrase editor has its own text
        // box, the image and tag editors a line edit found by its object name.
        auto shownText = [&]() -> QString {
            if (editor == u"phrase") {
                return dialog->findChild<PhraseEditorContent *>()->textBox()->text();
            }
            return dialog->findChild<QLineEdit *>(editor == u"image" ? QStringLiteral("imageTitle")
                                                                      : QStringLiteral("labelNameField"))
                ->text();
        };
        if (changed) {
            if (editor == u"phrase") {
                dialog->findChild<PhraseEditorContent *>()->textBox()->editor()->setPlainText(typed);
            } else {
                dialog->findChild<QLineEdit *>(editor == u"image" ? QStringLiteral("imageTitle")
                                                                  : QStringLiteral("labelNameField"))
                    ->setText(typed);
            }
        }
        if (escape) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            // A point close to the dialog's top left corner, where the backdrop is and not the
            // editor.
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4));
        }

        // Unchanged editors: no question may be there right after the key or click, and the dialog
        // closes by itself.
        if (answer.isEmpty()) {
            QVERIFY(f.host.findChild<QWidget *>(QStringLiteral("discardChangesConfirmation")) == nullptr);
            QTRY_VERIFY(finished);
            return;
        }
        QWidget *question = nullptr;
        QTRY_VERIFY((question = f.host.findChild<QWidget *>(QStringLiteral("discardChangesConfirmation"))) != nullptr);
        QCOMPARE(question->findChild<QLabel *>(QStringLiteral("dialogTitle"))->text(),
                 QStringLiteral("Отменить изменения?"));
        auto *keep = question->findChild<QPushButton *>(QStringLiteral("discardChangesCancel"));
        auto *discard = question->findChild<QPushButton *>(QStringLiteral("discardChangesConfirm"));
        QCOMPARE(keep->text(), QStringLiteral("Продолжить редактирование"));
        QCOMPARE(discard->text(), QStringLiteral("Отменить изменения"));
        // Keeping the work is the default: it has the keyboard and answers Enter.
        QVERIFY(keep->isDefault());
        QTRY_VERIFY(keep->hasFocus());
        // A second Escape while the question is up asks nothing more.
        QTest::keyClick(dialog, Qt::Key_Escape);
        // Still exactly one question: the second Escape has not put another on top of it.
        QCOMPARE(f.host.findChildren<ConfirmDialog *>().size(), 1);
        question->findChild<QPushButton *>(answer)->click();
        // Discarding closes the editor behind the question too, so the coroutine comes to its end.
        if (answer == u"discardChangesConfirm") {
            QTRY_VERIFY(finished);
            return;
        }
        QTRY_VERIFY(f.host.findChild<QWidget *>(QStringLiteral("discardChangesConfirmation")) == nullptr);
        // That something does not happen cannot be polled for. The short wait gives a mistaken
        // close the time to show before the checks below.
        QTest::qWait(50);
        QVERIFY(!finished);
        QVERIFY(!dialog->isClosing());
        // The editor is still open and holds the typed text, so going back to editing costs no
        // input.
        QCOMPARE(shownText(), typed);
    }

private:
    // Lives as long as the test object, because the logger set up in initTestCase keeps its files
    // here for all tests.
    QTemporaryDir m_logDir;
};

// The full application object is needed here, for widgets, keyboard focus and the clipboard.
QTEST_MAIN(TestHomeActions)
#include "tst_home_actions.moc"
