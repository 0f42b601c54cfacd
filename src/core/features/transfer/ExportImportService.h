#pragma once

#include "core/common/BackgroundWorker.h"
#include "core/common/Clock.h"
#include "core/features/transfer/ImportPreview.h"
#include "core/features/transfer/PreparedImport.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <memory>

namespace quorvel {

class PhraseRepository;
class RecordStore;
class Phrase;
class Tag;
struct CsvImportData;
struct ParsedPhraseFile;
struct PhraseFileContent;
struct SettingEntry;

using PreparedJsonImport = PreparedImport<ImportPreview, ParsedPhraseFile>;
using PreparedCsvImport = PreparedImport<ImportPreview, CsvImportData>;

// Moves phrases and their tags out of the program and back in: JSON exports and full backups
// (phrases, tags and eleven settings), and semicolon-separated tables. An import file is read and
// parsed once, by its preview, and the import commits what that preview parsed. Files are read and
// parsed, and exports encoded and written, on the background worker; every repository and settings
// write happens on the calling thread, one after another. Every failure reaches the awaiting caller.
class ExportImportService
{
public:
    ExportImportService(std::shared_ptr<PhraseRepository> phrases, std::shared_ptr<RecordStore> settings,
                        std::shared_ptr<const Clock> clock, BackgroundWorker worker = BackgroundWorker());

    // Writes "phrases" or, with `backup`, "backup" JSON to the path, replacing an existing file.
    QCoro::Task<void> exportJson(QString path, bool backup);
    // The preview counts, among other things, the file's phrases that the library already holds.
    QCoro::Task<PreparedJsonImport> previewJson(QString path);
    // Replace makes the file's phrases and tags the whole library (ids are checked before anything
    // is written); append adds them under new ids, linking tags by normalised name, and with
    // `skipDuplicates` leaves out the phrases whose trimmed text the library holds when the import
    // runs. Histories are cut to the history limit stored when the import starts. With `backup`,
    // the file's settings of the right type are written after the records.
    QCoro::Task<void> importJson(PreparedJsonImport prepared, bool backup, bool replace, bool skipDuplicates = false);

    QCoro::Task<void> exportCsv(QString path);
    QCoro::Task<PreparedCsvImport> previewCsv(QString path);
    // A file without phrase rows changes nothing, in either mode; `skipDuplicates` as for JSON.
    QCoro::Task<void> importCsv(PreparedCsvImport prepared, bool replace, bool skipDuplicates = false);

private:
    // "<microseconds now>-<counter>": unique within a run because the counter never repeats.
    [[nodiscard]] QString nextId();

    [[nodiscard]] QList<SettingEntry> settingsSnapshot() const;
    void applySettings(const QList<SettingEntry> &settings);
    void replaceWithJson(const PhraseFileContent &content, const QDateTime &now);
    void mergeJson(const PhraseFileContent &content, const QDateTime &now, bool skipDuplicates);
    void replaceWithCsv(const CsvImportData &data, const QDateTime &now);
    void mergeCsv(const CsvImportData &data, const QDateTime &now, bool skipDuplicates);

    std::shared_ptr<PhraseRepository> m_phrases;
    std::shared_ptr<RecordStore> m_settings;
    std::shared_ptr<const Clock> m_clock;
    BackgroundWorker m_worker;
    qint64 m_idCounter = 0;
};

} // namespace quorvel
