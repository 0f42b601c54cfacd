// Renders the import previews, the update dialog in its phases and the settings footer in both
// themes to PNG files in the folder given as the first argument. Not a test: look at the pictures.
#include "../../ShellFixture.h"
#include "../../preview/PreviewProgram.h"
#include "core/settings/SettingsKeys.h"
#include "core/storage/RecordStore.h"
#include "ui/features/settings/transfer/ImageImportPreviewDialog.h"
#include "ui/features/settings/transfer/ImportPreviewDialog.h"
#include "ui/features/settings/update/AuthorFooter.h"
#include "ui/features/settings/update/UpdateDialog.h"
#include "ui/shell/QuorvelApp.h"

#include <QVBoxLayout>

using namespace quorvel;
using namespace quorvel::ui;

namespace {

// One made-up release, shared by the dialog and footer states that need version numbers or notes,
// so that their pictures differ by phase alone.
UpdateInfo release()
{
    UpdateInfo info;
    info.currentVersion = QStringLiteral("1.3.2");
    info.latestVersion = QStringLiteral("1.4.0");
    info.hasUpdate = true;
    // The notes mix headings of two levels, dash and star bullets, an indented item, trailing
    // spaces, bold marks and a plain line, so that one picture shows how the dialog treats each of
    // them.
    info.notes = QStringLiteral("## Исправления\n- ошибка при копировании длинной фразы с эмодзи в начале, "
                                "из-за которой буфер оставался пустым\n\n  * новое меню  \nПросто текст, "
                                "**без** разметки\n# Новое\n- статистика за неделю");
    return info;
}

} // namespace

