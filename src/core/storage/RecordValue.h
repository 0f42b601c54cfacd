#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>

namespace quorvel {

// Equality and identity of one record type, shared by every value that carries such a record.
struct RecordTypeInfo
{
    std::type_index type;
    bool (*equals)(const void *a, const void *b);
};

template <typename T> [[nodiscard]] const RecordTypeInfo &recordTypeInfo()
{
    static const RecordTypeInfo info{std::type_index(typeid(T)), [](const void *a, const void *b) {
                                         return *static_cast<const T *>(a) == *static_cast<const T *>(b);
                                     }};
    return info;
}

// One value as the store keeps it: the kinds mirror the type tags of the file format. Values are
// immutable; lists, maps and records are shared between copies, so copying a value is cheap.
class RecordValue
{
public:
    enum class Type {
        null,
        integer,
        floating,
        boolean,
        string,
        bytes,
        integerList,
        doubleList,
        booleanList,
        stringList,
        list,
        map,
        dateTime,
        record,
    };

    using List = QList<RecordValue>;
    using MapEntries = QList<std::pair<RecordValue, RecordValue>>;

    RecordValue() = default; // null

    [[nodiscard]] static RecordValue fromInt(qint64 value);
    [[nodiscard]] static RecordValue fromDouble(double value);
    [[nodiscard]] static RecordValue fromBool(bool value);
    [[nodiscard]] static RecordValue fromString(QString value);
    [[nodiscard]] static RecordValue fromBytes(QByteArray value);
    [[nodiscard]] static RecordValue fromIntList(QList<qint64> value);
    [[nodiscard]] static RecordValue fromDoubleList(QList<double> value);
    [[nodiscard]] static RecordValue fromBoolList(QList<bool> value);
    [[nodiscard]] static RecordValue fromStringList(QStringList value);
    [[nodiscard]] static RecordValue fromList(List value);
    // Pairs keep their order; keys may be any value.
    [[nodiscard]] static RecordValue fromMap(MapEntries value);
    // Kept with millisecond precision; UTC values stay UTC, every other spec is stored as local time.
    [[nodiscard]] static RecordValue fromDateTime(QDateTime value);

    template <typename T> [[nodiscard]] static RecordValue fromRecord(T record)
    {
        return RecordValue(Record{std::make_shared<const T>(std::move(record)), &recordTypeInfo<T>()});
    }

    [[nodiscard]] Type type() const noexcept { return static_cast<Type>(m_data.index()); }
    [[nodiscard]] bool isNull() const noexcept { return type() == Type::null; }
    [[nodiscard]] bool isRecord() const noexcept { return type() == Type::record; }

    // Each accessor throws FormatError when the value holds another kind.
    [[nodiscard]] qint64 toInt() const;
    [[nodiscard]] double toDouble() const;
    [[nodiscard]] bool toBool() const;
    [[nodiscard]] const QString &toString() const;
    [[nodiscard]] const QByteArray &toBytes() const;
    [[nodiscard]] const QList<qint64> &toIntList() const;
    [[nodiscard]] const QList<double> &toDoubleList() const;
    [[nodiscard]] const QList<bool> &toBoolList() const;
    [[nodiscard]] const QStringList &toStringList() const;
    [[nodiscard]] const List &toList() const;
    [[nodiscard]] const MapEntries &toMap() const;
    [[nodiscard]] const QDateTime &toDateTime() const;

    // The record when this value holds a T, else nullptr.
    template <typename T> [[nodiscard]] const T *record() const noexcept
    {
        const auto *held = std::get_if<Record>(&m_data);
        if (held == nullptr || held->info->type != std::type_index(typeid(T)))
            return nullptr;
        return static_cast<const T *>(held->data.get());
    }
    // The record's type; only meaningful for records.
    [[nodiscard]] std::type_index recordType() const;
    [[nodiscard]] const void *recordData() const noexcept;

    // A short text form for messages and for fields that accept any value as text.
    [[nodiscard]] QString text() const;
    [[nodiscard]] static QString typeName(Type type);

    friend bool operator==(const RecordValue &a, const RecordValue &b);

private:
    struct Record
    {
        std::shared_ptr<const void> data;
        const RecordTypeInfo *info = nullptr;

        friend bool operator==(const Record &, const Record &) = default;
    };
    // Recursive kinds sit behind a pointer: a value cannot hold its own type directly.
    using ListPtr = std::shared_ptr<const List>;
    using MapPtr = std::shared_ptr<const MapEntries>;
    // The alternatives follow the order of Type.
    using Data = std::variant<std::monostate, qint64, double, bool, QString, QByteArray, QList<qint64>, QList<double>,
                              QList<bool>, QStringList, ListPtr, MapPtr, QDateTime, Record>;

    explicit RecordValue(Data data) : m_data(std::move(data)) {}
    [[noreturn]] void throwWrongType(Type expected) const;

    Data m_data;
};

} // namespace quorvel

Q_DECLARE_METATYPE(quorvel::RecordValue)
