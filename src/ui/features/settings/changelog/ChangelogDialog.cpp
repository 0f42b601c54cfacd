/*
 * Opens the change log dialog and supplies the loader that its panel calls. The dialog function
 * settles on a path and gives the panel a copy; the panel then awaits loadChangelog, which reads
 * and parses in a worker job and passes errors on as exceptions.
 */
#include "ui/features/settings/changelog/ChangelogDialog.h"

#include "core/common/BackgroundWorker.h"
#include "core/common/Errors.h"
#include "core/features/changelog/ChangelogParser.h"
#include "core/logging/AppLogger.h"
#include "ui/dialogs/ShowBlurDialog.h"
#include "ui/features/settings/changelog/ChangelogContent.h"

#include <QFile>

namespace quorvel::ui {

QString bundledChangelogPath()
{
    return QStringLiteral(":/quorvel/CHANGELOG.md");
}

QCoro::Task<QList<ChangelogEntry>> loadChangelog(QString path)
{
    // The job holds its own copy of the path and touches no widget, as it runs away from the UI
    // thread.
    auto job = [path]() -> QList<ChangelogEntry> {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            throw FileSystemError(QStringLiteral("Cannot read the change log"), path);
        }
        const QByteArray bytes = file.readAll();
        // readAll returns what it got even after an error, so only this check tells a broken read
        // from a file that is short or empty.
        if (file.error() != QFileDevice::NoError) {
            throw FileSystemError(QStringLiteral("Cannot read the change log"), path);
        }
        return ChangelogParser::parse(QString::fromUtf8(bytes));
    };
    const BackgroundWorker worker;
    QCoro::Task<QList<ChangelogEntry>> reading = worker.run(std::move(job));
    QList<ChangelogEntry> entries = co_await std::move(reading);
    co_return entries;
}

QCoro::Task<void> showChangelogDialog(QWidget *host, QString changelogPath)
{
    AppLogger::info(LogChannel::ui, QStringLiteral("open changelog"));
    const QString path = changelogPath.isEmpty() ? bundledChangelogPath() : changelogPath;
    const BlurDialogBuilder<bool> builder = [path](const BlurDialogCloser<bool> &closer) {
        return new ChangelogContent(path, closer);
    };
    QCoro::Task<std::optional<bool>> dialog = showBlurDialog<bool>(host, builder, QStringLiteral("Что нового?"));
    co_await std::move(dialog);
}

} // namespace quorvel::ui
