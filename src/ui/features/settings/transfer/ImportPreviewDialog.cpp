/*
 * Builds the preview shown before an import and turns the user's click into an ImportAction. Data
 * flows one way: phraseContent() condenses an ImportPreview into an ImportPreviewContent, the
 * constructor lays that out as widgets, and the buttons answer through m_closer.
 * showImportPreviewDialog() joins these steps and awaits the answer. The frame itself knows
 * nothing of file formats, so what appears depends on the content's fields alone.
 */
#include "ui/features/settings/transfer/ImportPreviewDialog.h"

#include "core/features/transfer/common/IsoDateTime.h"
#include "ui/dialogs/ShowBlurDialog.h"
#include "ui/features/settings/transfer/ImportPreviewRow.h"
#include "ui/theme/AppTypography.h"
#include "ui/widgets/ClampedTextLabel.h"
#include "ui/widgets/DialogTitleRow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

constexpr int horizontalPadding = 24;

} // namespace

// Lays out, from top to bottom, the title, the body, the optional skip choice and the buttons. The
// content is only read here and not kept; after construction the dialog needs just m_closer, its
// sole way to report an answer.
ImportPreviewDialog::ImportPreviewDialog(const ImportPreviewContent &content, BlurDialogCloser<ImportAction> closer,
                                         QWidget *parent)
    : QWidget(parent), m_closer(std::move(closer))
{
    setObjectName(QStringLiteral("importPreviewDialog"));
    // With the current constants this is 420 + 2 * 24 = 468 pixels.
    setFixedWidth(contentWidth + 2 * horizontalPadding);
    auto *layout = new QVBoxLayout(this);
    // The right margin is 16 instead of 24, which lets the title row reach further out. The rows
    // of the tick box and the buttons add 8 of their own, so they end at 16 + 8 = 24 from the
    // edge.
    layout->setContentsMargins(horizontalPadding, 18, 16, 16);
    layout->setSpacing(0);

    auto *title = new DialogTitleRow(content.title, QStringLiteral("importPreviewClose"), this);
    // The image preview's title is longer than one line of the dialog.
    title->findChild<QLabel *>(QStringLiteral("dialogTitle"))->setWordWrap(true);
    layout->addWidget(title);
    layout->addSpacing(12);

    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("importPreviewBody"));
    body->setFixedWidth(contentWidth);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    QList<ImportPreviewRow *> rows;
    // The column starts at the default width and only grows. If the default were 120 and two
    // captions measured 90 and 150, both rows would get 150.
    int captionColumn = ImportPreviewRow::captionWidth;
    for (const auto &[caption, value] : content.rows) {
        auto *row = new ImportPreviewRow(caption, value, body);
        captionColumn = std::max(captionColumn, row->captionTextWidth());
        rows.append(row);
        bodyLayout->addWidget(row);
    }
    // A second pass is needed because the widest caption is known only once all rows exist;
    // setting widths in the first loop would leave earlier rows narrower and the values out of
    // line.
    for (ImportPreviewRow *row : rows) {
        row->setCaptionWidth(captionColumn);
    }
    bodyLayout->addSpacing(8);
    // Without a warning neither the label nor its spacing is added, so no gap is left above the
    // note.
    if (!content.warning.isEmpty()) {
        auto *warning = new QLabel(content.warning, body);
        warning->setObjectName(QStringLiteral("importPreviewWarning"));
        warning->setFont(AppTypography::font(14, QFont::DemiBold));
        warning->setProperty("role", QStringLiteral("warning"));
        // QLabel otherwise guesses the format and could take text with tags for markup.
        warning->setTextFormat(Qt::PlainText);
        warning->setWordWrap(true);
        bodyLayout->addWidget(warning);
        bodyLayout->addSpacing(4);
    }
    auto *note = new QLabel(content.note, body);
    note->setObjectName(QStringLiteral("importPreviewNote"));
    note->setFont(AppTypography::font(AppTypography::Style::bodySmall));
    note->setProperty("role", QStringLiteral("secondaryText"));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    bodyLayout->addWidget(note);
    // The heading and the list appear together or not at all. The number of samples is not limited
    // here, only the length of each, through sampleMaxLines.
    if (!content.samples.isEmpty()) {
        bodyLayout->addSpacing(12);
        auto *heading = new QLabel(QStringLiteral("Примеры:"), body);
        heading->setObjectName(QStringLiteral("importPreviewSamplesHeading"));
        heading->setFont(AppTypography::font(AppTypography::Style::titleSmall));
        bodyLayout->addWidget(heading);
        bodyLayout->addSpacing(4);
        for (const QString &sample : content.samples) {
            auto *line = new ClampedTextLabel(importExampleItem(sample), sampleMaxLines, body);
            line->setObjectName(QStringLiteral("importPreviewSample"));
            line->setFont(AppTypography::font(AppTypography::Style::bodyMedium));
            bodyLayout->addWidget(line);
            // A wrapped sample must not read as the next one.
            bodyLayout->addSpacing(6);
        }
    }
    layout->addWidget(body);

    // The choice belongs to "Добавить", so it stands right above it, on a line of its own: the row of
    // buttons has no room for its text.
    QCheckBox *skipDuplicates = nullptr;
    // The pointer stays null when the choice is not offered, and the handler of "Добавить" relies
    // on that. Offering it without append would be pointless, hence both flags.
    if (content.allowAppend && content.offerSkipDuplicates) {
        skipDuplicates = new QCheckBox(QStringLiteral("Пропустить повторы"), this);
        skipDuplicates->setObjectName(QStringLiteral("importPreviewSkipDuplicates"));
        skipDuplicates->setChecked(true);
        layout->addSpacing(14);
        auto *choice = new QHBoxLayout;
        choice->setContentsMargins(0, 0, 8, 0);
        choice->addStretch();
        choice->addWidget(skipDuplicates);
        layout->addLayout(choice);
    }

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 20, 8, 0);
    buttons->setSpacing(8);
    buttons->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("importPreviewCancel"));
    cancel->setProperty("variant", QStringLiteral("text"));
    buttons->addWidget(cancel);
    if (content.allowAppend) {
        auto *append = new QPushButton(QStringLiteral("Добавить"), this);
        append->setObjectName(QStringLiteral("importPreviewAppend"));
        append->setProperty("variant", QStringLiteral("outlined"));
        buttons->addWidget(append);
        // The tick is read at the click, so the latest state counts. A missing box acts like an
        // unticked one and gives a plain append. The captured pointer stays valid because the box
        // is a child of this dialog, as is the button.
        connect(append, &QPushButton::clicked, this, [this, skipDuplicates] {
            const bool skip = skipDuplicates != nullptr && skipDuplicates->isChecked();
            m_closer.close(skip ? ImportAction::appendSkippingDuplicates : ImportAction::append);
        });
    }
    // Always present, whatever the flags say; the label comes from the content, but the answer is
    // replace in each case.
    auto *confirm = new QPushButton(content.confirmLabel, this);
    confirm->setObjectName(QStringLiteral("importPreviewConfirm"));
    buttons->addWidget(confirm);
    layout->addLayout(buttons);

    // The close button and "Отмена" both go through dismiss(), which carries no action, so the
    // caller can tell leaving from choosing.
    connect(title, &DialogTitleRow::closeRequested, this, [this] { m_closer.dismiss(); });
    connect(cancel, &QPushButton::clicked, this, [this] { m_closer.dismiss(); });
    connect(confirm, &QPushButton::clicked, this, [this] { m_closer.close(ImportAction::replace); });
}

