#pragma once

// Reading helpers over nlohmann::json for the import files. Only the transfer sources include
// this header; the JSON library stays out of the public interface.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace quorvel::json {

using Json = nlohmann::json;

// Decodes UTF-8 JSON bytes. Throws FormatError("Invalid UTF-8 text") for bytes that are not UTF-8,
// FormatError("JSON nested too deeply ...") beyond maxJsonNesting levels, and FormatError with the
// decoder's message for malformed JSON.
[[nodiscard]] Json parseDocument(const QByteArray &bytes);

// The member `key` of an object, or null when the object lacks it.
[[nodiscard]] const Json *member(const Json &object, std::string_view key);
// Present and not null.
[[nodiscard]] const Json *presentMember(const Json &object, std::string_view key);

// The text form of any value: a string itself, numbers and booleans as written, arrays and objects
// as compact JSON, null as the empty text.
[[nodiscard]] QString textForm(const Json &value);
// The text form of a member; the empty text when absent or null.
[[nodiscard]] QString memberText(const Json &object, std::string_view key);

// A number cut towards zero to an integer, saturated to the 64-bit range.
[[nodiscard]] qint64 truncatedInteger(const Json &number);
// The member as a truncated integer; none when absent or null; FormatError("Invalid value of
// \"<key>\"") for any other kind of value.
[[nodiscard]] std::optional<qint64> optionalInteger(const Json &object, std::string_view key);

// The member parsed as an ISO 8601 date-time; none when absent, not a text or unparsable.
[[nodiscard]] std::optional<QDateTime> optionalDate(const Json &object, std::string_view key);

// An integer value that fits a signed 64-bit integer (floats are not integers here).
[[nodiscard]] bool isInt64(const Json &value);

} // namespace quorvel::json
