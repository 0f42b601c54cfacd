/*
 * Stacks four transfer blocks and connects their buttons to the shared TransferHandlers. A click
 * calls a handler and passes its result to runGuarded together with a label for the operation;
 * opening the log folder is the one plain call. The phrases block also holds a format switch,
 * whose choice is stored in m_format and read when its export or import button is clicked.
 */
#include "ui/features/settings/transfer/ExportImportSection.h"

#include "core/common/GuardedTask.h"
#include "ui/features/settings/transfer/ActionButtonsRow.h"
#include "ui/features/settings/transfer/TransferBlock.h"
#include "ui/features/settings/transfer/TransferHandlers.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/widgets/SegmentedControl.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

// Makes the button pair shared by the phrases, images and backup blocks. Object names are built
// from the given name: "phrases" gives "phrasesPrimary" and "phrasesSecondary". The row has no
// parent yet, so the caller must place it in a widget that takes it over.
ActionButtonsRow *transferActions(const QString &primary, const QString &secondary, const QString &name)
{
    return new ActionButtonsRow({primary, name + QStringLiteral("Primary"), MaterialIcons::fileUpload},
                                {secondary, name + QStringLiteral("Secondary"), MaterialIcons::fileDownload});
}

} // namespace

// The section shares ownership of the handlers, so they live at least as long as the buttons that
// call them. The pointer must not be null: the click handlers use it without a check.
ExportImportSection::ExportImportSection(std::shared_ptr<const TransferHandlers> handlers, QWidget *parent)
    : QWidget(parent), m_handlers(std::move(handlers))
{
    setObjectName(QStringLiteral("exportImportSection"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(blockSpacing);

    m_phrases = new TransferBlock(QStringLiteral("Фразы"), QStringLiteral("Экспорт и импорт фраз и тегов"),
                                  transferActions(QStringLiteral("Экспорт"), QStringLiteral("Импорт"), QStringLiteral("phrases")),
                                  this);
    m_formatControl =
        new SegmentedControl({QStringLiteral("JSON"), QStringLiteral("CSV")}, QStringLiteral("fileFormatControl"));
    // The enum's order must match the order of the labels above: json is 0 and "JSON" comes first,
    // csv is 1 and "CSV" second. Both this cast and the one back in the lambda below depend on it.
    m_formatControl->setSelected(int(m_format));
    m_phrases->setExtra(m_formatControl);
    // Only stores the choice. A transfer that has already started keeps the format it was started
    // with.
    connect(m_formatControl, &SegmentedControl::segmentClicked, this,
            [this](int index) { m_format = FileFormat(index); });
    connect(m_phrases->actions()->primary(), &QAbstractButton::clicked, this, &ExportImportSection::exportPhrases);
    connect(m_phrases->actions()->secondary(), &QAbstractButton::clicked, this, &ExportImportSection::importPhrases);
    layout->addWidget(m_phrases);

    m_images = new TransferBlock(QStringLiteral("Изображения"), QStringLiteral("Архив изображений в формате ZIP"),
                                 transferActions(QStringLiteral("Экспорт"), QStringLiteral("Импорт"), QStringLiteral("images")),
                                 this);
    connect(m_images->actions()->primary(), &QAbstractButton::clicked, this,
            [this] { runGuarded(m_handlers->exportImages(), QStringLiteral("export images")); });
    connect(m_images->actions()->secondary(), &QAbstractButton::clicked, this,
            [this] { runGuarded(m_handlers->importImages(), QStringLiteral("import images")); });
    layout->addWidget(m_images);

    m_backup = new TransferBlock(QStringLiteral("Резервная копия"), QStringLiteral("Фразы, теги и настройки приложения"),
                                 transferActions(QStringLiteral("Создать"), QStringLiteral("Восстановить"), QStringLiteral("backup")),
                                 this);
    // The flag true is what sets a backup apart from a phrase file here; the phrases block calls
    // the same two JSON handlers with false.
    connect(m_backup->actions()->primary(), &QAbstractButton::clicked, this,
            [this] { runGuarded(m_handlers->exportJson(true), QStringLiteral("create backup")); });
    connect(m_backup->actions()->secondary(), &QAbstractButton::clicked, this,
            [this] { runGuarded(m_handlers->importJson(true), QStringLiteral("restore backup")); });
    layout->addWidget(m_backup);

    // Built by hand, as the second button opens a folder instead of importing and needs its own
    // icon. The names still follow the pattern of transferActions().
    auto *logActions = new ActionButtonsRow({QStringLiteral("Экспорт"), QStringLiteral("logsPrimary"), MaterialIcons::fileUpload},
                                            {QStringLiteral("Открыть папку"), QStringLiteral("logsSecondary"),
                                             MaterialIcons::folderOpen});
    m_logs = new TransferBlock(QStringLiteral("Логи"), QStringLiteral("Экспорт журнала и доступ к папке логов"),
                               logActions, this);
    connect(logActions->primary(), &QAbstractButton::clicked, this,
            [this] { runGuarded(m_handlers->exportLog(), QStringLiteral("export log")); });
    // Called directly, unlike the other seven buttons, which go through runGuarded.
    connect(logActions->secondary(), &QAbstractButton::clicked, this, [this] { m_handlers->openLogFolder(); });
    layout->addWidget(m_logs);
}

// Chooses the handler at the time of the click, so the last segment clicked decides; until one is
// clicked, that is JSON.
void ExportImportSection::exportPhrases()
{
    if (m_format == FileFormat::csv) {
        runGuarded(m_handlers->exportCsv(), QStringLiteral("export csv"));
    } else {
        runGuarded(m_handlers->exportJson(false), QStringLiteral("export json"));
    }
}

// Reads the same m_format as the export, so one switch governs both directions.
void ExportImportSection::importPhrases()
{
    if (m_format == FileFormat::csv) {
        runGuarded(m_handlers->importCsv(), QStringLiteral("import csv"));
    } else {
        runGuarded(m_handlers->importJson(false), QStringLiteral("import json"));
    }
}

} // namespace quorvel::ui
