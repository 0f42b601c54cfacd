/*
 * Moves the phrase library to and from JSON and CSV files. Reading, parsing and writing files run
 * as jobs on the background worker, while the repository and the settings store are accessed
 * outside those jobs. An import has two steps: the preview parses the file and returns the parsed
 * content with its summary, and the import call then works from that content without opening the
 * file again. Replacing builds complete lists and hands them over in one call; merging matches
 * tags by name, creates those it lacks and adds phrases under new ids.
 */
#include "core/features/transfer/ExportImportService.h"

#include "core/features/phrases/domain/PhraseRepository.h"
#include "core/features/transfer/common/DefaultTagColor.h"
#include "core/features/transfer/common/ImportedDates.h"
#include "core/features/transfer/common/IsoDateTime.h"
#include "core/features/transfer/common/LabelNameLookup.h"
#include "core/features/transfer/common/TransferFiles.h"
#include "core/features/transfer/csv/PhraseCsvReader.h"
#include "core/features/transfer/csv/PhraseCsvWriter.h"
#include "core/features/transfer/json/BackupSettings.h"
#include "core/features/transfer/json/PhraseJsonReader.h"
#include "core/features/transfer/json/PhraseJsonWriter.h"
#include "core/settings/SettingsReader.h"
#include "core/storage/RecordStore.h"

#include <QHash>

namespace quorvel {

namespace {

// Converts a stored value for the backup file. An absent value, or a type the file format has no
// alternative for, becomes monostate instead of stopping the export.
SettingValue toSettingValue(const std::optional<RecordValue> &stored)
{
    if (!stored)
        return std::monostate();
    switch (stored->type()) {
    case RecordValue::Type::string: return stored->toString();
    case RecordValue::Type::integer: return stored->toInt();
    case RecordValue::Type::floating: return stored->toDouble();
    case RecordValue::Type::boolean: return stored->toBool();
    case RecordValue::Type::integerList: return stored->toIntList();
    case RecordValue::Type::list: {
        QList<qint64> integers;
        for (const RecordValue &element : stored->toList()) {
            // A general list passes only as a list of integers: [1, 2] is kept, while [1, "a"]
            // makes the whole setting monostate rather than a shortened list. An empty list stays
            // an empty integer list.
            if (element.type() != RecordValue::Type::integer)
                return std::monostate();
            integers.append(element.toInt());
        }
        return integers;
    }
    default: return std::monostate();
    }
}

// The way back from toSettingValue. The alternative is picked by its exact type at compile time,
// and monostate ends in the last branch as a default RecordValue.
RecordValue toRecordValue(const SettingValue &value)
{
    return std::visit(
        [](const auto &held) -> RecordValue {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, QString>)
                return RecordValue::fromString(held);
            else if constexpr (std::is_same_v<Held, qint64>)
                return RecordValue::fromInt(held);
            else if constexpr (std::is_same_v<Held, double>)
                return RecordValue::fromDouble(held);
            else if constexpr (std::is_same_v<Held, bool>)
                return RecordValue::fromBool(held);
            else if constexpr (std::is_same_v<Held, QList<qint64>>)
                return RecordValue::fromIntList(held);
            else
                return RecordValue();
        },
        value);
}

// What a repeat is compared by: the text without its surrounding spaces. Views into the phrases'
// own texts, so nothing is copied; valid while `phrases` lives.
QSet<QStringView> trimmedTexts(const QList<Phrase> &phrases)
{
    QSet<QStringView> texts;
    texts.reserve(phrases.size());
    for (const Phrase &phrase : phrases)
        texts.insert(QStringView(phrase.text()).trimmed());
    return texts;
}

// A phrase of a CSV row; its tag ids are filled in by the caller.
Phrase csvPhrase(const QString &id, const CsvImportRow &row, const QStringList &tagIds, const QDateTime &now)
{
    const ImportedDates dates = resolveImportedDates(row.createdAt, row.updatedAt, now);
    // Only the usage totals come from the row. The history starts empty, so the usage chart has no
    // points for such a phrase even when its counters are above zero.
    return Phrase(id, row.text, row.usageCount, row.totalUsageCount, {}, tagIds, dates.createdAt, dates.updatedAt);
}

} // namespace

