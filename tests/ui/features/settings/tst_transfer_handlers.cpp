/*
 * Drives the export, import, log and update-check flows of the settings dialog and checks the
 * files, library contents and messages they leave behind. Most tests open the dialog through
 * SettingsDialogFixture, whose script object supplies the answers of file dialogs and previews and
 * records the requests and messages that come back. The log tests skip the dialog and build
 * TransferHandlers on a scripted TransferContext, and the update tests run ManualUpdateCheck with
 * a callback that collects its texts. The flows are coroutines, so a test starts one, then lets
 * the event loop run until the expected number of messages has arrived. Import tests mostly export
 * first, and the script's paths and chosen action have to be set before the flow that reads them
 * starts.
 */
#include "SettingsDialogFixture.h"
#include "core/features/images/domain/ImageRepository.h"
#include "core/features/phrases/domain/PhraseRepository.h"
#include "core/services/update/UpdateService.h"
#include "core/services/update/UpdateState.h"
#include "core/settings/SettingsKeys.h"
#include "ui/features/settings/dialog/ListSettingsSection.h"
#include "ui/features/settings/dialog/ManualUpdateCheck.h"
#include "ui/features/settings/dialog/SettingsTabsLayout.h"
#include "ui/features/settings/transfer/ActionButtonsRow.h"
#include "ui/features/settings/transfer/ExportImportSection.h"
#include "ui/features/settings/transfer/ImportPreviewDialog.h"
#include "ui/features/settings/transfer/TransferBlock.h"
#include "ui/features/settings/transfer/TransferHandlers.h"
#include "ui/widgets/SegmentedControl.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <stdexcept>

using namespace quorvel;
using namespace quorvel::ui;
using quorvel::test::click;
using quorvel::test::SettingsDialogFixture;
using quorvel::test::TransferScript;

// QTest::addColumn and QFETCH carry values through QVariant, so a type used as a table column has
// to be known to the meta-type system. A new column type in a data function needs a line here too.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(quorvel::UpdatePhase)
Q_DECLARE_METATYPE(quorvel::UpdateCheckError)
Q_DECLARE_METATYPE(quorvel::ImportAction)

namespace {

// Selects the flow that a table row runs. It is not declared as a metatype, so the tables store it
// as int and the tests compare against int(Import::csv) and int(Import::backup); JSON is what
// remains when neither matches.
enum class Import { json, backup, csv };

// Builds a 4 by 4 image of one colour and encodes it as PNG in memory. PNG is lossless, so a pixel
// read back after an export and an import can be compared exactly with the colour given here.
QByteArray pngBytes(QRgb color)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Sorting removes the repository's order from the comparison, while repeated texts stay in the
// list. A library that holds a phrase twice therefore differs from one that holds it once.
QStringList sortedTexts(const QList<Phrase> &phrases)
{
    QStringList texts;
    for (const Phrase &phrase : phrases) {
        texts.append(phrase.text());
    }
    texts.sort();
    return texts;
}

// Turns tag ids into names so that phrases from two libraries can be compared by what the tags are
// called. The result follows the order of the phrase's tagIds, and an id with no tag in the
// repository is left out, which shows up as a shorter list.
QStringList tagNames(const PhraseRepository &repository, const Phrase &phrase)
{
    QStringList names;
    const QList<Tag> tags = repository.getTags();
    for (const QString &id : phrase.tagIds()) {
        const auto tag = std::find_if(tags.begin(), tags.end(), [&id](const Tag &t) { return t.id() == id; });
        if (tag != tags.end()) {
            names.append(tag->name());
        }
    }
    return names;
}

// Returns the first phrase with exactly this text, or nullptr. The pointer refers into the list
// passed in, so it may be read only while that list lives unchanged; with a temporary list the
// result is good for a null check within the same expression and nothing more.
const Phrase *findText(const QList<Phrase> &phrases, const QString &text)
{
    const auto found = std::find_if(phrases.begin(), phrases.end(), [&text](const Phrase &p) { return p.text() == text; });
    return found == phrases.end() ? nullptr : &*found;
}

// Switches tabs by a real click before handing out the section, so the buttons that the caller
// clicks next belong to the tab being shown.
ExportImportSection *transferTab(SettingsDialogView *view)
{
    click(view->tabs()->tabButton(SettingsTab::transfer));
    return view->transferSection();
}

// Wraps a ready state in a task, standing in for an update check that has already been answered.
// The parameter is taken by value because a coroutine keeps its parameters in its own frame,
// whereas a reference could outlive the caller's object.
QCoro::Task<UpdateState> checked(UpdateState state)
{
    co_return state;
}

} // namespace

