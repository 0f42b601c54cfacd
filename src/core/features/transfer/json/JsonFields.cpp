/*
 * Parses JSON bytes into a tree and reads single values from it with fixed rules for missing, null
 * and mistyped members. parseDocument checks encoding and nesting first and turns parser
 * exceptions into FormatError. The readers by key build on member and differ in strictness:
 * memberText accepts any type, optionalInteger throws on a non-number, and optionalDate gives none
 * for anything unreadable.
 */
#include "core/features/transfer/json/JsonFields.h"

#include "core/common/Errors.h"
#include "core/features/transfer/common/IsoDateTime.h"
#include "core/features/transfer/common/TransferFiles.h"
#include "core/features/transfer/json/JsonNesting.h"

#include <cmath>
#include <limits>

namespace quorvel::json {

namespace {

QString fromStd(const std::string &text)
{
    // The explicit length keeps text behind an embedded zero character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

Json parseDocument(const QByteArray &bytes)
{
    // Both checks read the raw bytes before the tree is built; outside the try block, their errors
    // reach the caller unchanged.
    requireUtf8(bytes);
    requireJsonNestingWithin(bytes);
    try {
        return Json::parse(bytes.cbegin(), bytes.cend());
    } catch (const Json::exception &error) {
        // Not only syntax errors: a number beyond the range of a double throws out_of_range.
        throw FormatError(QString::fromUtf8(error.what()));
    }
}

// The pointer leads into the object and is valid only while that value lives unchanged. A JSON
// null still counts as a member here; presentMember treats it as missing.
const Json *member(const Json &object, std::string_view key)
{
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

const Json *presentMember(const Json &object, std::string_view key)
{
    const Json *value = member(object, key);
    return value == nullptr || value->is_null() ? nullptr : value;
}

QString textForm(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null: return {};
    case Json::value_t::string: return fromStd(value.get_ref<const std::string &>());
    case Json::value_t::boolean: return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer: return QString::number(value.get<qint64>());
    case Json::value_t::number_unsigned: return QString::number(value.get<quint64>());
    // Fractions, arrays and objects come out as compact JSON, so [1, 2] gives [1,2]; the replace
    // handler keeps invalid UTF-8 from throwing.
    default: return fromStd(value.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
}

QString memberText(const Json &object, std::string_view key)
{
    const Json *value = member(object, key);
    return value == nullptr ? QString() : textForm(*value);
}

qint64 truncatedInteger(const Json &number)
{
    constexpr qint64 maxValue = std::numeric_limits<qint64>::max();
    constexpr qint64 minValue = std::numeric_limits<qint64>::min();
    switch (number.type()) {
    case Json::value_t::number_integer: return number.get<qint64>();
    case Json::value_t::number_unsigned: {
        const quint64 value = number.get<quint64>();
        return value > static_cast<quint64>(maxValue) ? maxValue : static_cast<qint64>(value);
    }
    case Json::value_t::number_float: {
        // Rounds toward zero: 2.9 gives 2 and -2.9 gives -2. The range checks must precede the
        // cast, which is undefined outside qint64; in its negated form the first one also catches
        // NaN.
        const double value = std::trunc(number.get<double>());
        // 2^63 itself is not representable; everything from there on saturates.
        if (!(value < 9223372036854775808.0))
            return maxValue;
        if (value < -9223372036854775808.0)
            return minValue;
        return static_cast<qint64>(value);
    }
    default: return 0;
    }
}

std::optional<qint64> optionalInteger(const Json &object, std::string_view key)
{
    const Json *value = presentMember(object, key);
    if (value == nullptr)
        return std::nullopt;
    if (!value->is_number())
        throw FormatError(QStringLiteral("Invalid value of \"") + QString::fromUtf8(key.data(), key.size()) +
                          QStringLiteral("\": ") + textForm(*value));
    return truncatedInteger(*value);
}

std::optional<QDateTime> optionalDate(const Json &object, std::string_view key)
{
    const Json *value = member(object, key);
    if (value == nullptr || !value->is_string())
        return std::nullopt;
    return parseIsoDateTime(fromStd(value->get_ref<const std::string &>()));
}

bool isInt64(const Json &value)
{
    // is_number_integer is true for unsigned values too, so those go on to the range check:
    // 9223372036854775808 fails there. A float such as 5.0 fails both tests.
    if (value.is_number_integer() && !value.is_number_unsigned())
        return true;
    return value.is_number_unsigned() && value.get<quint64>() <= static_cast<quint64>(std::numeric_limits<qint64>::max());
}

} // namespace quorvel::json
