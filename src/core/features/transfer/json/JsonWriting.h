#pragma once

// Writing helpers over nlohmann::ordered_json for the export files; only transfer sources include
// this header.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

namespace quorvel::json {

using OrderedJson = nlohmann::ordered_json;

[[nodiscard]] inline std::string toStd(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

[[nodiscard]] OrderedJson dateValue(const QDateTime &dateTime);
[[nodiscard]] OrderedJson textList(const QStringList &texts);

// The object of a tag or an image filter: "id", "name", "colorValue", "createdAt", "updatedAt".
[[nodiscard]] OrderedJson labelObject(const QString &id, const QString &name, quint32 colorValue,
                                      const QDateTime &createdAt, const QDateTime &updatedAt);

// UTF-8 with two-space indentation; unpaired surrogates become U+FFFD instead of failing.
[[nodiscard]] QByteArray encodeIndented(const OrderedJson &document);

} // namespace quorvel::json