ExportImportService::ExportImportService(std::shared_ptr<PhraseRepository> phrases,
                                         std::shared_ptr<RecordStore> settings, std::shared_ptr<const Clock> clock,
                                         BackgroundWorker worker)
    : m_phrases(std::move(phrases)), m_settings(std::move(settings)), m_clock(std::move(clock)), m_worker(worker)
{
}

// The counter keeps ids apart when several are made within one microsecond, as happens in the
// import loops: the same time part is followed by -1, then -2. The time part separates ids made by
// different instances, whose counters may repeat.
QString ExportImportService::nextId()
{
    ++m_idCounter;
    return QString::number(m_clock->nowMicroseconds()) + u'-' + QString::number(m_idCounter);
}

// JSON ------------------------------------------------------------------------------------------

QCoro::Task<void> ExportImportService::exportJson(QString path, bool backup)
{
    // The document is filled before the job starts, so the worker needs nothing from this service,
    // and library changes made during the write do not reach the file.
    PhraseDocument document;
    document.type = backup ? QStringLiteral("backup") : QStringLiteral("phrases");
    document.exportedAt = formatIsoMicroseconds(m_clock->nowMicroseconds());
    document.tags = m_phrases->getTags();
    document.phrases = m_phrases->getAll();
    if (backup)
        document.settings = settingsSnapshot();
    auto job = [path, document = std::move(document)] { writeWholeFile(path, PhraseJsonWriter::write(document)); };
    co_await m_worker.run(std::move(job));
}

QCoro::Task<PreparedJsonImport> ExportImportService::previewJson(QString path)
{
    // The list is shared, not copied, and only read; the worker builds the set of texts from it.
    auto job = [path, library = m_phrases->getAll()] {
        // Held by a shared pointer so that the result can carry the parsed file on to importJson.
        auto parsed = std::make_shared<const ParsedPhraseFile>(PhraseJsonReader::parse(readWholeFile(path)));
        // The set holds views into `library`, which the job itself owns, so the texts outlive this
        // call.
        ImportPreview preview = PhraseJsonReader::preview(*parsed, trimmedTexts(library));
        return PreparedJsonImport{std::move(preview), std::move(parsed)};
    };
    co_return co_await m_worker.run(std::move(job));
}

QCoro::Task<void> ExportImportService::importJson(PreparedJsonImport prepared, bool backup, bool replace,
                                                  bool skipDuplicates)
{
    // Read now rather than at the preview: the user may change the limit while the preview is shown.
    const qint64 historyLimit = SettingsReader(*m_settings).historyLimit();
    // The job holds its own reference to the parsed document, which is why `prepared` can let go
    // of its one before the job runs.
    auto job = [parsed = prepared.parsed(), historyLimit] { return PhraseJsonReader::read(*parsed, historyLimit); };
    // The decoded records are all the writes need: the document goes with the job, not at the end.
    prepared.content.reset();
    // Decoding ends before the first write, so neither the library nor the settings are touched
    // until the whole content is at hand.
    const PhraseFileContent content = co_await m_worker.run(std::move(job));
    // One moment serves the whole import, so that records made together do not differ by the time
    // the loops take.
    const QDateTime now = m_clock->nowLocal();
    if (replace)
        replaceWithJson(content, now);
    else
        mergeJson(content, now, skipDuplicates);
    // Settings come after the phrases, and only if the caller asked for a backup restore and the
    // file has a settings part.
    if (backup && content.settings)
        applySettings(*content.settings);
}

QList<SettingEntry> ExportImportService::settingsSnapshot() const
{
    QList<SettingEntry> snapshot;
    // A setting that was never stored is listed too, with monostate as its value, so the snapshot
    // has an entry for each backup key.
    for (const BackupSetting &setting : backupSettingsInFileOrder())
        snapshot.append(SettingEntry{setting.key, toSettingValue(m_settings->get(setting.key))});
    return snapshot;
}

void ExportImportService::applySettings(const QList<SettingEntry> &settings)
{
    // Collected first so that the store gets the settings in one call; an empty list causes no
    // write.
    RecordStore::Batch batch;
    for (const SettingEntry &entry : settings)
        batch.append({entry.key, toRecordValue(entry.value)});
    if (!batch.isEmpty())
        m_settings->putAll(batch);
}