QString ImportPreviewDialog::importExampleItem(const QString &text)
{
    return QStringLiteral("• ") + text;
}

// Conversion to local time can shift the hour and even the day: an export made at 23:00 UTC reads
// 02:00 of the next day at UTC+3.
QString ImportPreviewDialog::shownDate(const QString &exportedAt)
{
    const std::optional<QDateTime> parsed = parseIsoDateTime(exportedAt);
    return parsed ? parsed->toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")) : exportedAt;
}

// The match is exact and case-sensitive: "backup" is translated, while "Backup" would be shown
// unchanged.
QString ImportPreviewDialog::shownType(const QString &type)
{
    if (type == u"phrases")
        return QStringLiteral("Фразы");
    if (type == u"backup")
        return QStringLiteral("Резервная копия");
    if (type == u"csv")
        return QStringLiteral("CSV");
    return type;
}

// Translates a phrase file's summary into rows and choices. The phrase and tag counts are listed
// even when zero; the other rows appear only when the file supplies something to show, so no
// caption stands beside an empty value. The note and the confirm label come from the caller and
// are passed through.
ImportPreviewContent ImportPreviewDialog::phraseContent(const ImportPreview &preview, bool allowAppend,
                                                        const QString &note, const QString &confirmLabel)
{
    ImportPreviewContent content;
    content.title = QStringLiteral("Предпросмотр импорта");
    content.rows.append({QStringLiteral("Фраз"), QString::number(preview.phrasesCount)});
    content.rows.append({QStringLiteral("Тегов"), QString::number(preview.tagsCount)});
    if (preview.exportedAt.has_value()) {
        content.rows.append({QStringLiteral("Дата"), shownDate(*preview.exportedAt)});
    }
    if (preview.hasSettings) {
        content.rows.append({QStringLiteral("Настройки"), QStringLiteral("Есть")});
    }
    if (!preview.type.isEmpty()) {
        content.rows.append({QStringLiteral("Тип"), shownType(preview.type)});
    }
    if (preview.encoding.has_value()) {
        content.rows.append({QStringLiteral("Кодировка"), *preview.encoding});
    }
    // Repeats matter only to an append.
    const bool repeats = allowAppend && preview.duplicatesCount > 0;
    // With 5 repeats and append allowed, both this row and the skip choice appear; with append not
    // allowed, neither does, as replacing leaves nothing to repeat.
    if (repeats) {
        content.rows.append({QStringLiteral("Уже есть"), QString::number(preview.duplicatesCount)});
    }
    // This only warns. The choices offered stay the same, so the user can still go on with the
    // import.
    if (!preview.looksLikePhraseExport) {
        content.warning = QStringLiteral("Файл не похож на экспорт фраз");
    }
    content.note = note;
    content.samples = preview.sampleTexts;
    content.allowAppend = allowAppend;
    content.offerSkipDuplicates = repeats;
    content.confirmLabel = confirmLabel;
    return content;
}

// The strings and the preview are taken by value, so they live in the coroutine's frame and not
// with the caller. The host is a plain pointer and must be valid when the dialog is shown.
QCoro::Task<std::optional<ImportAction>> showImportPreviewDialog(QWidget *host, bool allowAppend, QString note,
                                                                 ImportPreview preview, QString confirmLabel)
{
    const ImportPreviewContent content =
        ImportPreviewDialog::phraseContent(preview, allowAppend, note, confirmLabel);
    // The factory captures the content by copy, so it can build the dialog without reaching into
    // this frame.
    QCoro::Task<std::optional<ImportAction>> dialog = showBlurDialog<ImportAction>(
        host, [content](const BlurDialogCloser<ImportAction> &closer) {
            return new ImportPreviewDialog(content, closer);
        });
    // Waits until the dialog is answered; an empty result is passed on as it is and means that
    // nothing was chosen.
    std::optional<ImportAction> action = co_await std::move(dialog);
    co_return action;
}

} // namespace quorvel::ui
