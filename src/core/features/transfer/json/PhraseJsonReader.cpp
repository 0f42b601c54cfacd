/*
 * Turns the bytes of a phrase file into plain values in two stages: parse decodes them once into a
 * JSON object, then preview counts from that object and read takes records from it. Reading is
 * mostly lenient: a missing or misshapen list counts as empty, and an unusable record or setting
 * is skipped. Colours and counters are the exception, since a value of the wrong kind there throws
 * and ends the whole read. Nothing is kept between calls.
 */
#include "core/features/transfer/json/PhraseJsonReader.h"

#include "core/common/Errors.h"
#include "core/features/transfer/common/DefaultTagColor.h"
#include "core/features/transfer/json/BackupSettings.h"
#include "core/features/transfer/json/JsonFields.h"

namespace quorvel {

namespace {

using json::Json;

QList<ImportedTag> decodeTags(const Json *tags)
{
    QList<ImportedTag> result;
    if (tags == nullptr || !tags->is_array())
        return result;
    result.reserve(static_cast<qsizetype>(tags->size()));
    for (const Json &element : *tags) {
        if (!element.is_object())
            continue;
        ImportedTag tag;
        tag.name = json::memberText(element, "name");
        // Only an empty name drops the tag; a name of spaces passes. Since memberText also
        // converts other kinds, a name given as the number 12 is taken as "12".
        if (tag.name.isEmpty())
            continue;
        tag.id = json::memberText(element, "id");
        const auto color = json::optionalInteger(element, "colorValue");
        // The cast keeps the low 32 bits, so a colour written as -1 becomes 4294967295 rather than
        // an error.
        tag.colorValue = color ? static_cast<quint32>(*color) : defaultTagColorFor(tag.name);
        tag.createdAt = json::optionalDate(element, "createdAt");
        tag.updatedAt = json::optionalDate(element, "updatedAt");
        result.append(std::move(tag));
    }
    return result;
}

QList<qint64> decodeHistory(const Json *history, qint64 limit)
{
    QList<qint64> result;
    if (history == nullptr || !history->is_array())
        return result;
    for (const Json &entry : *history) {
        if (entry.is_number())
            result.append(json::truncatedInteger(entry));
    }
    // Cuts from the front, so the list is taken to run from oldest to newest. Entries that are not
    // numbers are already gone: ["x", 1, 2, 3, 4] with limit 3 holds four numbers, one is removed,
    // and 2, 3, 4 remain.
    if (result.size() > limit)
        result.remove(0, result.size() - limit);
    return result;
}

QStringList decodeTextList(const Json *list)
{
    QStringList result;
    if (list == nullptr || !list->is_array())
        return result;
    result.reserve(static_cast<qsizetype>(list->size()));
    // No element is skipped: a null one becomes an empty text, so the result has as many entries
    // as the array.
    for (const Json &element : *list)
        result.append(json::textForm(element));
    return result;
}

QList<ImportedPhrase> decodePhrases(const Json *phrases, qint64 historyLimit)
{
    QList<ImportedPhrase> result;
    if (phrases == nullptr || !phrases->is_array())
        return result;
    result.reserve(static_cast<qsizetype>(phrases->size()));
    for (const Json &element : *phrases) {
        if (!element.is_object())
            continue;
        ImportedPhrase phrase;
        phrase.text = json::memberText(element, "text");
        // Trimming serves only this test; the phrase keeps its text with the surrounding spaces.
        if (phrase.text.trimmed().isEmpty())
            continue;
        phrase.usageHistory = decodeHistory(json::member(element, "usageHistory"), historyLimit);
        phrase.createdAt = json::optionalDate(element, "createdAt");
        phrase.updatedAt = json::optionalDate(element, "updatedAt");
        // An id that is an empty text still counts as given, unlike an absent or null one.
        if (const Json *id = json::presentMember(element, "id"))
            phrase.id = json::textForm(*id);
        phrase.usageCount = json::optionalInteger(element, "usageCount").value_or(0);
        // A file without a total starts it from the plain counter: usageCount 7 alone gives a
        // total of 7.
        phrase.totalUsageCount = json::optionalInteger(element, "totalUsageCount").value_or(phrase.usageCount);
        phrase.tagIds = decodeTextList(json::member(element, "tagIds"));
        result.append(std::move(phrase));
    }
    return result;
}

// The value when it has the kind the setting needs; none otherwise.
std::optional<SettingValue> typedSetting(const Json &value, SettingKind kind)
{
    switch (kind) {
    case SettingKind::text:
        if (value.is_string())
            return SettingValue(json::textForm(value));
        break;
    case SettingKind::integer:
        // Strict about the kind: 3.0 is a float and is refused, as is an unsigned number above the
        // signed 64-bit maximum.
        if (json::isInt64(value))
            return SettingValue(json::truncatedInteger(value));
        break;
    case SettingKind::number:
        // Integers are accepted too, so 2 is read as 2.0.
        if (value.is_number())
            return SettingValue(value.get<double>());
        break;
    case SettingKind::boolean:
        if (value.is_boolean())
            return SettingValue(value.get<bool>());
        break;
    case SettingKind::integerList:
        if (value.is_array()) {
            QList<qint64> integers;
            for (const Json &element : value) {
                // A wrong element is dropped without losing the list: [1, "a", 2.5, 3] gives 1 and
                // 3. An array with no usable element still yields an empty list, not none.
                if (json::isInt64(element))
                    integers.append(json::truncatedInteger(element));
            }
            return SettingValue(std::move(integers));
        }
        break;
    }
    return std::nullopt;
}

std::optional<QList<SettingEntry>> decodeSettings(const Json *settings)
{
    if (settings == nullptr || !settings->is_object())
        return std::nullopt;
    QList<SettingEntry> result;
    // Walks the known settings rather than the keys of the file, which fixes the order of the
    // result and ignores unknown keys.
    for (const BackupSetting &setting : backupSettingsInRestoreOrder()) {
        const Json *value = json::member(*settings, setting.key.toStdString());
        if (value == nullptr)
            continue;
        // A null matches no kind, so a key written as null is left out just like an absent one.
        if (auto typed = typedSetting(*value, setting.kind))
            result.append(SettingEntry{setting.key, std::move(*typed)});
    }
    return result;
}

} // namespace

ParsedPhraseFile PhraseJsonReader::parse(const QByteArray &bytes)
{
    Json document = json::parseDocument(bytes);
    // The later stages look up members of the document directly, so an array or a bare value at
    // the top is refused here.
    if (!document.is_object())
        throw FormatError(QStringLiteral("Invalid json"));
    return ParsedPhraseFile{std::move(document)};
}

PhraseFileContent PhraseJsonReader::read(const ParsedPhraseFile &file, qint64 historyLimit)
{
    const Json &document = file.document;
    PhraseFileContent content;
    content.tags = decodeTags(json::member(document, "tags"));
    // The lower bound also protects the cut in decodeHistory: a limit of -2 would ask it to remove
    // two more entries than the list holds.
    content.phrases = decodePhrases(json::member(document, "phrases"), std::max<qint64>(historyLimit, 1));
    content.settings = decodeSettings(json::member(document, "settings"));
    return content;
}

// Applies the same tests to phrases as decodePhrases but does not look at counters, colours or
// dates, so a preview can succeed for a file that read refuses.
ImportPreview PhraseJsonReader::preview(const ParsedPhraseFile &file, const QSet<QStringView> &libraryTexts)
{
    const Json &document = file.document;
    ImportPreview preview;
    if (const Json *phrases = json::member(document, "phrases"); phrases != nullptr && phrases->is_array()) {
        for (const Json &element : *phrases) {
            if (!element.is_object())
                continue;
            const QString text = json::memberText(element, "text");
            if (text.trimmed().isEmpty())
                continue;
            ++preview.phrasesCount;
            // Compares with the library only. Two equal phrases within the file count as
            // duplicates only if the library has that text, and then both count.
            if (libraryTexts.contains(QStringView(text).trimmed()))
                ++preview.duplicatesCount;
            if (preview.sampleTexts.size() < 3)
                preview.sampleTexts.append(text);
        }
    }
    if (const Json *tags = json::member(document, "tags"); tags != nullptr && tags->is_array()) {
        for (const Json &element : *tags) {
            if (element.is_object() && !json::memberText(element, "name").trimmed().isEmpty())
                ++preview.tagsCount;
        }
    }
    if (const Json *exportedAt = json::presentMember(document, "exportedAt"))
        preview.exportedAt = json::textForm(*exportedAt);
    const Json *type = json::presentMember(document, "type");
    preview.type = type != nullptr ? json::textForm(*type) : QStringLiteral("phrases");
    const Json *settings = json::member(document, "settings");
    preview.hasSettings = settings != nullptr && settings->is_object();
    return preview;
}

} // namespace quorvel