// Slots ending in _data fill the table for the slot of the same name, which then runs once per
// row. Each test body creates its own fixture or script, so recorded messages and requests count
// from zero in each row.
class TestTransferHandlers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows differ in what the preview may offer: the two phrase imports can append or replace,
    // while a backup can be restored only as a whole, so appendOffered is false and both the note
    // and the confirm label change.
    void importsAskWhatTheFileAllows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("openTitle");
        QTest::addColumn<bool>("appendOffered");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("done");

        QTest::newRow("phrases as JSON") << int(Import::json) << QStringLiteral("Импорт JSON") << true
                                         << QStringLiteral("При замене текущие фразы будут удалены.")
                                         << QStringLiteral("Заменить") << QStringLiteral("phrases")
                                         << QStringLiteral("JSON импортирован.");
        QTest::newRow("backup") << int(Import::backup) << QStringLiteral("Восстановить бэкап") << false
                                << QStringLiteral("Будут заменены фразы, теги и настройки.")
                                << QStringLiteral("Восстановить") << QStringLiteral("backup")
                                << QStringLiteral("Бэкап восстановлен.");
        QTest::newRow("phrases as CSV") << int(Import::csv) << QStringLiteral("Импорт CSV") << true
                                        << QStringLiteral("При замене текущие фразы будут удалены.")
                                        << QStringLiteral("Заменить") << QStringLiteral("csv")
                                        << QStringLiteral("CSV импортирован.");
    }

    // Exports one phrase and imports the same file again, then inspects the request that the
    // import handed to the preview. Using the program's own export keeps the test independent of
    // the file formats' details.
    void importsAskWhatTheFileAllows()
    {
        QFETCH(int, kind);
        QFETCH(QString, openTitle);
        QFETCH(bool, appendOffered);
        QFETCH(QString, note);
        QFETCH(QString, confirm);
        QFETCH(QString, type);
        QFETCH(QString, done);

        QTemporaryDir files;
        SettingsDialogFixture fixture;
        // Added before the export so that the file holds one phrase; the preview's count and
        // sample text are checked against it further down.
        fixture.shell.services->phrases()->addPhrase(QStringLiteral("Добрый день"), {});
        SettingsDialogView *view = fixture.open();
        QVERIFY(view != nullptr);
        const TransferHandlers &handlers = view->transferHandlers();
        const QString file = files.filePath(kind == int(Import::csv) ? QStringLiteral("in.csv") : QStringLiteral("in.json"));
        // Export and import share one path, so the import reads what the export has just written.
        fixture.script->savePath = file;
        fixture.script->openPath = file;
        // An action must be set for the import to continue past the preview. Left unset, the
        // script behaves like a preview closed without a choice and no second message would
        // arrive.
        fixture.script->action = ImportAction::replace;

        const QCoro::Task<void> exporting = kind == int(Import::csv) ? handlers.exportCsv()
                                                                      : handlers.exportJson(kind == int(Import::backup));
        // The first message marks the end of the export. Starting the import before it could read
        // a file that is not yet written.
        QTRY_COMPARE(fixture.script->messages.size(), 1);
        const QCoro::Task<void> importing = kind == int(Import::csv) ? handlers.importCsv()
                                                                      : handlers.importJson(kind == int(Import::backup));
        QTRY_COMPARE(fixture.script->messages.size(), 2);

        // Index 0 is the export's message and index 1 the import's, so the order in which the two
        // flows ran matters here.
        QCOMPARE(fixture.script->messages.at(1), done);
        QCOMPARE(fixture.script->openRequests.size(), 1);
        QCOMPARE(fixture.script->openRequests.at(0).title, openTitle);
        QCOMPARE(fixture.script->phrasePreviews.size(), 1);
        // A reference into the script's list, valid as long as no further preview is recorded; no
        // import is started after this point.
        const ImportPreviewRequest &asked = fixture.script->phrasePreviews.at(0);
        QCOMPARE(asked.appendOffered, appendOffered);
        QCOMPARE(asked.note, note);
        QCOMPARE(asked.confirmLabel, confirm);
        QCOMPARE(asked.preview.type, type);
        QCOMPARE(asked.preview.phrasesCount, 1);
        QCOMPARE(asked.preview.sampleTexts, QStringList{QStringLiteral("Добрый день")});
    }

    // Button texts are listed in the order in which the dialog must hold them, with the replacing
    // or restoring button last, because the test clicks the last one it finds.
    void previewOffersTheButtonsOfItsImport_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("done");

        QTest::newRow("backup") << int(Import::backup)
                                << QStringList{QStringLiteral("Отмена"), QStringLiteral("Восстановить")}
                                << QStringLiteral("Бэкап восстановлен.");
        QTest::newRow("phrases as JSON")
            << int(Import::json)
            << QStringList{QStringLiteral("Отмена"), QStringLiteral("Добавить"), QStringLiteral("Заменить")}
            << QStringLiteral("JSON импортирован.");
        QTest::newRow("phrases as CSV")
            << int(Import::csv)
            << QStringList{QStringLiteral("Отмена"), QStringLiteral("Добавить"), QStringLiteral("Заменить")}
            << QStringLiteral("CSV импортирован.");
    }

    // Shows the real ImportPreviewDialog instead of a scripted answer. The file is exported with
    // one phrase and a second is added afterwards, so the final library tells a replacement (one
    // phrase) from an append (three) or no import at all (two).
    void previewOffersTheButtonsOfItsImport()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, buttons);
        QFETCH(QString, done);

        QTemporaryDir files;
        SettingsDialogFixture fixture;
        // Set before fixture.open(), ahead of the dialog that will use the previews.
        fixture.realPreviews = true;
        fixture.shell.services->phrases()->addPhrase(QStringLiteral("Первая"), {});
        SettingsDialogView *view = fixture.open();
        QVERIFY(view != nullptr);
        const TransferHandlers &handlers = view->transferHandlers();
        const QString file = files.filePath(kind == int(Import::csv) ? QStringLiteral("in.csv") : QStringLiteral("in.json"));
        fixture.script->savePath = file;
        fixture.script->openPath = file;
        const QCoro::Task<void> exporting = kind == int(Import::csv) ? handlers.exportCsv()
                                                                      : handlers.exportJson(kind == int(Import::backup));
        QTRY_COMPARE(fixture.script->messages.size(), 1);
        // Exists in the library but not in the file, so it has to disappear when the file replaces
        // the library.
        fixture.shell.services->phrases()->addPhrase(QStringLiteral("Вторая"), {});

        const QCoro::Task<void> importing = kind == int(Import::csv) ? handlers.importCsv()
                                                                      : handlers.importJson(kind == int(Import::backup));
        ImportPreviewDialog *preview = nullptr;
        // The preview appears at some later turn of the event loop, so the lookup itself is
        // repeated inside the macro. The assignment leaves the pointer set for the code below, and
        // the visibility test waits until the dialog can take a click.
        QTRY_VERIFY((preview = fixture.window.findChild<ImportPreviewDialog *>()) != nullptr && preview->isVisible());
        QStringList offered;
        QPushButton *confirm = nullptr;
        // The loop leaves confirm pointing at the last button found. It stays null if there are
        // none, but then the comparison of the texts fails and ends the test before the click.
        for (QPushButton *button : preview->findChildren<QPushButton *>()) {
            offered.append(button->text());
            confirm = button;
        }
        QCOMPARE(offered, buttons);

        // The last button replaces the library with the file.
        click(confirm);
        QTRY_COMPARE(fixture.script->messages.size(), 2);
        QCOMPARE(fixture.script->messages.at(1), done);
        QCOMPARE(sortedTexts(fixture.shell.services->phrases()->getAll()), QStringList{QStringLiteral("Первая")});
    }

    // Exercises the real file dialogs rather than the script: one save that is accepted and one
    // open that is rejected. The window has to be shown first, since the dialogs are looked up
    // among its children and must become visible.
    void systemFileDialogsAnswerWithTheChosenFile()
    {
        QTemporaryDir folder;
        QWidget window;
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const FileDialogs dialogs = FileDialogs::system();
        // The outer optional says whether the coroutine has finished, the inner one whether a file
        // was chosen. With a single optional, a cancelled dialog would look the same as one that
        // is still open.
        std::optional<std::optional<QString>> saved;
        std::optional<std::optional<QString>> opened;
        // A lambda that is a coroutine reaches its captures through the closure object, so the
        // closure must live until the coroutine ends. Naming it, instead of calling a temporary,
        // ensures that here.
        const auto save = [&]() -> QCoro::Task<void> {
            QCoro::Task<std::optional<QString>> asking = dialogs.save(
                &window, {QStringLiteral("Сохранить лог"), {QStringLiteral("log"), QStringLiteral("txt")},
                          QStringLiteral("ferl-log.txt")});
            // Reached only once the dialog has been answered, which makes saved the signal that
            // the test waits for below.
            saved = co_await std::move(asking);
        };
        const QCoro::Task<void> saving = save();
        QFileDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = window.findChild<QFileDialog *>()) != nullptr && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Сохранить лог"));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        // Two extensions share one filter under a general label; the single csv extension further
        // down gets a filter named after its format instead.
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Файлы (*.log *.txt)")});
        const QString target = folder.filePath(QStringLiteral("copy.log"));
        dialog->selectFile(target);
        // QFileDialog::accept is protected while QDialog::accept is public, hence the cast. The
        // function is virtual, so the file dialog's own accept still runs and takes up the
        // selected file.
        static_cast<QDialog *>(dialog)->accept();
        QTRY_VERIFY(saved.has_value());
        QCOMPARE(*saved, std::optional<QString>(target));

        // Closed without a choice: nothing.
        const auto open = [&]() -> QCoro::Task<void> {
            QCoro::Task<std::optional<QString>> asking =
                dialogs.open(&window, {QStringLiteral("Импорт CSV"), {QStringLiteral("csv")}, {}});
            opened = co_await std::move(asking);
        };
        const QCoro::Task<void> opening = open();
        // The variable still points at the first dialog, so it is looked up again. The visibility
        // check keeps the dialog that was already accepted from being taken for the new one.
        QTRY_VERIFY((dialog = window.findChild<QFileDialog *>()) != nullptr && dialog->isVisible());
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("CSV (*.csv)")});
        dialog->reject();
        QTRY_VERIFY(opened.has_value());
        // Finished, but with nothing chosen: the outer optional holds a value and the inner one is
        // empty.
        QCOMPARE(*opened, std::optional<QString>());
    }

    // Covers both places where a user can back out, the file dialog and the preview. In either
    // case the flow must end without a message and without touching the library.
    void cancelledDialogsEndSilently()
    {
        QTemporaryDir files;
        SettingsDialogFixture fixture;
        SettingsDialogView *view = fixture.open();
        QVERIFY(view != nullptr);
        const TransferHandlers &handlers = view->transferHandlers();

        // No file chosen: nothing is written or said.
        const QCoro::Task<void> exporting = handlers.exportJson(false);
        // Neither savePath nor openPath has been set, so both dialogs answer that no file was
        // chosen.
        const QCoro::Task<void> importing = handlers.importImages();
        QTRY_COMPARE(fixture.script->openRequests.size(), 1);
        QCOMPARE(fixture.script->saveRequests.size(), 1);

        // A file, but the preview closed without a choice.
        const QString file = files.filePath(QStringLiteral("phrases.json"));
        fixture.script->savePath = file;
        const QCoro::Task<void> exported = handlers.exportJson(false);
        // Comparing the whole list also proves that the two cancelled flows above added no message
        // of their own.
        QTRY_COMPARE(fixture.script->messages, QStringList{QStringLiteral("JSON экспортирован.")});
        // The file was exported from an empty library. If the import went ahead and replaced the
        // contents, this phrase would be gone and the count at the end would be 0 instead of 1.
        fixture.shell.services->phrases()->addPhrase(QStringLiteral("остаётся"), {});
        fixture.script->openPath = file;
        const QCoro::Task<void> previewed = handlers.importJson(false);
        QTRY_COMPARE(fixture.script->phrasePreviews.size(), 1);
        // Nothing signals that a message will not come, so the test gives the flow some time after
        // the preview before checking that the count is still the export's single message.
        QTest::qWait(20);
        QCOMPARE(fixture.script->messages.size(), 1);
        QCOMPARE(fixture.shell.services->phrases()->getAll().size(), 1);
    }

    // Closes the settings dialog while the import is waiting in its file dialog. The import then
    // has a file and a scripted action, yet it must neither show a preview nor report anything.
    void previewIsSkippedOnceTheDialogHasClosed()
    {
        QTemporaryDir files;
        SettingsDialogFixture fixture;
        SettingsDialogView *view = fixture.open();
        QVERIFY(view != nullptr);
        const QString file = files.filePath(QStringLiteral("phrases.json"));
        fixture.script->savePath = file;
        const QCoro::Task<void> exported = view->transferHandlers().exportJson(false);
        QTRY_COMPARE(fixture.script->messages.size(), 1);

        fixture.script->openPath = file;
        // With a choice prepared, the import would run to its message if the preview were asked,
        // so the zero counts below cannot be explained by a cancelled preview.
        fixture.script->action = ImportAction::replace;
        SettingsDialogFixture *owner = &fixture;
        // Runs while the open-file request is being answered, which puts the closing between the
        // choice of the file and the preview.
        fixture.script->whileOpenDialog = [owner] { owner->close(); };
        // Copied rather than held by reference, because the dialog is closed during the import and
        // the handlers used here should not depend on the view's own object.
        const TransferHandlers handlers = view->transferHandlers();
        const QCoro::Task<void> importing = handlers.importJson(false);
        QTRY_VERIFY(fixture.closed);
        // Leaves time for a late preview or message after the close, since their absence can be
        // judged only after waiting.
        QTest::qWait(50);
        QCOMPARE(fixture.script->phrasePreviews.size(), 0);
        QCOMPARE(fixture.script->messages.size(), 1);
    }

    // Each row names a flow, the bytes of its input file and the exact text expected. The export
    // rows pass the garbage merely to fill the column, as they fail on the path they write to.
    void failuresAreReportedWithTheirTexts_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");

        // Not UTF-8, not JSON, not a ZIP archive.
        const QByteArray garbage("\xff\xfe[1, 2");
        const QString saveFailed = QStringLiteral(
            "Не удалось сохранить файл. Проверьте, что он не открыт в другой программе и папка доступна для записи.");
        QTest::newRow("json export") << QStringLiteral("exportJson") << garbage << saveFailed;
        QTest::newRow("backup export") << QStringLiteral("exportBackup") << garbage << saveFailed;
        QTest::newRow("csv export") << QStringLiteral("exportCsv") << garbage << saveFailed;
        QTest::newRow("image export") << QStringLiteral("exportImages") << garbage
                                      << QStringLiteral("Не удалось экспортировать изображения.");
        QTest::newRow("json import, not UTF-8")
            << QStringLiteral("importJson") << garbage
            << QStringLiteral("Не удалось прочитать JSON файл: строка 1, текст не в кодировке UTF-8.");
        QTest::newRow("json import, not UTF-8 on line 3")
            << QStringLiteral("importJson") << QByteArray("{\n\"phrases\": [\n{\"text\": \"caf\xe9\"}]}")
            << QStringLiteral("Не удалось прочитать JSON файл: строка 3, текст не в кодировке UTF-8.");
        // Valid UTF-8 that stops in the middle of an array, so it gets past the encoding check and
        // fails as JSON.
        QTest::newRow("json import, malformed")
            << QStringLiteral("importJson") << QByteArray("{\"phrases\": [")
            << QStringLiteral("Не удалось прочитать JSON файл: файл повреждён или это не экспорт фраз.");
        // Well-formed JSON whose usageCount is a string instead of a number. It is reported as an
        // invalid value, distinct from a damaged file.
        QTest::newRow("json import, counter of the wrong kind")
            << QStringLiteral("importJson") << QByteArray("{\"phrases\": [{\"text\": \"a\", \"usageCount\": \"7\"}]}")
            << QStringLiteral("Не удалось прочитать JSON файл: в файле недопустимое значение.");
        QTest::newRow("backup import") << QStringLiteral("importBackup") << garbage
                                       << QStringLiteral("Не удалось прочитать JSON файл: строка 1, текст не в "
                                                         "кодировке UTF-8.");
        QByteArray brokenQuote("text;usageCount\r\n");
        for (int line = 2; line < 12; ++line)
            brokenQuote += "phrase " + QByteArray::number(line) + ";1\r\n";
        brokenQuote += "\"never closed;1\r\nlast;1\r\n";
        QTest::newRow("csv import, quote open from line 12")
            << QStringLiteral("importCsv") << brokenQuote
            << QStringLiteral("Не удалось прочитать CSV файл: строка 12, незакрытая кавычка.");
        // Empty content tells the test to create no input file, so the import is given a path that
        // does not exist.
        QTest::newRow("csv import, no file") << QStringLiteral("importCsv") << QByteArray()
                                             << QStringLiteral("Не удалось прочитать CSV файл: файл не открывается.");
        QTest::newRow("image import")
            << QStringLiteral("importImages") << garbage
            << QStringLiteral("Не удалось прочитать архив изображений: файл повреждён или это не архив изображений.");
    }

    // Runs one failing flow per row and expects exactly one message, an unchanged empty library
    // and no image preview.
    void failuresAreReportedWithTheirTexts()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);

        QTemporaryDir files;
        SettingsDialogFixture fixture;
        SettingsDialogView *view = fixture.open();
        QVERIFY(view != nullptr);
        // A folder where a file is expected: exports cannot write it.
        fixture.script->savePath = files.path();
        const QString input = files.filePath(QStringLiteral("input.bin"));
        // No content: no file at all.
        if (!content.isEmpty()) {
            QFile file(input);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        fixture.script->openPath = input;
        // Set so that an import which wrongly got through its reading step would carry on and
        // change the outcome, instead of stopping quietly at an unanswered preview.
        fixture.script->action = ImportAction::replace;

        const TransferHandlers &handlers = view->transferHandlers();
        // Maps the row's name to a call. The last branch takes any name not listed before it, so a
        // misspelt action in the table would run importImages.
        QCoro::Task<void> task = action == u"exportJson"     ? handlers.exportJson(false)
                                 : action == u"exportBackup" ? handlers.exportJson(true)
                                 : action == u"exportCsv"    ? handlers.exportCsv()
                                 : action == u"exportImages" ? handlers.exportImages()
                                 : action == u"importJson"   ? handlers.importJson(false)
                                 : action == u"importBackup" ? handlers.importJson(true)
                                 : action == u"importCsv"    ? handlers.importCsv()
                                                             : handlers.importImages();
        QTRY_COMPARE(fixture.script->messages.size(), 1);
        QCOMPARE(fixture.script->messages.at(0), message);
        // The fixture starts with no phrases, so any phrase found here would come from an import
        // that failed halfway.
        QCOMPARE(fixture.shell.services->phrases()->getAll().size(), 0);
        QCOMPARE(fixture.script->imagePreviews.size(), 0);
    }

    // The choice of the preview reaches the import: appending the library's own export adds only
    // what is new when repeats are skipped.
    void appendSkipsRepeatsWhenAsked_data()
    {
        // The expected totals follow from a library of two phrases and a file of three, two of
        // which are repeats: skipping them gives 2 + 1 = 3, adding everything gives 2 + 3 = 5.
        QTest::addColumn<int>("kind");
        QTest::addColumn<ImportAction>("action");
        QTest::addColumn<int>("phrases");
        for (const int kind : {int(Import::json), int(Import::csv)}) {
            const char *name = kind == int(Import::csv) ? "CSV" : "JSON";
            QTest::addRow("%s, skipping repeats", name) << kind << ImportAction::appendSkippingDuplicates << 3;
            QTest::addRow("%s, adding all", name) << kind << ImportAction::append << 5;
        }
    }

    // Exports three phrases, deletes one and appends the file, so that the file overlaps the
    // library without being equal to it.
    void appendSkipsRepeatsWhenAsked()
    {
        QFETCH(int, kind);
        QFETCH(ImportAction, action);
        QFETCH(int, phrases);

        QTemporaryDir files;
        SettingsDialogFixture fixture;
        PhraseRepository &library = *fixture.shell.services->phrases();
        library.addPhrase(QStringLiteral("Добрый день"), {});
        library.addPhrase(QStringLiteral("Спасибо"), {});
        library.addPhrase(QStringLiteral("Новая"), {});
        SettingsDialogView *view = fixture.open();
        QVERIFY(view != nullptr);
        const TransferHandlers &handlers = view->transferHandlers();
        const QString file =
            files.filePath(kind == int(Import::csv) ? QStringLiteral("in.csv") : QStringLiteral("in.json"));
        fixture.script->savePath = file;
        fixture.script->openPath = file;
        fixture.script->action = action;
        const QCoro::Task<void> exporting =
            kind == int(Import::csv) ? handlers.exportCsv() : handlers.exportJson(false);
        QTRY_COMPARE(fixture.script->messages.size(), 1);
        // Waiting for the export's message first matters: deleted earlier, the phrase could be
        // absent from the file and there would be nothing new to append.
        library.deletePhrase(library.getAll().last().id());

        const QCoro::Task<void> importing =
            kind == int(Import::csv) ? handlers.importCsv() : handlers.importJson(false);
        QTRY_COMPARE(fixture.script->messages.size(), 2);
        // The preview counts repeats the same way in both rows, since the count describes the file
        // against the library and comes before the choice of action.
        QCOMPARE(fixture.script->phrasePreviews.at(0).preview.duplicatesCount, 2);
        QCOMPARE(library.getAll().size(), phrases);
        QVERIFY(findText(library.getAll(), QStringLiteral("Новая")) != nullptr);
    }

    // Both path styles are expected to give the bare file name, whatever platform the test runs
    // on, so the name has to be cut at backslashes as well as slashes. Without a log, a fixed name
    // is proposed.
    void logExportProposesTheLogsName_data()
    {
        QTest::addColumn<std::optional<QString>>("logFile");
        QTest::addColumn<QString>("proposed");

        QTest::newRow("windows path") << std::optional<QString>(QStringLiteral("C:\\Users\\a\\Ferl\\logs\\ferl-20250131-094501.log"))
                                      << QStringLiteral("ferl-20250131-094501.log");
        QTest::newRow("unix path") << std::optional<QString>(QStringLiteral("/home/a/.ferl/logs/ferl-20250131-094501.log"))
                                   << QStringLiteral("ferl-20250131-094501.log");
        QTest::newRow("no log") << std::optional<QString>() << QStringLiteral("ferl-log.txt");
    }

    // Works on a TransferContext without opening the dialog. Only the log functions matter here,
    // so they are replaced by lambdas and no real log is read or copied.
    void logExportProposesTheLogsName()
    {
        QFETCH(std::optional<QString>, logFile);
        QFETCH(QString, proposed);

        // Shared ownership lets the context and the test hold the same script: the flow records
        // its requests there and the test reads them afterwards.
        auto script = std::make_shared<TransferScript>();
        SnackBarCenter notices;
        TransferContext context = test::scriptedTransfer(script, notices);
        context.log.logFilePath = [logFile] { return logFile; };
        context.log.exportLog = [](const QString &) { return true; };
        script->savePath = QStringLiteral("/tmp/out.log");
        // The TransferHandlers object is a temporary that is gone after this statement, while the
        // message is awaited on the next line.
        const QCoro::Task<void> task = TransferHandlers(context).exportLog();
        QTRY_COMPARE(script->messages.size(), 1);
        QCOMPARE(script->saveRequests.at(0).proposedName, proposed);
        QCOMPARE(script->saveRequests.at(0).title, QStringLiteral("Сохранить лог"));
        QCOMPARE(script->saveRequests.at(0).extensions, (QStringList{QStringLiteral("log"), QStringLiteral("txt")}));
    }

    void logExportReportsItsOutcome_data()
    {
        QTest::addColumn<int>("outcome"); // 0 copied, 1 no log, 2 copy failed
        QTest::addColumn<QString>("message");

        QTest::newRow("copied") << 0 << QStringLiteral("Лог сохранён.");
        QTest::newRow("no log") << 1 << QStringLiteral("Лог не найден.");
        QTest::newRow("copy failed") << 2 << QStringLiteral("Не удалось сохранить лог.");
    }

    // Plays the three possible endings of exportLog: true for a copied log, false for no log, and
    // an exception for a failed copy. The exception has to be turned into a message rather than
    // escape from the task.
    void logExportReportsItsOutcome()
    {
        QFETCH(int, outcome);
        QFETCH(QString, message);

        auto script = std::make_shared<TransferScript>();
        SnackBarCenter notices;
        TransferContext context = test::scriptedTransfer(script, notices);
        QString target;
        context.log.exportLog = [outcome, &target](const QString &path) {
            // Stored before the throw, so the path can be checked in the failing row as well.
            target = path;
            if (outcome == 2) {
                throw std::runtime_error("disk full");
            }
            return outcome == 0;
        };
        script->savePath = QStringLiteral("/tmp/exported.log");
        const QCoro::Task<void> task = TransferHandlers(context).exportLog();
        QTRY_COMPARE(script->messages, QStringList{message});
        QCOMPARE(target, QStringLiteral("/tmp/exported.log"));
    }

    // Walks through three cases in one test: the folder opens, the file manager fails to start,
    // and the folder does not exist. openLogFolder returns no task, so its effects are checked
    // directly after each call without waiting.
    void logFolderOpensInTheFileManager()
    {
        QTemporaryDir logs;
        auto script = std::make_shared<TransferScript>();
        SnackBarCenter notices;
        TransferContext context = test::scriptedTransfer(script, notices);
        QStringList opened;
        // Captured by reference in openFolder, so changing it later switches the outcome for
        // handlers that have already been built.
        bool starts = true;
        context.log.logDirPath = [&logs] { return logs.path(); };
        context.openFolder = [&opened, &starts](const QString &folder) {
            opened.append(folder);
            return platform::DetachedStart{starts, starts ? QString() : QStringLiteral("no such program")};
        };
        const TransferHandlers handlers(context);

        handlers.openLogFolder();
        QCOMPARE(opened, QStringList{logs.path()});
        QVERIFY(script->messages.isEmpty());

        starts = false;
        handlers.openLogFolder();
        // The attempt that succeeded said nothing, so the list holds just this one text.
        QCOMPARE(script->messages, QStringList{QStringLiteral("Не удалось открыть папку логов.")});

        const QString gone = logs.filePath(QStringLiteral("missing"));
        // A copy of the context with a different folder. Its openFolder still records into the
        // same list, which is what makes the count below meaningful.
        TransferContext missing = context;
        missing.log.logDirPath = [gone] { return gone; };
        TransferHandlers(missing).openLogFolder();
        // Two entries come from the first two calls. The third adds none, so a missing folder is
        // noticed before the file manager is asked to open it.
        QCOMPARE(opened.size(), 2);
        QCOMPARE(script->messages.last(), QStringLiteral("Папка логов не найдена."));
    }

    // An empty message means that nothing may be shown. That holds for idle and for the phases
    // where an update has been found, is downloading or is ready.
    void checkResultsAreAnnounced_data()
    {
        QTest::addColumn<UpdatePhase>("phase");
        QTest::addColumn<UpdateCheckError>("error");
        QTest::addColumn<std::optional<QString>>("message");

        // Shared by three rows: a server error, an invalid response and an error phase without a
        // reason all lead to the same text.
        const std::optional<QString> unavailable = QStringLiteral("Сервер обновлений сейчас недоступен. Попробуйте позже.");
        QTest::newRow("up to date") << UpdatePhase::upToDate << UpdateCheckError::none
                                    << std::optional<QString>(QStringLiteral("У вас последняя версия."));
        // An error left in the state must not be announced when the phase is upToDate: the phase
        // is decisive, and the error is consulted only for the error phase.
        QTest::newRow("up to date after an old error")
            << UpdatePhase::upToDate << UpdateCheckError::network
            << std::optional<QString>(QStringLiteral("У вас последняя версия."));
        QTest::newRow("offline") << UpdatePhase::error << UpdateCheckError::network
                                 << std::optional<QString>(QStringLiteral(
                                        "Не удалось проверить обновления: нет подключения к интернету."));
        QTest::newRow("403") << UpdatePhase::error << UpdateCheckError::unauthorized
                             << std::optional<QString>(QStringLiteral("Сервер обновлений не принял ключ этой сборки."));
        QTest::newRow("bad signature")
            << UpdatePhase::error << UpdateCheckError::signature
            << std::optional<QString>(QStringLiteral(
                   "Новая версия не прошла проверку подписи и не будет установлена. Сообщите разработчику."));
        QTest::newRow("server") << UpdatePhase::error << UpdateCheckError::server << unavailable;
        QTest::newRow("invalid response") << UpdatePhase::error << UpdateCheckError::invalidResponse << unavailable;
        QTest::newRow("error without reason") << UpdatePhase::error << UpdateCheckError::none << unavailable;
        QTest::newRow("no key: back to idle") << UpdatePhase::idle << UpdateCheckError::none << std::optional<QString>();
        QTest::newRow("update found") << UpdatePhase::available << UpdateCheckError::none << std::optional<QString>();
        QTest::newRow("downloading") << UpdatePhase::downloading << UpdateCheckError::none << std::optional<QString>();
        QTest::newRow("ready") << UpdatePhase::ready << UpdateCheckError::none << std::optional<QString>();
    }

    // Feeds one finished state to ManualUpdateCheck and compares what it shows. The first
    // constructor argument performs the check, the second receives the text.
    void checkResultsAreAnnounced()
    {
        QFETCH(UpdatePhase, phase);
        QFETCH(UpdateCheckError, error);
        QFETCH(std::optional<QString>, message);

        const UpdateState state = UpdateState(phase).withCheckError(error);
        QStringList shown;
        int checks = 0;
        const ManualUpdateCheck check(
            [state, &checks] {
                // Counts the calls, so the test also establishes that a single run asks for
                // exactly one check at the time of the comparison.
                ++checks;
                return checked(state);
            },
            [&shown](const QString &text) { shown.append(text); });
        const QCoro::Task<void> run = check.run();
        QTRY_COMPARE(checks, 1);
        // The counter rises before the result is handed back, so seeing 1 does not mean that the
        // text has been shown. The pause lets the run finish, and in the silent rows it gives an
        // unwanted text time to appear.
        QTest::qWait(10);
        QCOMPARE(shown, message ? QStringList{*message} : QStringList());
    }

    // Goes through a real UpdateService instead of a prepared state. The service ends in the idle
    // phase, which the table above lists as a phase without a message.
    void checkWithoutAccessKeySaysNothing()
    {
        test::ShellFixture shell;
        const std::unique_ptr<UpdateService> service = shell.makeOfflineUpdateService();
        QStringList shown;
        const QCoro::Task<void> run =
            ManualUpdateCheck::of(*service, [&shown](const QString &text) { shown.append(text); }).run();
        // Waits on the task itself, because a silent check produces no message that could mark its
        // end.
        QTRY_VERIFY(run.isReady());
        QCOMPARE(service->state().phase(), UpdatePhase::idle);
        QVERIFY(shown.isEmpty());
    }

    // Supplies a key and a version through the hooks, so the empty server address is what remains
    // to stop the check. This case must be explained to the user, unlike the silent one without a
    // key.
    void checkInABuildWithoutUpdateServerSaysSo()
    {
        QTemporaryDir downloads;
        UpdateServiceHooks hooks;
        hooks.resolveKey = []() -> QCoro::Task<QString> { co_return QStringLiteral("build-key"); };
        hooks.loadVersion = []() -> QCoro::Task<QString> { co_return QStringLiteral("1.4.2"); };
        // What the program builds when neither the build nor FERL_UPDATES_URL names a server.
        UpdateService service(std::make_unique<UpdateChecker>(QString(), QStringList(), QStringLiteral("install-1")),
                              UpdateDownloadsFolder(downloads.path()), false, std::move(hooks));
        QList<UpdatePhase> phases;
        // Connected before the run starts, so a phase change during the check would be recorded.
        // The list has to stay empty.
        connect(&service, &UpdateService::stateChanged, this,
                [&phases](const UpdateState &state) { phases.append(state.phase()); });
        QStringList shown;

        const QCoro::Task<void> run =
            ManualUpdateCheck::of(service, [&shown](const QString &text) { shown.append(text); }).run();
        QTRY_VERIFY(run.isReady());

        QCOMPARE(shown, QStringList{QStringLiteral("В этой сборке не настроен сервер обновлений.")});
        QVERIFY(phases.isEmpty()); // no "Проверяем..." for a check that cannot ask anyone
    }

    // The two rows change the limit at different moments: before the import begins, and while its
    // preview is open. In both, the import must use the value stored when it writes the phrases.
    void jsonImportKeepsTheHistoryLimitStoredWhenItStarts_data()
    {
        QTest::addColumn<bool>("bySlider");
        QTest::addColumn<int>("limit");
        QTest::newRow("moved on the slider") << true << 50;
        QTest::newRow("stored while the preview is shown") << false << 40;
    }

    // Exports a phrase with 60 history entries, lowers the limit and imports the file back. The
    // length of the restored history shows which limit the import used.
    void jsonImportKeepsTheHistoryLimitStoredWhenItStarts()
    {
        QFETCH(bool, bySlider);
        QFETCH(int, limit);

        QTemporaryDir files;
        SettingsDialogFixture fixture;
        PhraseRepository &phrases = *fixture.shell.services->phrases();
        phrases.addPhrase(QStringLiteral("часто"), {});
        for (int i = 0; i < 60; ++i) {
            // The phrase is fetched again in each round so that the increment starts from the
            // repository's current history. The size check after the loop confirms that 60 entries
            // remain and nothing was trimmed on the way.
            phrases.incrementUsage(phrases.getAll().constFirst(), 500);
        }
        QCOMPARE(phrases.getAll().constFirst().usageHistory().size(), 60);
        // Taken before the export as the full reference list, from which the expected tail is cut
        // at the end.
        const QList<qint64> history = phrases.getAll().constFirst().usageHistory();
        SettingsDialogView *view = fixture.open();
        QVERIFY(view != nullptr);
        const QString file = files.filePath(QStringLiteral("phrases.json"));
        fixture.script->savePath = file;
        fixture.script->openPath = file;
        fixture.script->action = ImportAction::replace;
        const QCoro::Task<void> exported = view->transferHandlers().exportJson(false);
        QTRY_COMPARE(fixture.script->messages.size(), 1);

        if (bySlider) {
            view->selectTab(SettingsTab::list);
            // Moves the slider in the dialog itself, so this row also depends on the new value
            // being stored by the time the import needs it.
            view->listSection()->historySlider()->setValue(limit);
        } else {
            // Another writer changes the limit after the dialog has shown it, just before the import.
            const std::shared_ptr<RecordStore> store = fixture.settings();
            // The callback holds its own shared pointer to the store, so the store stays alive
            // until the preview step runs it. A limit read by the import before the preview would
            // be out of date by then.
            fixture.script->whilePreview = [store, limit] {
                store->put(settings::historyLimitKey(), RecordValue::fromInt(limit));
            };
        }
        const QCoro::Task<void> imported = view->transferHandlers().importJson(false);
        QTRY_COMPARE(fixture.script->messages.size(), 2);
        QCOMPARE(fixture.script->messages.at(1), QStringLiteral("JSON импортирован."));
        // The latest entries stay and the oldest are dropped. With a limit of 50, mid(10) leaves
        // entries 10 to 59; with 40, mid(20) leaves entries 20 to 59.
        QCOMPARE(phrases.getAll().constFirst().usageHistory(), history.mid(60 - limit));
    }

    // Takes a library out through JSON, CSV and a ZIP of images, then brings it back into a
    // second, empty fixture by clicking the tab's buttons. The files and the reference values are
    // declared outside the inner block, because they have to outlive the first fixture.
    void libraryTravelsThroughEveryFormat()
    {
        QTemporaryDir out;
        const QString json = out.filePath(QStringLiteral("phrases.json"));
        const QString csv = out.filePath(QStringLiteral("phrases.csv"));
        const QString zip = out.filePath(QStringLiteral("ferl-images.zip"));
        QList<Phrase> exported;
        // Tag names are keyed by phrase text and resolved while the first repository exists, since
        // ids alone could not be turned into names later. This works because the three texts
        // differ.
        QHash<QString, QStringList> exportedTags;
        {
            SettingsDialogFixture fixture;
            PhraseRepository &phrases = *fixture.shell.services->phrases();
            ImageRepository &images = *fixture.shell.services->images();
            const Tag work = phrases.addTag(QStringLiteral("Работа"), 0xFF3B82F6);
            const Tag home = phrases.addTag(QStringLiteral("Дом"), 0xFF84CC16);
            // The texts are chosen to be hard for CSV: a semicolon, then quotes with a line break,
            // then leading and trailing spaces. A missing quote or a trimmed field would change
            // the text that comes back.
            phrases.addPhrase(QStringLiteral("Добрый день; коллеги"), {work.id()});
            phrases.addPhrase(QStringLiteral("Ужин в \"семь\"\nне забудь"), {home.id(), work.id()});
            phrases.addPhrase(QStringLiteral(" с пробелами "), {});
            // Gives one phrase a usage count and a history, so that the later comparison of these
            // fields has something other than empty values to check.
            phrases.incrementUsage(phrases.getAll().constFirst(), 200);
            const ImageFilter cats = images.addFilter(QStringLiteral("Коты"), 0xFFF97316);
            images.addImage(ImageAttachment::fromBytes(pngBytes(qRgb(200, 10, 10)), QStringLiteral("red.png")),
                            QStringLiteral("Красный"), QStringLiteral("описание"), {cats.id()});
            // Has no description and no filter, which makes it the counterpart of the first image,
            // where both are set.
            images.addImage(ImageAttachment::fromBytes(pngBytes(qRgb(10, 10, 200)), QStringLiteral("blue.png")),
                            QStringLiteral("Синий"), std::nullopt, {});
            exported = phrases.getAll();
            for (const Phrase &phrase : std::as_const(exported)) {
                exportedTags.insert(phrase.text(), tagNames(phrases, phrase));
            }

            SettingsDialogView *view = fixture.open();
            QVERIFY(view != nullptr);
            ExportImportSection *section = transferTab(view);

            fixture.script->savePath = json;
            // JSON is the format in effect before the format control is touched. The click on
            // segment 1 below switches to CSV.
            click(section->phrasesBlock()->actions()->primary());
            // Each export is awaited before savePath changes. Otherwise a flow still on its way to
            // the file dialog could pick up the next format's path.
            QTRY_COMPARE(fixture.script->messages.size(), 1);
            click(section->formatControl()->segment(1));
            fixture.script->savePath = csv;
            click(section->phrasesBlock()->actions()->primary());
            QTRY_COMPARE(fixture.script->messages.size(), 2);
            fixture.script->savePath = zip;
            click(section->imagesBlock()->actions()->primary());
            QTRY_COMPARE(fixture.script->messages.size(), 3);
            QCOMPARE(fixture.script->messages,
                     (QStringList{QStringLiteral("JSON экспортирован."), QStringLiteral("CSV экспортирован."),
                                  QStringLiteral("Изображения экспортированы.")}));
            const QList<FileDialogRequest> &asked = fixture.script->saveRequests;
            QCOMPARE(asked.size(), 3);
            QCOMPARE(asked.at(0).proposedName, QStringLiteral("phrases.json"));
            QCOMPARE(asked.at(0).extensions, QStringList{QStringLiteral("json")});
            QCOMPARE(asked.at(1).proposedName, QStringLiteral("phrases.csv"));
            QCOMPARE(asked.at(1).extensions, QStringList{QStringLiteral("csv")});
            QCOMPARE(asked.at(2).title, QStringLiteral("Экспорт изображений"));
            QCOMPARE(asked.at(2).proposedName, QStringLiteral("ferl-images.zip"));
            QCOMPARE(asked.at(2).extensions, QStringList{QStringLiteral("zip")});
        }

        // Into an empty library: JSON replaces, CSV is appended, then the images.
        SettingsDialogFixture fixture;
        PhraseRepository &phrases = *fixture.shell.services->phrases();
        ImageRepository &images = *fixture.shell.services->images();
        // Makes sure that the second fixture does not share the first one's library, without which
        // the restored data would prove nothing.
        QVERIFY(phrases.getAll().isEmpty());
        SettingsDialogView *view = fixture.open();
        QVERIFY(view != nullptr);
        ExportImportSection *section = transferTab(view);

        fixture.script->openPath = json;
        fixture.script->action = ImportAction::replace;
        click(section->phrasesBlock()->actions()->secondary());
        QTRY_COMPARE(fixture.script->messages, QStringList{QStringLiteral("JSON импортирован.")});
        QCOMPARE(fixture.script->phrasePreviews.at(0).preview.phrasesCount, 3);
        QCOMPARE(fixture.script->phrasePreviews.at(0).preview.tagsCount, 2);
        const QList<Phrase> restored = phrases.getAll();
        QCOMPARE(sortedTexts(restored), sortedTexts(exported));
        for (const Phrase &original : exported) {
            const Phrase *copy = findText(restored, original.text());
            QVERIFY(copy != nullptr);
            // Replacing from JSON keeps ids, counts and history as they were, so the phrases are
            // restored and not merely recreated from their texts.
            QCOMPARE(copy->id(), original.id());
            QCOMPARE(copy->usageCount(), original.usageCount());
            QCOMPARE(copy->usageHistory(), original.usageHistory());
            QCOMPARE(tagNames(phrases, *copy), exportedTags.value(original.text()));
        }
        // The tags were given as home, then work, and this order has to survive too. tagNames
        // follows tagIds, so a reordered list would fail here.
        QCOMPARE(tagNames(phrases, *findText(restored, QStringLiteral("Ужин в \"семь\"\nне забудь"))),
                 (QStringList{QStringLiteral("Дом"), QStringLiteral("Работа")}));

        click(section->formatControl()->segment(1));
        fixture.script->openPath = csv;
        // Plain append adds the repeats as well: three phrases from JSON and the same three from
        // CSV give six.
        fixture.script->action = ImportAction::append;
        click(section->phrasesBlock()->actions()->secondary());
        QTRY_COMPARE(fixture.script->messages.size(), 2);
        QCOMPARE(fixture.script->messages.at(1), QStringLiteral("CSV импортирован."));
        const QList<Phrase> doubled = phrases.getAll();
        QCOMPARE(doubled.size(), 6);
        // Two sorted lists put one after the other are not sorted as a whole, so the result is
        // sorted again before it is compared with sortedTexts.
        QStringList twice = sortedTexts(exported) + sortedTexts(exported);
        twice.sort();
        QCOMPARE(sortedTexts(doubled), twice);
        // Tags travel by name and meet the ones the JSON import brought.
        QCOMPARE(phrases.getTags().size(), 2);
        // Checks both copies of the phrase, the one from JSON and the one from CSV, so a tag lost
        // in the CSV file would be found here.
        for (const Phrase &phrase : doubled) {
            if (phrase.text() == QStringLiteral("Добрый день; коллеги")) {
                QCOMPARE(tagNames(phrases, phrase), QStringList{QStringLiteral("Работа")});
            }
        }

        fixture.script->openPath = zip;
        click(section->imagesBlock()->actions()->secondary());
        QTRY_COMPARE(fixture.script->messages.size(), 3);
        QCOMPARE(fixture.script->messages.at(2), QStringLiteral("Изображения импортированы."));
        QCOMPARE(fixture.script->imagePreviews.size(), 1);
        // The preview announces two images and one filter, the same totals that the repository
        // must show once the import is done.
        QCOMPARE(fixture.script->imagePreviews.at(0).imagesCount, 2);
        QCOMPARE(fixture.script->imagePreviews.at(0).filtersCount, 1);
        const QList<ImageCard> cards = images.getAll();
        QCOMPARE(cards.size(), 2);
        QCOMPARE(images.getFilters().size(), 1);
        QCOMPARE(images.getFilters().at(0).name(), QStringLiteral("Коты"));
        for (const ImageCard &card : cards) {
            // The card refers to a file on disk, so the image has to have been unpacked and not
            // just listed in the library.
            QVERIFY(QFile::exists(card.imagePath()));
            if (card.title() == QStringLiteral("Красный")) {
                // Compared with the id of the filter in this library, because the link between
                // card and filter must hold here whatever id the filter had before.
                QCOMPARE(card.filterIds(), QStringList{images.getFilters().at(0).id()});
                QCOMPARE(card.description(), std::optional<QString>(QStringLiteral("описание")));
                QImage image(card.imagePath());
                // Reads a point inside the 4 by 4 image. The exact colour confirms that the title
                // and the picture still belong together, as the other image is blue.
                QCOMPARE(image.pixel(1, 1), qRgb(200, 10, 10));
            } else {
                QCOMPARE(card.title(), QStringLiteral("Синий"));
            }
        }
    }
};

// QTEST_MAIN supplies main() with a QApplication, which the widgets in these tests need. The moc
// file is included below because a Q_OBJECT class defined in a .cpp file needs its generated code
// in the same translation unit.
QTEST_MAIN(TestTransferHandlers)
#include "tst_transfer_handlers.moc"
