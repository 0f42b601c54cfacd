/*
 * Runs the export, import and log actions behind the transfer section as free coroutines, each
 * working on its own copy of TransferContext. An export asks for a target path, calls the service
 * and then notifies. An import asks for a file, has the service prepare a preview, lets the user
 * choose an ImportAction, and passes the prepared data on to be written. Dialogs, prompts, log and
 * notifications are reached through function objects in the context, which
 * TransferContext::standard() fills with the program's own. Opening the log folder is the one
 * action that runs synchronously.
 */
#include "ui/features/settings/transfer/TransferHandlers.h"

#include "core/features/transfer/ExportImportService.h"
#include "core/features/transfer/ImageExportImportService.h"
#include "core/logging/AppLogger.h"
#include "core/platform/FileManager.h"
#include "core/ui_state/SnackBarCenter.h"
#include "ui/features/settings/transfer/ImageImportPreviewDialog.h"
#include "ui/features/settings/transfer/ImportFailureNotice.h"
#include "ui/features/settings/transfer/ImportPreviewDialog.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

namespace quorvel::ui {

namespace {

// Shared by the JSON and CSV exports; the static is built on first use, so the returned reference
// stays valid after the call.
const QString &saveFailedText()
{
    static const QString text = QStringLiteral(
        "Не удалось сохранить файл. Проверьте, что он не открыт в другой программе и папка доступна для записи.");
    return text;
}

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Together with skipsDuplicates() this turns the chosen action into the two flags the import calls
// take: replace gives true and false, appendSkippingDuplicates gives false and true, and any other
// action gives false for both.
bool isReplace(ImportAction action)
{
    return action == ImportAction::replace;
}

bool skipsDuplicates(ImportAction action)
{
    return action == ImportAction::appendSkippingDuplicates;
}

// The QPointer turns null when the widget is destroyed. It is also null if it was never set, so a
// context without a dialog counts as closed and its imports end after the preview has been read.
bool dialogClosed(const TransferContext &context)
{
    return context.dialog == nullptr;
}

// A context without a save function gives the same empty result as a cancelled dialog, so callers
// need one check for both. The context is taken by reference and must outlive the task; callers
// ensure this by awaiting it while their own copy lives in their coroutine frame.
QCoro::Task<std::optional<QString>> askSave(const TransferContext &context, FileDialogRequest request)
{
    if (!context.files.save) {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> dialog = context.files.save(context.host, std::move(request));
    std::optional<QString> path = co_await std::move(dialog);
    co_return path;
}

// Counterpart of askSave() for choosing an existing file, with the same empty result and the same
// lifetime rule for the context.
QCoro::Task<std::optional<QString>> askOpen(const TransferContext &context, FileDialogRequest request)
{
    if (!context.files.open) {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> dialog = context.files.open(context.host, std::move(request));
    std::optional<QString> path = co_await std::move(dialog);
    co_return path;
}

// The context is a by-value parameter on purpose of lifetime: it is copied into the coroutine
// frame and stays usable across each suspension, whatever happens to the caller's object.
QCoro::Task<void> runExportJson(TransferContext context, bool backup)
{
    AppLogger::info(LogChannel::ui, QStringLiteral("export json requested (backup=") + flag(backup) + u')');
    FileDialogRequest request{backup ? QStringLiteral("Бэкап (JSON)") : QStringLiteral("Экспорт JSON"),
                              {QStringLiteral("json")},
                              backup ? QStringLiteral("quorvel_backup.json") : QStringLiteral("phrases.json")};
    QCoro::Task<std::optional<QString>> choice = askSave(context, std::move(request));
    const std::optional<QString> path = co_await std::move(choice);
    if (!path) {
        co_return;
    }
    // The outcome is only recorded in the catch block and reported after it, so an exception
    // thrown by notify is not mistaken for a failed export.
    bool failed = false;
    try {
        QCoro::Task<void> work = context.phrases->exportJson(*path, backup);
        co_await std::move(work);
    } catch (const std::exception &error) {
        AppLogger::error(LogChannel::storage, QStringLiteral("export json failed"), error);
        failed = true;
    }
    context.notify(failed ? saveFailedText()
                          : (backup ? QStringLiteral("Бэкап сохранён.") : QStringLiteral("JSON экспортирован.")));
}

// Goes through reading, asking and writing. Leaving at the file dialog, at the closed-dialog check
// or at the prompt returns from the coroutine before the final notification, so success is
// reported only after importJson() has completed.
QCoro::Task<void> runImportJson(TransferContext context, bool backup)
{
    AppLogger::info(LogChannel::ui, QStringLiteral("import json requested (backup=") + flag(backup) + u')');
    FileDialogRequest request{backup ? QStringLiteral("Восстановить бэкап") : QStringLiteral("Импорт JSON"),
                              {QStringLiteral("json")},
                              {}};
    QCoro::Task<std::optional<QString>> choice = askOpen(context, std::move(request));
    const std::optional<QString> path = co_await std::move(choice);
    if (!path) {
        co_return;
    }
    std::optional<QString> failure;
    // Records how far the import got, so that the failure notice can tell a file that could not be
    // read from data that could not be written. It must change to writing before the import call
    // starts.
    ImportStage stage = ImportStage::reading;
    try {
        QCoro::Task<PreparedJsonImport> previewing = context.phrases->previewJson(*path);
        PreparedJsonImport prepared = co_await std::move(previewing);
        // The dialog may have gone while the file was being read. No import call has been made
        // yet, so the action can simply end here. The check is not repeated after the prompt: once
        // confirmed, the import goes on even if the dialog closes.
        if (dialogClosed(context) || !context.prompts.phrases) {
            co_return;
        }
        ImportPreviewRequest ask;
        // Restoring a backup does not offer appending; a plain JSON import does.
        ask.appendOffered = !backup;
        ask.note = backup ? QStringLiteral("Будут заменены фразы, теги и настройки.")
                          : QStringLiteral("При замене текущие фразы будут удалены.");
        // Copied rather than moved, because the whole prepared object is handed to importJson()
        // after the prompt.
        ask.preview = prepared.preview;
        ask.confirmLabel = backup ? QStringLiteral("Восстановить") : QStringLiteral("Заменить");
        QCoro::Task<std::optional<ImportAction>> prompt = context.prompts.phrases(context.host, std::move(ask));
        const std::optional<ImportAction> action = co_await std::move(prompt);
        if (!action) {
            co_return;
        }
        stage = ImportStage::writing;
        // The import receives the prepared object that was previewed, not the path, so this
        // function does not ask for the file to be parsed a second time.
        QCoro::Task<void> work =
            context.phrases->importJson(std::move(prepared), backup, isReplace(*action), skipsDuplicates(*action));
        co_await std::move(work);
    } catch (const std::exception &error) {
        AppLogger::error(LogChannel::ui, QStringLiteral("import json failed"), error);
        failure = importFailureNotice(QStringLiteral("Не удалось прочитать JSON файл."), ImportFileKind::phrasesJson,
                                      stage, error);
    }
    if (failure) {
        context.notify(*failure);
    } else {
        context.notify(backup ? QStringLiteral("Бэкап восстановлен.") : QStringLiteral("JSON импортирован."));
    }
}

// Same sequence as the JSON export, without a backup variant: ask, write, then notify outside the
// try block.
QCoro::Task<void> runExportCsv(TransferContext context)
{
    AppLogger::info(LogChannel::ui, QStringLiteral("export csv requested"));
    QCoro::Task<std::optional<QString>> choice = askSave(
        context, {QStringLiteral("Экспорт CSV"), {QStringLiteral("csv")}, QStringLiteral("phrases.csv")});
    const std::optional<QString> path = co_await std::move(choice);
    if (!path) {
        co_return;
    }
    bool failed = false;
    try {
        QCoro::Task<void> work = context.phrases->exportCsv(*path);
        co_await std::move(work);
    } catch (const std::exception &error) {
        AppLogger::error(LogChannel::storage, QStringLiteral("export csv failed"), error);
        failed = true;
    }
    context.notify(failed ? saveFailedText() : QStringLiteral("CSV экспортирован."));
}

// Follows runImportJson() step by step, with its own file kind for the failure notice and no
// backup mode, so appending is offered each time.
QCoro::Task<void> runImportCsv(TransferContext context)
{
    AppLogger::info(LogChannel::ui, QStringLiteral("import csv requested"));
    QCoro::Task<std::optional<QString>> choice =
        askOpen(context, {QStringLiteral("Импорт CSV"), {QStringLiteral("csv")}, {}});
    const std::optional<QString> path = co_await std::move(choice);
    if (!path) {
        co_return;
    }
    std::optional<QString> failure;
    ImportStage stage = ImportStage::reading;
    try {
        QCoro::Task<PreparedCsvImport> previewing = context.phrases->previewCsv(*path);
        PreparedCsvImport prepared = co_await std::move(previewing);
        // Same early exit as in the JSON import: past this point a host for the prompt is needed,
        // and nothing has been passed on for writing yet.
        if (dialogClosed(context) || !context.prompts.phrases) {
            co_return;
        }
        ImportPreviewRequest ask;
        ask.appendOffered = true;
        ask.note = QStringLiteral("При замене текущие фразы будут удалены.");
        ask.preview = prepared.preview;
        ask.confirmLabel = QStringLiteral("Заменить");
        QCoro::Task<std::optional<ImportAction>> prompt = context.prompts.phrases(context.host, std::move(ask));
        const std::optional<ImportAction> action = co_await std::move(prompt);
        if (!action) {
            co_return;
        }
        stage = ImportStage::writing;
        QCoro::Task<void> work =
            context.phrases->importCsv(std::move(prepared), isReplace(*action), skipsDuplicates(*action));
        co_await std::move(work);
    } catch (const std::exception &error) {
        AppLogger::error(LogChannel::ui, QStringLiteral("import csv failed"), error);
        failure = importFailureNotice(QStringLiteral("Не удалось прочитать CSV файл."), ImportFileKind::phrasesCsv,
                                      stage, error);
    }
    // An empty failure means that the import ran to its end; otherwise the notice built in the
    // catch block is shown.
    context.notify(failure.value_or(QStringLiteral("CSV импортирован.")));
}

QCoro::Task<void> runExportImages(TransferContext context)
{
    AppLogger::info(LogChannel::ui, QStringLiteral("export images requested"));
    QCoro::Task<std::optional<QString>> choice = askSave(
        context, {QStringLiteral("Экспорт изображений"), {QStringLiteral("zip")}, QStringLiteral("ferl-images.zip")});
    const std::optional<QString> path = co_await std::move(choice);
    if (!path) {
        co_return;
    }
    bool failed = false;
    try {
        QCoro::Task<void> work = context.images->exportZip(*path);
        co_await std::move(work);
    } catch (const std::exception &error) {
        AppLogger::error(LogChannel::ui, QStringLiteral("export images failed"), error);
        failed = true;
    }
    context.notify(failed ? QStringLiteral("Не удалось экспортировать изображения.")
                          : QStringLiteral("Изображения экспортированы."));
}

// Same stages as the phrase imports, but the archive goes through the image service and its own
// prompt, which gets just the preview and no note or button label.
QCoro::Task<void> runImportImages(TransferContext context)
{
    AppLogger::info(LogChannel::ui, QStringLiteral("import images requested"));
    QCoro::Task<std::optional<QString>> choice =
        askOpen(context, {QStringLiteral("Импорт изображений"), {QStringLiteral("zip")}, {}});
    const std::optional<QString> path = co_await std::move(choice);
    if (!path) {
        co_return;
    }
    std::optional<QString> failure;
    ImportStage stage = ImportStage::reading;
    try {
        QCoro::Task<PreparedImageImport> previewing = context.images->previewZip(*path);
        PreparedImageImport prepared = co_await std::move(previewing);
        if (dialogClosed(context) || !context.prompts.images) {
            co_return;
        }
        QCoro::Task<std::optional<ImportAction>> prompt = context.prompts.images(context.host, prepared.preview);
        const std::optional<ImportAction> action = co_await std::move(prompt);
        if (!action) {
            co_return;
        }
        // From here on a failure is described as a writing error; anything thrown earlier,
        // including by the prompt, counts as reading.
        stage = ImportStage::writing;
        QCoro::Task<void> work =
            context.images->importZip(std::move(prepared), isReplace(*action), skipsDuplicates(*action));
        co_await std::move(work);
    } catch (const std::exception &error) {
        AppLogger::error(LogChannel::ui, QStringLiteral("import images failed"), error);
        failure = importFailureNotice(QStringLiteral("Не удалось прочитать архив изображений."),
                                      ImportFileKind::imageArchive, stage, error);
    }
    context.notify(failure.value_or(QStringLiteral("Изображения импортированы.")));
}

// Has three reported outcomes: copied, no log found, and copy failed with an exception. The copy
// itself is a plain call rather than an awaited task, so it blocks this thread until it is done.
QCoro::Task<void> runExportLog(TransferContext context)
{
    AppLogger::info(LogChannel::ui, QStringLiteral("export log requested"));
    // The path serves only to propose a file name. Without an accessor it stays empty, and
    // proposedLogName() falls back to its fixed name.
    const std::optional<QString> current = context.log.logFilePath ? context.log.logFilePath() : std::nullopt;
    QCoro::Task<std::optional<QString>> choice =
        askSave(context, {QStringLiteral("Сохранить лог"), {QStringLiteral("log"), QStringLiteral("txt")},
                          TransferHandlers::proposedLogName(current)});
    const std::optional<QString> path = co_await std::move(choice);
    if (!path) {
        co_return;
    }
    try {
        const bool copied = context.log.exportLog(*path);
        context.notify(copied ? QStringLiteral("Лог сохранён.") : QStringLiteral("Лог не найден."));
    } catch (const std::exception &error) {
        AppLogger::error(LogChannel::ui, QStringLiteral("export log failed"), error);
        context.notify(QStringLiteral("Не удалось сохранить лог."));
    }
}

} // namespace

// Each function asks AppLogger when it is called, so a path that changes after this object was
// made is still picked up.
LogAccess LogAccess::app()
{
    return {[](const QString &target) { return AppLogger::exportLog(target); },
            [] { return AppLogger::logFilePath(); }, [] { return AppLogger::logDirPath(); }};
}

// Besides the services, host and dialog are left null here. The caller has to set dialog before
// starting an import, since dialogClosed() treats a null one as closed.
TransferContext TransferContext::standard(SnackBarCenter &notices)
{
    TransferContext context;
    context.files = FileDialogs::system();
    context.prompts.phrases = [](QPointer<QWidget> host, ImportPreviewRequest request) {
        return showImportPreviewDialog(host, request.appendOffered, std::move(request.note), std::move(request.preview),
                                       std::move(request.confirmLabel));
    };
    context.prompts.images = [](QPointer<QWidget> host, ImageImportPreview preview) {
        return showImageImportPreviewDialog(host, std::move(preview));
    };
    // Captures a reference, so copies of the context held by running actions all notify through
    // the same object.
    context.notify = [&notices](const QString &message) { notices.showAuto(message); };
    context.log = LogAccess::app();
    context.openFolder = [](const QString &folder) { return platform::openFolderInFileManager(folder); };
    return context;
}

QString TransferHandlers::proposedLogName(const std::optional<QString> &logFilePath)
{
    if (!logFilePath || logFilePath->isEmpty()) {
        return QStringLiteral("ferl-log.txt");
    }
    // Both separators count, so that a path of either platform yields its bare file name.
    const qsizetype cut = std::max(logFilePath->lastIndexOf(u'\\'), logFilePath->lastIndexOf(u'/'));
    return logFilePath->mid(cut + 1);
}

// Like the other action methods, this is not a coroutine itself: it starts the free function with
// a copy of m_context. The returned task therefore does not refer to this object, which may be
// destroyed while the action runs.
QCoro::Task<void> TransferHandlers::exportJson(bool backup) const
{
    return runExportJson(m_context, backup);
}

QCoro::Task<void> TransferHandlers::importJson(bool backup) const
{
    return runImportJson(m_context, backup);
}

QCoro::Task<void> TransferHandlers::exportCsv() const
{
    return runExportCsv(m_context);
}

QCoro::Task<void> TransferHandlers::importCsv() const
{
    return runImportCsv(m_context);
}

QCoro::Task<void> TransferHandlers::exportImages() const
{
    return runExportImages(m_context);
}

QCoro::Task<void> TransferHandlers::importImages() const
{
    return runImportImages(m_context);
}

QCoro::Task<void> TransferHandlers::exportLog() const
{
    return runExportLog(m_context);
}

void TransferHandlers::openLogFolder() const
{
    const QString folder = m_context.log.logDirPath ? m_context.log.logDirPath() : QString();
    // The second test also turns away a path that does not exist or that names a file.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        m_context.notify(QStringLiteral("Папка логов не найдена."));
        return;
    }
    // A successful start is silent; only a failed one is logged and reported.
    const platform::DetachedStart start = m_context.openFolder(folder);
    if (!start.started) {
        AppLogger::warn(LogChannel::ui, QStringLiteral("open log folder failed"), start.error);
        m_context.notify(QStringLiteral("Не удалось открыть папку логов."));
    }
}

} // namespace quorvel::ui