void ExportImportService::replaceWithJson(const PhraseFileContent &content, const QDateTime &now)
{
    QList<Tag> tags;
    tags.reserve(content.tags.size());
    for (const ImportedTag &imported : content.tags) {
        const ImportedDates dates = resolveImportedDates(imported.createdAt, imported.updatedAt, now);
        // Ids from the file are kept, because the phrases below take over their `tagIds` unchanged
        // and would lose their tags under new ids. Only a tag with an empty id gets a fresh one.
        tags.append(Tag(imported.id.isEmpty() ? nextId() : imported.id, imported.name, imported.colorValue,
                        dates.createdAt, dates.updatedAt));
    }
    QList<Phrase> phrases;
    phrases.reserve(content.phrases.size());
    for (const ImportedPhrase &imported : content.phrases) {
        const ImportedDates dates = resolveImportedDates(imported.createdAt, imported.updatedAt, now);
        phrases.append(Phrase(imported.id ? *imported.id : nextId(), imported.text, imported.usageCount,
                              imported.totalUsageCount, imported.usageHistory, imported.tagIds, dates.createdAt,
                              dates.updatedAt));
    }
    // Both lists are complete before the old library is given up, in a single call.
    m_phrases->replaceAll(phrases, tags);
}

void ExportImportService::mergeJson(const PhraseFileContent &content, const QDateTime &now, bool skipDuplicates)
{
    // When duplicates are allowed the list stays empty, so the set below is empty too and the loop
    // skips nothing. The list needs a name of its own: the set only views its texts, and a
    // temporary would leave them dangling.
    const QList<Phrase> library = skipDuplicates ? m_phrases->getAll() : QList<Phrase>();
    const QSet<QStringView> existingTexts = trimmedTexts(library);
    LabelNameLookup lookup;
    for (const Tag &tag : m_phrases->getTags())
        lookup.add(tag.id(), tag.name());

    // Maps tag ids of the file to ids in the library. If the file's "a" has the name of library
    // tag "t7", the entry is a -> t7, and phrases tagged "a" are stored with "t7".
    QHash<QString, QString> finalIds;
    for (const ImportedTag &imported : content.tags) {
        if (const auto existing = lookup.find(imported.name)) {
            finalIds.insert(imported.id, *existing);
            continue;
        }
        // The tag store drops blank names; linking phrases to such a tag would leave dangling ids.
        if (imported.name.trimmed().isEmpty())
            continue;
        const Tag created(nextId(), imported.name, imported.colorValue, now, now);
        m_phrases->putTag(created);
        // Registered at once, so that a later tag of the file with the same name reuses it, and so
        // that containsId accepts it for the phrases below.
        lookup.add(created.id(), created.name());
        finalIds.insert(imported.id, created.id());
    }

    QList<Phrase> phrases;
    phrases.reserve(content.phrases.size());
    for (const ImportedPhrase &imported : content.phrases) {
        // The set holds library texts only, so phrases of the file are not compared with one
        // another.
        if (existingTexts.contains(QStringView(imported.text).trimmed()))
            continue;
        QStringList tagIds;
        for (const QString &id : imported.tagIds) {
            // An id without a mapping stands for itself, which keeps a link to a tag the library
            // already has. Ids the lookup does not know are dropped, so no phrase points to a
            // missing tag.
            const QString mapped = finalIds.value(id, id);
            if (lookup.containsId(mapped))
                tagIds.append(mapped);
        }
        const ImportedDates dates = resolveImportedDates(imported.createdAt, imported.updatedAt, now);
        // A merged phrase gets a new id even if the file gives one, so it cannot take the place of
        // a library phrase with the same id.
        phrases.append(Phrase(nextId(), imported.text, imported.usageCount, imported.totalUsageCount,
                              imported.usageHistory, tagIds, dates.createdAt, dates.updatedAt));
    }
    m_phrases->putPhrases(phrases);
}

// CSV -------------------------------------------------------------------------------------------

QCoro::Task<void> ExportImportService::exportCsv(QString path)
{
    // The job owns its lists of phrases and tags, so it does not read the repository from the
    // worker.
    auto job = [path, phrases = m_phrases->getAll(), tags = m_phrases->getTags()] {
        writeWholeFile(path, PhraseCsvWriter::write(phrases, tags));
    };
    co_await m_worker.run(std::move(job));
}

