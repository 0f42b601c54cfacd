/*
 * Builds one ordered JSON tree from a phrase document and encodes it in a single step at the end.
 * Keys appear in the file in the order they are assigned, so moving an assignment changes the file
 * layout. The key names must match those that PhraseJsonReader looks up, or an import would treat
 * the values as absent.
 */
#include "core/features/transfer/json/PhraseJsonWriter.h"

#include "core/features/transfer/json/JsonWriting.h"

namespace quorvel {

namespace {

using json::OrderedJson;
using json::toStd;

OrderedJson phraseObject(const Phrase &phrase)
{
    OrderedJson object = OrderedJson::object();
    object["id"] = toStd(phrase.id());
    object["text"] = toStd(phrase.text());
    object["usageCount"] = phrase.usageCount();
    object["totalUsageCount"] = phrase.totalUsageCount();
    OrderedJson history = OrderedJson::array();
    for (const qint64 moment : phrase.usageHistory())
        history.push_back(moment);
    object["usageHistory"] = std::move(history);
    object["tagIds"] = json::textList(phrase.tagIds());
    object["createdAt"] = json::dateValue(phrase.createdAt());
    object["updatedAt"] = json::dateValue(phrase.updatedAt());
    return object;
}

OrderedJson settingValue(const SettingValue &value)
{
    // The JSON library has no conversion for the Qt types, so text and lists need branches of
    // their own. The choice is made at compile time, because the last branch would not compile for
    // them.
    return std::visit(
        [](const auto &held) -> OrderedJson {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::monostate>) {
                // Stands for a key that was absent in the snapshot. The reader finds no fitting
                // kind for null and skips it.
                return nullptr;
            } else if constexpr (std::is_same_v<Held, QString>) {
                return toStd(held);
            } else if constexpr (std::is_same_v<Held, QList<qint64>>) {
                OrderedJson list = OrderedJson::array();
                for (const qint64 element : held)
                    list.push_back(element);
                return list;
            } else {
                // Reached by integers, numbers and booleans, which convert directly and keep their
                // kind.
                return held;
            }
        },
        value);
}

} // namespace

QByteArray PhraseJsonWriter::write(const PhraseDocument &document)
{
    OrderedJson root = OrderedJson::object();
    root["version"] = 1;
    root["type"] = toStd(document.type);
    root["exportedAt"] = toStd(document.exportedAt);
    OrderedJson tags = OrderedJson::array();
    for (const Tag &tag : document.tags)
        tags.push_back(json::labelObject(tag.id(), tag.name(), tag.colorValue(), tag.createdAt(), tag.updatedAt()));
    root["tags"] = std::move(tags);
    OrderedJson phrases = OrderedJson::array();
    for (const Phrase &phrase : document.phrases)
        phrases.push_back(phraseObject(phrase));
    root["phrases"] = std::move(phrases);
    // Without a snapshot the key is left out entirely, while an empty snapshot still writes an
    // empty object, which the reader reports as settings being present.
    if (document.settings) {
        OrderedJson settings = OrderedJson::object();
        for (const SettingEntry &entry : *document.settings)
            settings[toStd(entry.key)] = settingValue(entry.value);
        root["settings"] = std::move(settings);
    }
    return json::encodeIndented(root);
}

} // namespace quorvel
