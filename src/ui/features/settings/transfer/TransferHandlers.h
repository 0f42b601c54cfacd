#pragma once

#include "core/platform/UpdatePlatform.h"
#include "ui/features/settings/transfer/FileDialogs.h"
#include "ui/features/settings/transfer/ImportPreviewPrompts.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace quorvel {
class ExportImportService;
class ImageExportImportService;
class SnackBarCenter;
} // namespace quorvel

namespace quorvel::ui {

// The log as the transfer section uses it; the program's own log unless a test says otherwise.
struct LogAccess
{
    // True when a log was copied, false when there is none; throws when the copy fails.
    std::function<bool(const QString &targetPath)> exportLog;
    std::function<std::optional<QString>()> logFilePath;
    std::function<QString()> logDirPath;

    [[nodiscard]] static LogAccess app();
};

// Everything a transfer action needs. Held by value in every running action, so that an import
// that outlives the settings dialog still finishes and reports.
struct TransferContext
{
    std::shared_ptr<ExportImportService> phrases;
    std::shared_ptr<ImageExportImportService> images;
    FileDialogs files;
    ImportPreviewPrompts prompts;
    // Shows a short notification.
    std::function<void(const QString &message)> notify;
    LogAccess log;
    std::function<platform::DetachedStart(const QString &folder)> openFolder;
    // Where the file dialogs and previews open.
    QPointer<QWidget> host;
    // The settings dialog's content; once it is gone the preview step is skipped.
    QPointer<QWidget> dialog;

    // The program's file dialogs, import previews, log and file manager, with notifications through `notices`
    // (which outlives every action); services unset.
    [[nodiscard]] static TransferContext standard(SnackBarCenter &notices);
};

// The actions of the transfer section. Each runs on its own: a second click while one runs starts a
// second run. Every failure of a service call is logged and reported with one fixed text; a file
// dialog or preview closed without a choice ends the action silently.
class TransferHandlers
{
public:
    explicit TransferHandlers(TransferContext context) : m_context(std::move(context)) {}

    [[nodiscard]] QCoro::Task<void> exportJson(bool backup) const;
    [[nodiscard]] QCoro::Task<void> importJson(bool backup) const;
    [[nodiscard]] QCoro::Task<void> exportCsv() const;
    [[nodiscard]] QCoro::Task<void> importCsv() const;
    [[nodiscard]] QCoro::Task<void> exportImages() const;
    [[nodiscard]] QCoro::Task<void> importImages() const;
    [[nodiscard]] QCoro::Task<void> exportLog() const;
    void openLogFolder() const;

    [[nodiscard]] const TransferContext &context() const { return m_context; }

    // The file name a log export proposes: the last part of the log's path, or "ferl-log.txt".
    [[nodiscard]] static QString proposedLogName(const std::optional<QString> &logFilePath);

private:
    TransferContext m_context;
};

} // namespace quorvel::ui