int main(int argc, char **argv)
{
    test::PreviewProgram program(argc, argv);
    for (const char *theme : {"light", "dark"}) {
        // A new library and window for each theme; nothing that the light pass left behind reaches
        // the dark one.
        test::ShellFixture fixture;
        RecordStore &settings = *fixture.services->settings();
        settings.put(settings::themeModeKey(), RecordValue::fromString(QString::fromLatin1(theme)));
        QuorvelApp app(*fixture.services);
        app.resize(1000, 760);
        app.show();
        test::settle();
        // Ends each file name, as in import_preview_backup_dark, so the second pass does not
        // overwrite the pictures of the first.
        const QString suffix = QStringLiteral("_") + QString::fromLatin1(theme);

        // A full backup: counts, settings and a date, with samples that try the clamping. One is a
        // short sentence, one has three lines of which two fit, and one is a single 180-letter
        // word with no place to break.
        ImportPreview backup;
        backup.phrasesCount = 128;
        backup.tagsCount = 7;
        backup.type = QStringLiteral("backup");
        backup.hasSettings = true;
        backup.exportedAt = QStringLiteral("2024-05-01T10:20:30.000");
        backup.sampleTexts = {QStringLiteral("Добрый день! Спасибо за обращение."),
                              QStringLiteral("Первая строка\nвторая строка\nтретья строка не видна"),
                              QString(180, u'ж')};
        // False means that appending is not offered, so this preview has only the cancel and
        // confirm buttons. The returned task is kept without being awaited, because the dialog
        // must still be open when the picture is taken.
        auto phrases = showImportPreviewDialog(app.pageHost(), false,
                                               QStringLiteral("Будут заменены фразы, теги и настройки."), backup,
                                               QStringLiteral("Восстановить"));
        program.save(app, QStringLiteral("import_preview_backup") + suffix);
        // All previews open over the same page host, so each is closed before the next; otherwise
        // the later pictures would show one dialog on top of another.
        test::closeDialogs(app.pageHost());
        // The barest preview: no phrases, no samples and no date, but with appending allowed.
        ImportPreview csv;
        csv.phrasesCount = 0;
        csv.type = QStringLiteral("csv");
        auto csvDialog = showImportPreviewDialog(app.pageHost(), true,
                                                 QStringLiteral("При замене текущие фразы будут удалены."), csv,
                                                 QStringLiteral("Заменить"));
        program.save(app, QStringLiteral("import_preview_csv") + suffix);
        test::closeDialogs(app.pageHost());
        // A spreadsheet's file: Windows-1251, phrases already in the library, and no phrase table.
        ImportPreview foreign;
        // This one brings the optional parts together. The encoding gets a row, the 12 repeats get
        // a row and a box for skipping them because appending is allowed, and the failed likeness
        // to a phrase export brings the warning.
        foreign.phrasesCount = 192;
        foreign.type = QStringLiteral("csv");
        foreign.encoding = QStringLiteral("Windows-1251");
        foreign.duplicatesCount = 12;
        foreign.looksLikePhraseExport = false;
        foreign.sampleTexts = {QStringLiteral("# Быстрый старт"),
                               QStringLiteral("Установите пакет и запустите программу из меню, затем откройте "
                                              "настройки и выберите папку с данными для работы")};
        auto foreignDialog =
            showImportPreviewDialog(app.pageHost(), true, QStringLiteral("При замене текущие фразы будут удалены."),
                                    foreign, QStringLiteral("Заменить"));
        program.save(app, QStringLiteral("import_preview_csv_from_elsewhere") + suffix);
        test::closeDialogs(app.pageHost());
        // 42 images, 3 filters, an export date without a time of day, and 5 images that are
        // already there.
        auto images = showImageImportPreviewDialog(app.pageHost(),
                                                   ImageImportPreview{42, 3, QStringLiteral("2024-06-01"), 5, {}});
        program.save(app, QStringLiteral("import_preview_images") + suffix);
        test::closeDialogs(app.pageHost());

        // The dialogs need a service to open with, but the phases in the pictures are set by hand
        // below, so no release has to be found or downloaded.
        const std::unique_ptr<UpdateService> service = fixture.makeOfflineUpdateService();
        // One entry per picture: its file name part and the state to show. The download stands at
        // 1536000 of 3072000 bytes, so its progress is drawn at one half.
        const QList<std::pair<QString, UpdateState>> phases = {
            {QStringLiteral("available_error"),
             UpdateState(UpdatePhase::available, release()).withDownloadError(UpdateDownloadError::checksum)},
            {QStringLiteral("downloading"),
             UpdateState(UpdatePhase::downloading, release()).withBytes(1536000, 3072000)},
            {QStringLiteral("ready"), UpdateState(UpdatePhase::ready, release())},
        };
        for (const auto &[name, state] : phases) {
            auto dialog = showUpdateDialog(app.pageHost(), service.get(), fixture.services->notifications());
            // The content is given a moment to settle before its state is replaced; the picture
            // then shows the state from the list, not the one the dialog opened with.
            test::settle(50);
            if (auto *content = app.pageHost()->findChild<UpdateDialog *>()) {
                content->setState(state);
            }
            program.save(app, QStringLiteral("update_dialog_") + name + suffix);
            test::closeDialogs(app.pageHost());
        }

        // The smallest window: the notes give up height first.
        app.resize(700, 480);
        // The window takes its new size before the dialog opens, so the dialog is laid out for 700
        // by 480 from the start.
        test::settle();
        {
            auto dialog = showUpdateDialog(app.pageHost(), service.get(), fixture.services->notifications());
            test::settle(50);
            // An available release with a failed download is used here because the error text and
            // the notes then compete for the little height there is.
            if (auto *content = app.pageHost()->findChild<UpdateDialog *>()) {
                content->setState(UpdateState(UpdatePhase::available, release())
                                      .withDownloadError(UpdateDownloadError::network));
            }
            program.save(app, QStringLiteral("update_dialog_small_window") + suffix);
            test::closeDialogs(app.pageHost());
        }
        // Back to the full size: the strip below is 560 high and would not fit into a window of
        // 480.
        app.resize(1000, 760);
        test::settle();

        // Holds one footer for each state, stacked in the order of the list, so that a single
        // picture compares all five.
        QWidget strip;
        strip.setObjectName(QStringLiteral("footerStrip"));
        strip.setAttribute(Qt::WA_StyledBackground);
        auto *layout = new QVBoxLayout(&strip);
        AuthorFooterInputs inputs;
        inputs.contactHandle = QStringLiteral("@quorvel_author");
        inputs.contactUrl = QUrl(QStringLiteral("https://example.invalid/quorvel"));
        const QList<UpdateState> footerStates = {
            UpdateState(),
            UpdateState(UpdatePhase::checking),
            UpdateState(UpdatePhase::error),
            UpdateState(UpdatePhase::downloading, release()).withBytes(1536000, 3072000),
            UpdateState(UpdatePhase::ready, release()),
        };
        for (const UpdateState &state : footerStates) {
            auto *footer = new AuthorFooter(inputs, &strip);
            footer->setState(state);
            layout->addWidget(footer);
        }
        // Moved into the window so that a grab of the window includes it. Changing the parent
        // hides a widget, which is why show() has to come after this call.
        strip.setParent(app.pageHost());
        // Fills the strip with its background colour, so the page beneath does not show between
        // the footers.
        strip.setAutoFillBackground(true);
        strip.resize(300, 560);
        strip.show();
        // Puts the strip above its sibling widgets in the page host, which could otherwise cover
        // it in the grab.
        strip.raise();
        test::settle(600);
        // A grab of the strip alone leaves out children drawn through an opacity effect; the window's
        // own picture has them.
        program.save(app.grab(strip.geometry()).toImage(), QStringLiteral("author_footer") + suffix);
        // The strip is a local object and deletes itself at the end of the block, so it is taken
        // from the window, which would otherwise count as its owner.
        strip.setParent(nullptr);
    }
    return program.exitCode();
}
