#pragma once

#include "core/features/changelog/ChangelogEntry.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

class QWidget;

namespace quorvel::ui {

// The change log compiled into the program.
[[nodiscard]] QString bundledChangelogPath();

// Reads and parses the change log at `path` off the UI thread; throws when the file is missing or
// unreadable.
QCoro::Task<QList<ChangelogEntry>> loadChangelog(QString path);

// Opens "Что нового?" over `host` with the versions of the change log at `changelogPath` (the
// bundled one when empty); completes when the user closes it.
QCoro::Task<void> showChangelogDialog(QWidget *host, QString changelogPath = {});

} // namespace quorvel::ui
