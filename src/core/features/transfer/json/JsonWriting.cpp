/*
 * Builds the JSON pieces that exports have in common and turns a finished document into bytes.
 * Text goes through toStd first, because the JSON library holds strings as UTF-8. The ordered JSON
 * type keeps keys as inserted, so the order of assignments here is the order in the file.
 */
#include "core/features/transfer/json/JsonWriting.h"

#include "core/features/transfer/common/IsoDateTime.h"

namespace quorvel::json {

OrderedJson dateValue(const QDateTime &dateTime)
{
    return toStd(formatIsoDateTime(dateTime));
}

OrderedJson textList(const QStringList &texts)
{
    OrderedJson list = OrderedJson::array();
    for (const QString &text : texts)
        list.push_back(toStd(text));
    return list;
}

OrderedJson labelObject(const QString &id, const QString &name, quint32 colorValue, const QDateTime &createdAt,
                        const QDateTime &updatedAt)
{
    OrderedJson object = OrderedJson::object();
    object["id"] = toStd(id);
    object["name"] = toStd(name);
    object["colorValue"] = colorValue;
    object["createdAt"] = dateValue(createdAt);
    object["updatedAt"] = dateValue(updatedAt);
    return object;
}

QByteArray encodeIndented(const OrderedJson &document)
{
    const std::string text = document.dump(2, ' ', false, OrderedJson::error_handler_t::replace);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace quorvel::json
