/*
 * Builds, reads, prints and compares values held in one variant whose active index doubles as the
 * value's Type. The factories choose that index explicitly, and the accessors hand back the held
 * alternative or throw through one shared helper, without converting between kinds. The text form
 * switches on the type and goes through those same accessors, calling itself for nested lists and
 * maps. Equality likewise recurses through nested values, because the variant's own comparison
 * would see just pointers for the shared kinds.
 */
#include "core/storage/RecordValue.h"

#include "core/common/Errors.h"

#include <QLocale>
#include <cmath>

namespace quorvel {

namespace {

// Infinity has to be handled before the ".0" rule: it equals its own truncation and its plain text
// has no 'e', so it would gain the suffix.
QString doubleText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Keeps a whole double distinguishable from an integer in text: 5.0 formats as "5" and becomes
    // "5.0", while 2.5 stays as it is. Text with an exponent, such as "1e+20", is left alone,
    // since a suffix there would spoil the number.
    if (std::trunc(value) == value && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

// Joins the formatted elements with ", " inside square brackets; an empty list gives "[]". The map
// case of text() relies on there being exactly one bracket character at each end.
template <typename List, typename Format> QString listText(const List &list, Format format)
{
    QString text = QStringLiteral("[");
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            text += QStringLiteral(", ");
        text += format(list.at(i));
    }
    return text + u']';
}

} // namespace

// The index given to the variant must equal the numeric value of the matching Type, here 1 for
// integer, because type() casts the index straight to the enum. Inserting a kind in the middle
// therefore means renumbering the factories after it.
RecordValue RecordValue::fromInt(qint64 value)
{
    return RecordValue(Data(std::in_place_index<1>, value));
}

RecordValue RecordValue::fromDouble(double value)
{
    return RecordValue(Data(std::in_place_index<2>, value));
}

RecordValue RecordValue::fromBool(bool value)
{
    return RecordValue(Data(std::in_place_index<3>, value));
}

RecordValue RecordValue::fromString(QString value)
{
    return RecordValue(Data(std::in_place_index<4>, std::move(value)));
}

RecordValue RecordValue::fromBytes(QByteArray value)
{
    return RecordValue(Data(std::in_place_index<5>, std::move(value)));
}

RecordValue RecordValue::fromIntList(QList<qint64> value)
{
    return RecordValue(Data(std::in_place_index<6>, std::move(value)));
}

RecordValue RecordValue::fromDoubleList(QList<double> value)
{
    return RecordValue(Data(std::in_place_index<7>, std::move(value)));
}

RecordValue RecordValue::fromBoolList(QList<bool> value)
{
    return RecordValue(Data(std::in_place_index<8>, std::move(value)));
}

RecordValue RecordValue::fromStringList(QStringList value)
{
    return RecordValue(Data(std::in_place_index<9>, std::move(value)));
}

// The list moves into a shared constant object, so copies of the value share it. The pointer is
// set here, which is what lets toList() dereference it without a null check.
RecordValue RecordValue::fromList(List value)
{
    return RecordValue(Data(std::in_place_index<10>, std::make_shared<const List>(std::move(value))));
}

RecordValue RecordValue::fromMap(MapEntries value)
{
    return RecordValue(Data(std::in_place_index<11>, std::make_shared<const MapEntries>(std::move(value))));
}

RecordValue RecordValue::fromDateTime(QDateTime value)
{
    return RecordValue(Data(std::in_place_index<12>, std::move(value)));
}

// Declared noreturn, so accessors can end with this call and need no return value. Calling toInt()
// on a string value gives "Expected a value of type integer, found string."
void RecordValue::throwWrongType(Type expected) const
{
    throw FormatError(QStringLiteral("Expected a value of type ") + typeName(expected) + QStringLiteral(", found ") +
                      typeName(type()) + u'.');
}

qint64 RecordValue::toInt() const
{
    if (const auto *value = std::get_if<qint64>(&m_data))
        return *value;
    throwWrongType(Type::integer);
}

double RecordValue::toDouble() const
{
    if (const auto *value = std::get_if<double>(&m_data))
        return *value;
    throwWrongType(Type::floating);
}

bool RecordValue::toBool() const
{
    if (const auto *value = std::get_if<bool>(&m_data))
        return *value;
    throwWrongType(Type::boolean);
}

// The reference points into this value, so it must not be used after the value is destroyed or
// assigned to.
const QString &RecordValue::toString() const
{
    if (const auto *value = std::get_if<QString>(&m_data))
        return *value;
    throwWrongType(Type::string);
}

const QByteArray &RecordValue::toBytes() const
{
    if (const auto *value = std::get_if<QByteArray>(&m_data))
        return *value;
    throwWrongType(Type::bytes);
}

const QList<qint64> &RecordValue::toIntList() const
{
    if (const auto *value = std::get_if<QList<qint64>>(&m_data))
        return *value;
    throwWrongType(Type::integerList);
}

const QList<double> &RecordValue::toDoubleList() const
{
    if (const auto *value = std::get_if<QList<double>>(&m_data))
        return *value;
    throwWrongType(Type::doubleList);
}

const QList<bool> &RecordValue::toBoolList() const
{
    if (const auto *value = std::get_if<QList<bool>>(&m_data))
        return *value;
    throwWrongType(Type::booleanList);
}

const QStringList &RecordValue::toStringList() const
{
    if (const auto *value = std::get_if<QStringList>(&m_data))
        return *value;
    throwWrongType(Type::stringList);
}

// The first dereference reaches the shared pointer and the second the list. The list stays alive
// as long as some copy of the value still holds it.
const RecordValue::List &RecordValue::toList() const
{
    if (const auto *value = std::get_if<ListPtr>(&m_data))
        return **value;
    throwWrongType(Type::list);
}

const RecordValue::MapEntries &RecordValue::toMap() const
{
    if (const auto *value = std::get_if<MapPtr>(&m_data))
        return **value;
    throwWrongType(Type::map);
}

const QDateTime &RecordValue::toDateTime() const
{
    if (const auto *value = std::get_if<QDateTime>(&m_data))
        return *value;
    throwWrongType(Type::dateTime);
}

std::type_index RecordValue::recordType() const
{
    if (const auto *value = std::get_if<Record>(&m_data))
        return value->info->type;
    throwWrongType(Type::record);
}

// Unlike recordType(), this reports another kind with a null pointer instead of throwing, as it is
// noexcept.
const void *RecordValue::recordData() const noexcept
{
    const auto *value = std::get_if<Record>(&m_data);
    return value != nullptr ? value->data.get() : nullptr;
}

// Strings appear without quotes or escaping, also inside lists, so the result cannot be parsed
// back: a list holding the one string "a, b" reads like a list of two.
QString RecordValue::text() const
{
    switch (type()) {
    case Type::null:
        return QStringLiteral("null");
    case Type::integer:
        return QString::number(toInt());
    case Type::floating:
        return doubleText(toDouble());
    case Type::boolean:
        return toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Type::string:
        return toString();
    case Type::bytes:
        // The cast to unsigned makes byte 0xFF print as 255 even where char is signed.
        return listText(toBytes(), [](char c) { return QString::number(static_cast<quint8>(c)); });
    case Type::integerList:
        return listText(toIntList(), [](qint64 v) { return QString::number(v); });
    case Type::doubleList:
        return listText(toDoubleList(), doubleText);
    case Type::booleanList:
        return listText(toBoolList(), [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); });
    case Type::stringList:
        return listText(toStringList(), [](const QString &v) { return v; });
    case Type::list:
        return listText(toList(), [](const RecordValue &v) { return v.text(); });
    case Type::map: {
        const QString text = listText(toMap(), [](const auto &pair) -> QString {
            return pair.first.text() + QStringLiteral(": ") + pair.second.text();
        });
        // Swaps the square brackets from listText() for braces: "[a: 1]" loses its first and last
        // character and becomes "{a: 1}". An empty map goes from "[]" to "{}".
        return u'{' + text.mid(1).chopped(1) + u'}';
    }
    case Type::dateTime:
        return toDateTime().toString(Qt::ISODateWithMs);
    case Type::record:
        return QStringLiteral("Instance of ") + QString::fromLatin1(recordType().name());
    }
    return {};
}

