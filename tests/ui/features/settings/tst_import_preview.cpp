/*
 * Opens the phrase and image import previews over a plain window and checks what they show and
 * what each way of leaving them answers. A test starts one of the ask coroutines without awaiting
 * it; the coroutine runs until the dialog waits, so the test can look the dialog up at once, read
 * its labels or click a button, and then wait for the answer to arrive in an Outcome. Both
 * previews are found as the same dialog class, so the helpers can read either. The date, type and
 * clamping tests call static functions and open no window.
 */
#include "ui/dialogs/BlurDialog.h"
#include "ui/features/settings/transfer/ImageImportPreviewDialog.h"
#include "ui/features/settings/transfer/ImportPreviewDialog.h"
#include "ui/features/settings/transfer/ImportPreviewRow.h"
#include "ui/widgets/ClampedTextLabel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace quorvel;
using namespace quorvel::ui;

// The data tables keep their values in QVariant, so each of these types has to be declared to the
// meta-type system. The macro belongs outside any namespace and ahead of the first addColumn or
// QFETCH that uses the type.
Q_DECLARE_METATYPE(std::optional<quorvel::ImportAction>)
Q_DECLARE_METATYPE(quorvel::ImportPreview)
Q_DECLARE_METATYPE(quorvel::ImageImportPreview)
Q_DECLARE_METATYPE(quorvel::ImportAction)