QCoro::Task<PreparedCsvImport> ExportImportService::previewCsv(QString path)
{
    auto job = [path, library = m_phrases->getAll()] {
        auto data = std::make_shared<const CsvImportData>(PhraseCsvReader::read(readWholeFile(path)));
        ImportPreview preview = PhraseCsvReader::preview(*data, trimmedTexts(library));
        return PreparedCsvImport{std::move(preview), std::move(data)};
    };
    co_return co_await m_worker.run(std::move(job));
}

QCoro::Task<void> ExportImportService::importCsv(PreparedCsvImport prepared, bool replace, bool skipDuplicates)
{
    // `data` refers into the shared content, so this pointer has to live as long as the reference
    // is used.
    const std::shared_ptr<const CsvImportData> parsed = prepared.parsed();
    const CsvImportData &data = *parsed;
    // A file without rows changes nothing; without this test, replacing would empty the library.
    if (data.rows.isEmpty())
        co_return;
    const QDateTime now = m_clock->nowLocal();
    if (replace)
        replaceWithCsv(data, now);
    else
        mergeCsv(data, now, skipDuplicates);
}

void ExportImportService::replaceWithCsv(const CsvImportData &data, const QDateTime &now)
{
    // One id per row, drawn before the tag ids; `phraseIds` and the rows are matched by index
    // further down.
    QStringList phraseIds;
    phraseIds.reserve(data.rows.size());
    for (qsizetype i = 0; i < data.rows.size(); ++i)
        phraseIds.append(nextId());

    QList<Tag> tags;
    QHash<QString, QString> idsByName;
    tags.reserve(data.tagNames.size());
    for (const QString &name : data.tagNames) {
        // The data lists tags by name alone, so the id is new, the colour is derived from the name
        // and both dates are the import's moment.
        tags.append(Tag(nextId(), name, defaultTagColorFor(name), now, now));
        idsByName.insert(name, tags.last().id());
    }

    QList<Phrase> phrases;
    phrases.reserve(data.rows.size());
    for (qsizetype i = 0; i < data.rows.size(); ++i) {
        const CsvImportRow &row = data.rows.at(i);
        QStringList tagIds;
        // Relies on `tagNames` holding every name the rows use, spelled the same; the hash returns
        // an empty id for a name it does not have.
        for (const QString &name : row.tags)
            tagIds.append(idsByName.value(name));
        phrases.append(csvPhrase(phraseIds.at(i), row, tagIds, now));
    }
    m_phrases->replaceAll(phrases, tags);
}

void ExportImportService::mergeCsv(const CsvImportData &data, const QDateTime &now, bool skipDuplicates)
{
    LabelNameLookup lookup;
    for (const Tag &tag : m_phrases->getTags())
        lookup.add(tag.id(), tag.name());
    const QList<Phrase> library = skipDuplicates ? m_phrases->getAll() : QList<Phrase>();
    const QSet<QStringView> existingTexts = trimmedTexts(library);

    // A skipped row creates no tags either.
    QList<const CsvImportRow *> taken;
    // Runs parallel to `taken`: both grow only for accepted rows, so index i means the same row in
    // each. The pointers in `taken` stay valid because `data` is not changed here.
    QList<QStringList> tagIdsByRow;
    tagIdsByRow.reserve(data.rows.size());
    for (const CsvImportRow &row : data.rows) {
        if (existingTexts.contains(QStringView(row.text).trimmed()))
            continue;
        taken.append(&row);
        QStringList tagIds;
        for (const QString &name : row.tags) {
            std::optional<QString> id = lookup.find(name);
            if (!id) {
                const Tag created(nextId(), name, defaultTagColorFor(name), now, now);
                m_phrases->putTag(created);
                // Makes the new tag visible to the following names: if two accepted rows use
                // "work", the first creates the tag and the second finds it.
                lookup.add(created.id(), created.name());
                id = created.id();
            }
            tagIds.append(*id);
        }
        tagIdsByRow.append(tagIds);
    }

    QList<Phrase> phrases;
    phrases.reserve(taken.size());
    for (qsizetype i = 0; i < taken.size(); ++i)
        phrases.append(csvPhrase(nextId(), *taken.at(i), tagIdsByRow.at(i), now));
    // Phrases are stored last, when the tags they refer to have already been put into the
    // repository.
    m_phrases->putPhrases(phrases);
}

} // namespace quorvel