QString RecordValue::typeName(Type type)
{
    switch (type) {
    case Type::null:
        return QStringLiteral("null");
    case Type::integer:
        return QStringLiteral("integer");
    case Type::floating:
        return QStringLiteral("double");
    case Type::boolean:
        return QStringLiteral("boolean");
    case Type::string:
        return QStringLiteral("string");
    case Type::bytes:
        return QStringLiteral("byte list");
    case Type::integerList:
        return QStringLiteral("list of integers");
    case Type::doubleList:
        return QStringLiteral("list of doubles");
    case Type::booleanList:
        return QStringLiteral("list of booleans");
    case Type::stringList:
        return QStringLiteral("list of strings");
    case Type::list:
        return QStringLiteral("list");
    case Type::map:
        return QStringLiteral("map");
    case Type::dateTime:
        return QStringLiteral("date-time");
    case Type::record:
        return QStringLiteral("record");
    }
    return {};
}

// Kinds must match first, so integer 1 and double 1.0 are unequal. Lists and maps are compared by
// content, element by element through this same operator; map pairs count in order, so the same
// pairs in another order make a different value.
bool operator==(const RecordValue &a, const RecordValue &b)
{
    using Type = RecordValue::Type;
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Type::list:
        return a.toList() == b.toList();
    case Type::map:
        return a.toMap() == b.toMap();
    case Type::dateTime:
        // The same instant is not enough: a UTC value and a local one are different stored values.
        return a.toDateTime() == b.toDateTime() && a.toDateTime().timeSpec() == b.toDateTime().timeSpec();
    case Type::record: {
        const auto &left = std::get<RecordValue::Record>(a.m_data);
        const auto &right = std::get<RecordValue::Record>(b.m_data);
        // The type check must come first, since equals() casts both pointers to the left record's
        // type. Copies sharing one record object are equal without calling it, even if the
        // record's own comparison would say otherwise, for instance over a NaN field.
        return left.info->type == right.info->type &&
               (left.data == right.data || left.info->equals(left.data.get(), right.data.get()));
    }
    default:
        // The remaining kinds hold their data directly, so the variant compares contents. Doubles
        // follow the usual floating-point rule: NaN is not equal to NaN.
        return a.m_data == b.m_data;
    }
}

} // namespace quorvel