namespace {

// Carries the answer from a coroutine to its test. An empty action alone is ambiguous: it is the
// value before any answer and also the value after a cancel. The resumed flag tells the two apart.
struct Outcome
{
    bool resumed = false;
    std::optional<ImportAction> action;
};

// Tests call this without awaiting it. It runs up to the co_await, leaving the dialog open, and
// goes on from there when the dialog is answered.
QCoro::Task<> askPhrases(QWidget *host, Outcome *outcome, bool allowAppend, QString note, ImportPreview preview,
                         QString confirmLabel)
{
    auto dialog = showImportPreviewDialog(host, allowAppend, std::move(note), std::move(preview),
                                          std::move(confirmLabel));
    // The action is stored before the flag is set, so a test that has seen resumed can rely on the
    // action.
    outcome->action = co_await std::move(dialog);
    outcome->resumed = true;
}

// The counterpart for images. It passes neither a note nor a button label nor an append switch,
// because the image preview has fixed ones.
QCoro::Task<> askImages(QWidget *host, Outcome *outcome, ImageImportPreview preview)
{
    auto dialog = showImageImportPreviewDialog(host, std::move(preview));
    outcome->action = co_await std::move(dialog);
    outcome->resumed = true;
}

struct Host
{
    QWidget widget;
    Host()
    {
        widget.resize(900, 700);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
    // Finds the preview in the first layer directly under the widget that is not already closing,
    // since a closing layer can stay among the children for a while. Null means that no layer is
    // open or that its content is something other than an import preview.
    [[nodiscard]] ImportPreviewDialog *dialog() const
    {
        for (BlurDialog *layer : widget.findChildren<BlurDialog *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!layer->isClosing()) {
                return qobject_cast<ImportPreviewDialog *>(layer->content());
            }
        }
        return nullptr;
    }
};

// "caption=value" for every row, in order.
QStringList rowsOf(const ImportPreviewDialog *dialog)
{
    QStringList rows;
    // findChildren follows the order of the child lists, which is normally the order of creation
    // and not the position on screen. The expected lists therefore depend on the dialog creating
    // its rows from top to bottom.
    for (const ImportPreviewRow *row : dialog->findChildren<ImportPreviewRow *>()) {
        rows.append(row->caption() + u'=' + row->value());
    }
    return rows;
}

// Visible button texts from left to right.
QStringList buttonsOf(const ImportPreviewDialog *dialog)
{
    QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    // The order of creation need not match the layout, so the buttons are sorted by their left
    // edge. These positions are relative to the parent, which means the comparison holds for
    // buttons that share one.
    std::sort(buttons.begin(), buttons.end(), [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
    QStringList texts;
    for (const QPushButton *button : buttons) {
        texts.append(button->text());
    }
    return texts;
}

// A backup with every usual field filled and no repeats set. Some tests change its type or its
// number of repeats to get a phrase file out of it.
ImportPreview backupPreview()
{
    ImportPreview preview;
    preview.phrasesCount = 12;
    preview.tagsCount = 3;
    preview.type = QStringLiteral("backup");
    preview.hasSettings = true;
    preview.sampleTexts = {QStringLiteral("Добрый день"), QStringLiteral("Спасибо")};
    preview.exportedAt = QStringLiteral("2024-05-01T10:20:30.000");
    return preview;
}

// The dialog shows the note it is handed, so these texts serve both as input and as the expected
// label.
const QString phraseNote = QStringLiteral("При замене текущие фразы будут удалены.");
const QString backupNote = QStringLiteral("Будут заменены фразы, теги и настройки.");

} // namespace

// Where a slot has a partner ending in _data, Qt Test runs the partner first and then the slot
// once for each row of the table.
class TestImportPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void phrasePreviewShowsRowsSamplesAndButtons_data()
    {
        QTest::addColumn<ImportPreview>("preview");
        QTest::addColumn<bool>("allowAppend");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("confirmLabel");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("samples");
        QTest::addColumn<QStringList>("buttons");

        // The full set of rows. The date 2024-05-01T10:20:30.000 is shown as 01.05.2024 10:20,
        // without seconds, and the settings row appears because the backup has settings. With
        // appending not allowed, only two buttons remain.
        QTest::newRow("backup") << backupPreview() << false << backupNote << QStringLiteral("Восстановить")
                                << QStringList{QStringLiteral("Фраз=12"), QStringLiteral("Тегов=3"),
                                               QStringLiteral("Дата=01.05.2024 10:20"),
                                               QStringLiteral("Настройки=Есть"), QStringLiteral("Тип=Резервная копия")}
                                << QStringList{QStringLiteral("• Добрый день"), QStringLiteral("• Спасибо")}
                                << QStringList{QStringLiteral("Отмена"), QStringLiteral("Восстановить")};

        // No date and no settings, so both rows are absent. The sample keeps its outer spaces: a
        // bullet with one space, followed by the two of the text, makes three before the first
        // letter.
        ImportPreview csv;
        csv.phrasesCount = 2;
        csv.tagsCount = 1;
        csv.type = QStringLiteral("csv");
        csv.sampleTexts = {QStringLiteral("  с пробелами  ")};
        QTest::newRow("csv") << csv << true << phraseNote << QStringLiteral("Заменить")
                             << QStringList{QStringLiteral("Фраз=2"), QStringLiteral("Тегов=1"),
                                            QStringLiteral("Тип=CSV")}
                             << QStringList{QStringLiteral("•   с пробелами  ")}
                             << QStringList{QStringLiteral("Отмена"), QStringLiteral("Добавить"),
                                            QStringLiteral("Заменить")};

        // A date that cannot be read is shown as it stands in the file. A tag count of zero still
        // has its row, unlike a missing date.
        ImportPreview json;
        json.phrasesCount = 1;
        json.type = QStringLiteral("phrases");
        json.exportedAt = QStringLiteral("вчера");
        json.sampleTexts = {QStringLiteral("a")};
        QTest::newRow("json") << json << true << phraseNote << QStringLiteral("Заменить")
                              << QStringList{QStringLiteral("Фраз=1"), QStringLiteral("Тегов=0"),
                                             QStringLiteral("Дата=вчера"), QStringLiteral("Тип=Фразы")}
                              << QStringList{QStringLiteral("• a")}
                              << QStringList{QStringLiteral("Отмена"), QStringLiteral("Добавить"),
                                             QStringLiteral("Заменить")};

        // A file whose "type" is empty shows no type row; one with no phrases, no samples heading.
        ImportPreview empty;
        QTest::newRow("empty, no type") << empty << true << phraseNote << QStringLiteral("Заменить")
                                        << QStringList{QStringLiteral("Фраз=0"), QStringLiteral("Тегов=0")}
                                        << QStringList{}
                                        << QStringList{QStringLiteral("Отмена"), QStringLiteral("Добавить"),
                                                       QStringLiteral("Заменить")};
    }
    void phrasePreviewShowsRowsSamplesAndButtons()
    {
        QFETCH(ImportPreview, preview);
        QFETCH(bool, allowAppend);
        QFETCH(QString, note);
        QFETCH(QString, confirmLabel);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, samples);
        QFETCH(QStringList, buttons);

        Host host;
        Outcome outcome;
        askPhrases(&host.widget, &outcome, allowAppend, note, preview, confirmLabel);
        ImportPreviewDialog *dialog = host.dialog();
        QVERIFY(dialog != nullptr);
        // The dialog exists as soon as askPhrases returns, but it may become visible only after
        // the event loop has run.
        QTRY_VERIFY(dialog->isVisible());

        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("dialogTitle"))->text(),
                 QStringLiteral("Предпросмотр импорта"));
        QCOMPARE(rowsOf(dialog), rows);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("importPreviewNote"))->text(), note);
        // The heading must be there exactly when there are samples; a heading over nothing fails
        // just as a missing one does.
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("importPreviewSamplesHeading")) != nullptr,
                 !samples.isEmpty());
        QStringList shownSamples;
        // Collects every clamped label in the dialog, so the samples have to be the only ones of
        // that class. text() gives the whole text, not the lines left after clamping.
        for (const ClampedTextLabel *sample : dialog->findChildren<ClampedTextLabel *>()) {
            shownSamples.append(sample->text());
        }
        QCOMPARE(shownSamples, samples);
        QCOMPARE(buttonsOf(dialog), buttons);
        QCOMPARE(dialog->findChild<QWidget *>(QStringLiteral("importPreviewBody"))->width(),
                 ImportPreviewDialog::contentWidth);
        // Showing the preview must not answer it: the coroutine is still waiting at this point.
        QVERIFY(!outcome.resumed);
    }

    void everyWayOutYieldsItsAction_data()
    {
        QTest::addColumn<bool>("images");
        QTest::addColumn<QString>("button");
        QTest::addColumn<std::optional<ImportAction>>("expected");
        // Five ways out for each of the two previews, ten rows in all. The prefix keeps their
        // names apart, as in "images: cancel" and "phrases: cancel".
        for (const bool images : {false, true}) {
            const char *kind = images ? "images: " : "phrases: ";
            // Plain append is the right answer here because neither preview reports repeats. With
            // repeats, the ticked box would turn it into appendSkippingDuplicates.
            QTest::addRow("%sappend", kind) << images << QStringLiteral("importPreviewAppend")
                                            << std::optional<ImportAction>(ImportAction::append);
            QTest::addRow("%sreplace", kind) << images << QStringLiteral("importPreviewConfirm")
                                             << std::optional<ImportAction>(ImportAction::replace);
            // Cancel, close and Escape all yield no action, so a caller cannot tell them apart and
            // need not.
            QTest::addRow("%scancel", kind) << images << QStringLiteral("importPreviewCancel")
                                            << std::optional<ImportAction>();
            QTest::addRow("%sclose", kind) << images << QStringLiteral("importPreviewClose")
                                           << std::optional<ImportAction>();
            // An empty button name tells the test to press Escape instead of clicking.
            QTest::addRow("%sEscape", kind) << images << QString() << std::optional<ImportAction>();
        }
    }
    void everyWayOutYieldsItsAction()
    {
        QFETCH(bool, images);
        QFETCH(QString, button);
        QFETCH(std::optional<ImportAction>, expected);

        Host host;
        Outcome outcome;
        if (images) {
            // 3 images, 1 filter and no date; the number of repeats is left at its default.
            askImages(&host.widget, &outcome, ImageImportPreview{3, 1, std::nullopt});
        } else {
            askPhrases(&host.widget, &outcome, true, phraseNote, backupPreview(), QStringLiteral("Заменить"));
        }
        ImportPreviewDialog *dialog = host.dialog();
        QVERIFY(dialog != nullptr);
        // Simulated clicks need a widget that is on screen and laid out, so the test waits before
        // it sends any input.
        QTRY_VERIFY(dialog->isVisible());
        if (button.isEmpty()) {
            // The key is sent to the layer around the preview, not to the preview itself.
            auto *layer = host.widget.findChild<BlurDialog *>();
            QVERIFY(layer != nullptr);
            QTest::keyClick(layer, Qt::Key_Escape);
        } else {
            auto *target = dialog->findChild<QAbstractButton *>(button);
            QVERIFY(target != nullptr);
            QTest::mouseClick(target, Qt::LeftButton);
        }
        // The answer does not have to arrive within the click or key press, so it is awaited. Only
        // after that does an empty action mean that the user left without choosing.
        QTRY_VERIFY(outcome.resumed);
        QCOMPARE(outcome.action, expected);
    }

    void imagePreviewShowsCountsDateAndFixedNote_data()
    {
        QTest::addColumn<ImageImportPreview>("preview");
        QTest::addColumn<QStringList>("rows");
        // The values are the number of images, the number of filters and the export date.
        // 2024-01-02T03:04:05.000 is expected as 02.01.2024 03:04.
        QTest::newRow("with date") << ImageImportPreview{7, 2, QStringLiteral("2024-01-02T03:04:05.000")}
                                   << QStringList{QStringLiteral("Изображений=7"), QStringLiteral("Фильтров=2"),
                                                  QStringLiteral("Дата=02.01.2024 03:04")};
        // Counts of zero keep their rows, while an absent date removes its row altogether.
        QTest::newRow("without date") << ImageImportPreview{0, 0, std::nullopt}
                                      << QStringList{QStringLiteral("Изображений=0"), QStringLiteral("Фильтров=0")};
        // The fourth value is the number of images already there. Two of them add the row "Уже
        // есть=2"; in the rows above it is left out, and no such row is expected.
        QTest::newRow("with repeats") << ImageImportPreview{5, 0, std::nullopt, 2, {}}
                                      << QStringList{QStringLiteral("Изображений=5"), QStringLiteral("Фильтров=0"),
                                                     QStringLiteral("Уже есть=2")};
    }
    void imagePreviewShowsCountsDateAndFixedNote()
    {
        QFETCH(ImageImportPreview, preview);
        QFETCH(QStringList, rows);

        Host host;
        Outcome outcome;
        askImages(&host.widget, &outcome, preview);
        ImportPreviewDialog *dialog = host.dialog();
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("dialogTitle"))->text(),
                 QStringLiteral("Предпросмотр импорта изображений"));
        QCOMPARE(rowsOf(dialog), rows);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("importPreviewNote"))->text(),
                 QStringLiteral("При замене текущие изображения будут удалены. При добавлении дубли будут "
                                "переименованы."));
        // Images have no sample texts, so the heading for them must not be created at all.
        QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("importPreviewSamplesHeading")) == nullptr);
        QCOMPARE(buttonsOf(dialog), (QStringList{QStringLiteral("Отмена"), QStringLiteral("Добавить"),
                                                 QStringLiteral("Заменить")}));
        const auto *skip = dialog->findChild<QCheckBox *>(QStringLiteral("importPreviewSkipDuplicates"));
        // Ties the box to the repeats in both directions. With 2 repeats it must exist and be
        // ticked; with none, both sides of the comparison are false because there is no box.
        QCOMPARE(skip != nullptr && skip->isChecked(), preview.duplicatesCount > 0);
    }

    void sampleOfSeveralLinesShowsTwoAndAnEllipsis()
    {
        ImportPreview preview;
        preview.phrasesCount = 1;
        preview.type = QStringLiteral("phrases");
        // Two ways of being too long: four short lines set by line breaks, and one word of 300
        // letters that offers no place to wrap.
        preview.sampleTexts = {QStringLiteral("первая\nвторая\nтретья\nчетвёртая"), QString(300, u'ж')};
        Host host;
        Outcome outcome;
        askPhrases(&host.widget, &outcome, true, phraseNote, preview, QStringLiteral("Заменить"));
        ImportPreviewDialog *dialog = host.dialog();
        QVERIFY(dialog != nullptr);
        const QList<ClampedTextLabel *> samples = dialog->findChildren<ClampedTextLabel *>();
        QCOMPARE(samples.size(), 2);
        // The lines depend on the width of the label, which is known only once the layout has run.
        QTRY_VERIFY(samples.at(0)->width() > 0 && samples.at(0)->isVisible());
        // The second line would fit as it is, but two more follow it, so it ends in an ellipsis to
        // show that text was left out.
        QCOMPARE(samples.at(0)->displayedLines(),
                 (QStringList{QStringLiteral("• первая"), QStringLiteral("вторая…")}));
        // One long word wraps anywhere and is cut on its second line; the label is two lines high.
        const QStringList wrapped = samples.at(1)->displayedLines();
        QCOMPARE(wrapped.size(), 2);
        QVERIFY(wrapped.at(1).endsWith(QChar(0x2026)));
        // Both samples fill two lines, so they must be equally high whether the lines come from
        // line breaks or from wrapping.
        QCOMPARE(samples.at(1)->height(), samples.at(0)->height());
        QVERIFY(samples.at(1)->width() <= ImportPreviewDialog::contentWidth);
    }

    void exportDatesShowInLocalTime_data()
    {
        QTest::addColumn<QString>("exportedAt");
        QTest::addColumn<QString>("shown");
        // A time without a zone is taken as local and keeps its hour and minute. Six digits after
        // the seconds must not stop the date from being read.
        QTest::newRow("export, microseconds")
            << QStringLiteral("2026-12-16T18:14:28.657833") << QStringLiteral("16.12.2026 18:14");
        // Without a time of day the date counts from midnight, so 00:00 is shown.
        QTest::newRow("date only") << QStringLiteral("2024-01-02") << QStringLiteral("02.01.2024 00:00");
        // The expected text is worked out with the zone of the machine, so the row passes
        // anywhere. Late evening makes the day matter as well: three hours east of UTC, 22:30 on 1
        // July is shown as 02.07.2024 01:30.
        QTest::newRow("UTC") << QStringLiteral("2024-07-01T22:30:00Z")
                             << QDateTime(QDate(2024, 7, 1), QTime(22, 30), Qt::UTC)
                                    .toLocalTime()
                                    .toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        QTest::newRow("no date") << QStringLiteral("вчера") << QStringLiteral("вчера");
    }
    void exportDatesShowInLocalTime()
    {
        QFETCH(QString, exportedAt);
        QFETCH(QString, shown);
        QCOMPARE(ImportPreviewDialog::shownDate(exportedAt), shown);
    }

    void fileTypesShowInWords_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("shown");
        QTest::newRow("phrases") << QStringLiteral("phrases") << QStringLiteral("Фразы");
        QTest::newRow("backup") << QStringLiteral("backup") << QStringLiteral("Резервная копия");
        QTest::newRow("csv") << QStringLiteral("csv") << QStringLiteral("CSV");
        // A type without a wording of its own is passed through unchanged, so the user still sees
        // what the file says.
        QTest::newRow("anything else") << QStringLiteral("notes") << QStringLiteral("notes");
    }
    void fileTypesShowInWords()
    {
        QFETCH(QString, type);
        QFETCH(QString, shown);
        QCOMPARE(ImportPreviewDialog::shownType(type), shown);
    }

    // What a file from elsewhere brings: its encoding, the phrases the library already holds (only
    // where appending is offered) and a warning when it reads as no phrase table.
    void phrasePreviewSaysWhatTheFileBrings_data()
    {
        QTest::addColumn<ImportPreview>("preview");
        QTest::addColumn<bool>("allowAppend");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("skipOffered");

        // A known encoding adds a row after the type. The other previews in this table leave it
        // unset and get no such row.
        ImportPreview cp1251;
        cp1251.phrasesCount = 2;
        cp1251.type = QStringLiteral("csv");
        cp1251.encoding = QStringLiteral("Windows-1251");
        QTest::newRow("Windows-1251 CSV")
            << cp1251 << true
            << QStringList{QStringLiteral("Фраз=2"), QStringLiteral("Тегов=0"), QStringLiteral("Тип=CSV"),
                           QStringLiteral("Кодировка=Windows-1251")}
            << QString() << false;

        // 4 of the 5 phrases are already in the library. As appending is offered, this adds both
        // the row with their number and the box for skipping them.
        ImportPreview repeats;
        repeats.phrasesCount = 5;
        repeats.type = QStringLiteral("phrases");
        repeats.duplicatesCount = 4;
        QTest::newRow("own export appended") << repeats << true
                                             << QStringList{QStringLiteral("Фраз=5"), QStringLiteral("Тегов=0"),
                                                            QStringLiteral("Тип=Фразы"), QStringLiteral("Уже есть=4")}
                                             << QString() << true;
        // A copy that still has its 4 repeats. Neither the row nor the box may appear, which shows
        // that the append switch decides this and not the count alone: repeats do not matter when
        // everything is replaced.
        ImportPreview backup = repeats;
        backup.type = QStringLiteral("backup");
        QTest::newRow("backup: no append, no repeats")
            << backup << false
            << QStringList{QStringLiteral("Фраз=5"), QStringLiteral("Тегов=0"), QStringLiteral("Тип=Резервная копия")}
            << QString() << false;

        // The warning is a label of its own and adds no row. It does not take the offer away
        // either: the preview opens with its usual counts.
        ImportPreview readme;
        readme.phrasesCount = 192;
        readme.type = QStringLiteral("csv");
        readme.looksLikePhraseExport = false;
        QTest::newRow("README as CSV") << readme << true
                                       << QStringList{QStringLiteral("Фраз=192"), QStringLiteral("Тегов=0"),
                                                      QStringLiteral("Тип=CSV")}
                                       << QStringLiteral("Файл не похож на экспорт фраз") << false;
    }
    void phrasePreviewSaysWhatTheFileBrings()
    {
        QFETCH(ImportPreview, preview);
        QFETCH(bool, allowAppend);
        QFETCH(QStringList, rows);
        QFETCH(QString, warning);
        QFETCH(bool, skipOffered);

        Host host;
        Outcome outcome;
        askPhrases(&host.widget, &outcome, allowAppend, phraseNote, preview, QStringLiteral("Заменить"));
        // No wait for visibility here, since the test only reads texts and the presence of
        // widgets, and these exist from the start.
        ImportPreviewDialog *dialog = host.dialog();
        QVERIFY(dialog != nullptr);
        QCOMPARE(rowsOf(dialog), rows);
        const auto *shownWarning = dialog->findChild<QLabel *>(QStringLiteral("importPreviewWarning"));
        // A missing label counts as an empty text, so rows that expect no warning can use the same
        // comparison.
        QCOMPARE(shownWarning != nullptr ? shownWarning->text() : QString(), warning);
        const auto *skip = dialog->findChild<QCheckBox *>(QStringLiteral("importPreviewSkipDuplicates"));
        QCOMPARE(skip != nullptr, skipOffered);
        if (skip != nullptr) {
            QCOMPARE(skip->text(), QStringLiteral("Пропустить повторы"));
            // Ticked from the start, so a user who just presses append does not get the same
            // phrases twice.
            QVERIFY(skip->isChecked());
        }
    }

    void appendAnswersWhetherRepeatsAreSkipped_data()
    {
        QTest::addColumn<qint64>("duplicates");
        QTest::addColumn<bool>("untick");
        QTest::addColumn<ImportAction>("expected");
        // The box decides between two answers of the same button: ticked gives
        // appendSkippingDuplicates, cleared gives append. With no repeats there is no box, and the
        // answer is append.
        QTest::newRow("repeats, skipped by default") << qint64(3) << false << ImportAction::appendSkippingDuplicates;
        QTest::newRow("repeats, box cleared") << qint64(3) << true << ImportAction::append;
        QTest::newRow("no repeats") << qint64(0) << false << ImportAction::append;
    }
    void appendAnswersWhetherRepeatsAreSkipped()
    {
        QFETCH(qint64, duplicates);
        QFETCH(bool, untick);
        QFETCH(ImportAction, expected);

        ImportPreview preview = backupPreview();
        // Turns the backup into an ordinary phrase file, for which appending makes sense.
        preview.type = QStringLiteral("phrases");
        preview.duplicatesCount = duplicates;
        Host host;
        Outcome outcome;
        askPhrases(&host.widget, &outcome, true, phraseNote, preview, QStringLiteral("Заменить"));
        ImportPreviewDialog *dialog = host.dialog();
        QVERIFY(dialog != nullptr);
        QTRY_VERIFY(dialog->isVisible());
        if (untick) {
            auto *skip = dialog->findChild<QCheckBox *>(QStringLiteral("importPreviewSkipDuplicates"));
            QVERIFY(skip != nullptr);
            // The click goes near the left edge, onto the box itself. A check box reacts only over
            // its mark and text, and the default point, the centre, could lie beyond the text if
            // the widget is stretched.
            QTest::mouseClick(skip, Qt::LeftButton, {}, QPoint(8, skip->height() / 2));
            // Confirms that the click landed; otherwise a miss would look like a wrong answer
            // further down.
            QVERIFY(!skip->isChecked());
        }
        QTest::mouseClick(dialog->findChild<QAbstractButton *>(QStringLiteral("importPreviewAppend")), Qt::LeftButton);
        QTRY_VERIFY(outcome.resumed);
        QCOMPARE(outcome.action, std::optional(expected));
    }

    void cutSamplesEndAtAWordWhenOneIsNear()
    {
        const QString text = QStringLiteral("• Добрый день, коллеги! Напоминаю, что завтра в десять утра "
                                            "состоится общее собрание в большом зале на третьем этаже");
        // The default font differs between machines, so the loop checks rules that hold for any
        // break and no exact lines.
        const QFont font;
        // Every width, so that some leave the second line too full for the ellipsis behind its word.
        for (int width = 150; width <= 400; ++width) {
            const QStringList lines = ClampedTextLabel::clampLines(text, font, width, 2);
            QCOMPARE(lines.size(), 2);
            QVERIFY(lines.last().endsWith(QChar(0x2026)));
            // The width is measured with the ellipsis in place: room for it has to come out of the
            // second line.
            QVERIFY(QFontMetricsF(font).horizontalAdvance(lines.last()) <= width);
            // The lines are the start of the text, and it goes on after them with no letter: the cut
            // falls between words.
            const QString kept = lines.first() + lines.last().chopped(1);
            // chopped(1) takes the ellipsis off. Joined, the two lines must be an unbroken start
            // of the text, so the space at the wrap has to remain in one of them.
            QVERIFY2(text.startsWith(kept), qPrintable(kept));
            // Looks at the first character left out. A cut after "коллеги" is fine, as "!"
            // follows; a cut inside that word would leave a letter here and fail. The index is
            // valid because the ellipsis means that some text remains.
            QVERIFY2(!text.at(kept.size()).isLetterOrNumber(),
                     qPrintable(QString::number(width) + u' ' + lines.join(u'|')));
        }
        // One long word has no end near the cut and is cut where the room ends.
        const QStringList word = ClampedTextLabel::clampLines(QString(300, u'ж'), font, 200, 2);
        // More than one letter has to stay in front of the ellipsis. Going back to the end of the
        // previous word would leave nothing, because this text has none.
        QVERIFY(word.last().size() > 2);
    }

    void shortSampleKeepsItsLinesWithoutEllipsis()
    {
        const QFont font = QFont();
        // Exactly two lines are within the limit and nothing follows them, so no ellipsis is
        // added. The line break separates the lines and is part of neither.
        QCOMPARE(ClampedTextLabel::clampLines(QStringLiteral("• раз\nдва"), font, 400, 2),
                 (QStringList{QStringLiteral("• раз"), QStringLiteral("два")}));
        // The limit is a maximum: a text of one line gives one line and is not filled up to two.
        QCOMPARE(ClampedTextLabel::clampLines(QStringLiteral("• раз"), font, 400, 2),
                 (QStringList{QStringLiteral("• раз")}));
    }
};

QTEST_MAIN(TestImportPreview)
#include "tst_import_preview.moc"
