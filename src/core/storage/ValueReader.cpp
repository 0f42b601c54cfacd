/*
 * Turns the bytes behind a ByteReader into RecordValues, driven by a leading tag byte. readValue()
 * guards the nesting depth and passes on to readTagged(), which reads the payload for that tag and
 * calls readValue() again for list elements and map entries. Record tags go to a codec, which
 * receives this same reader and continues at the current position. Each read advances the shared
 * ByteReader, so the reads must follow the stored order exactly.
 */
#include "core/storage/ValueReader.h"

#include "core/common/Errors.h"
#include "core/storage/ByteReader.h"
#include "core/storage/RecordCodecTable.h"
#include "core/storage/StrictUtf8.h"
#include "core/storage/StringInterner.h"
#include "core/storage/ValueTag.h"

#include <cmath>

namespace quorvel {

namespace {

qint64 truncateToInt(double value)
{
    // Doubles in [-2^63, 2^63) fit; everything else (and NaN) cannot be an integer of ours.
    constexpr double limit = 9223372036854775808.0;
    // Written as a negated range test because NaN fails both comparisons and so ends up here too.
    // The upper bound is exclusive: 2^63 itself doesn't fit in qint64, and casting it would be
    // undefined. Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2.
    if (!(value >= -limit && value < limit))
        throw FormatError(QStringLiteral("Stored integer is out of range."));
    return static_cast<qint64>(value);
}

} // namespace

QString ValueReader::decodeUtf8(QByteArrayView bytes)
{
    std::optional<QString> text = StrictUtf8::decode(bytes);
    if (!text)
        throw FormatError(QStringLiteral("Malformed UTF-8 in a stored string."));
    return *std::move(text);
}

quint8 ValueReader::readByte()
{
    return m_in.readUint8();
}

quint32 ValueReader::readCount(qsizetype elementSize)
{
    const quint32 count = m_in.readUint32();
    // Checked before anything is allocated, so a damaged count cannot ask for gigabytes.
    if (static_cast<quint64>(count) * static_cast<quint64>(elementSize) > static_cast<quint64>(m_in.remaining()))
        throw FormatError(QStringLiteral("Not enough bytes available."));
    return count;
}

QString ValueReader::readString()
{
    const quint32 size = m_in.readUint32();
    const QByteArrayView bytes = m_in.readView(size);
    // Compares raw bytes, so a match skips decoding and returns a QString sharing the key's data.
    // The key is held by pointer and must outlive the reading.
    if (m_key != nullptr && bytes == m_keyUtf8)
        return *m_key;
    return decodeUtf8(bytes);
}

QStringList ValueReader::readStringList()
{
    const qsizetype start = m_in.position();
    // Four bytes is the least a string takes: its length field, with no text behind it.
    const quint32 count = readCount(4);
    if (m_interner != nullptr) {
        // The same lists (a phrase's tags) recur across records: measure the payload without
        // decoding it and hand out the shared list when it was seen before.
        ByteReader probe = m_in;
        // Only the copied reader moves here, so m_in still stands at the first string if the list
        // turns out to be new.
        for (quint32 i = 0; i < count; ++i)
            (void)probe.readView(probe.readUint32());
        const QByteArrayView payload = m_in.viewFrom(start, probe.position());
        if (const QStringList *known = m_interner->findList(payload)) {
            // Jumps past the whole list; otherwise the next value would be read from the middle of
            // this one.
            m_in = probe;
            return *known;
        }
        QStringList list;
        list.reserve(count);
        for (quint32 i = 0; i < count; ++i)
            list.append(m_interner->intern(m_in.readView(m_in.readUint32())));
        // Added only once every element has decoded, so a list with malformed text never enters
        // the cache.
        m_interner->addList(payload, list);
        return list;
    }
    QStringList list;
    list.reserve(count);
    for (quint32 i = 0; i < count; ++i)
        list.append(readString());
    return list;
}

qint64 ValueReader::readInt()
{
    return truncateToInt(m_in.readDouble());
}

QDateTime ValueReader::readDateTime(bool withUtcFlag)
{
    // Rounds down rather than toward zero, so times before 1970 behave like later ones: -0.5
    // becomes -1, not 0.
    const double millis = std::floor(m_in.readDouble());
    const bool utc = withUtcFlag && m_in.readUint8() != 0;
    const qint64 whole = truncateToInt(millis);
    return utc ? QDateTime::fromMSecsSinceEpoch(whole, Qt::UTC) : QDateTime::fromMSecsSinceEpoch(whole);
}

RecordValue ValueReader::readValue()
{
    // Every level of nesting costs the reader a stack frame, and five bytes of a frame can open a
    // level: a damaged file could otherwise crash the program at every start.
    if (m_depth >= maxDepth)
        throw FormatError(QStringLiteral("Stored values are nested too deeply."));
    ++m_depth;
    // The destructor lowers the depth on every way out, including a thrown FormatError, so
    // siblings don't add up: a list of 300 integers only reaches depth 2.
    struct Leave
    {
        int &depth;
        ~Leave() { --depth; }
    } leave{m_depth};
    return readTagged();
}

RecordValue ValueReader::readTagged()
{
    const quint8 tag = m_in.readUint8();
    switch (tag) {
    case ValueTag::null:
        return {};
    case ValueTag::integer:
        return RecordValue::fromInt(readInt());
    case ValueTag::floating:
        return RecordValue::fromDouble(m_in.readDouble());
    case ValueTag::boolean:
        return RecordValue::fromBool(m_in.readUint8() != 0);
    case ValueTag::string:
        return RecordValue::fromString(readString());
    case ValueTag::bytes: {
        const quint32 size = m_in.readUint32();
        return RecordValue::fromBytes(m_in.readView(size).toByteArray());
    }
    case ValueTag::integerList: {
        const quint32 count = readCount(8);
        QList<qint64> list;
        list.reserve(count);
        for (quint32 i = 0; i < count; ++i)
            list.append(readInt());
        return RecordValue::fromIntList(std::move(list));
    }
    case ValueTag::doubleList: {
        const quint32 count = readCount(8);
        QList<double> list;
        list.reserve(count);
        for (quint32 i = 0; i < count; ++i)
            list.append(m_in.readDouble());
        return RecordValue::fromDoubleList(std::move(list));
    }
    case ValueTag::booleanList: {
        const quint32 count = readCount(1);
        QList<bool> list;
        list.reserve(count);
        for (quint32 i = 0; i < count; ++i)
            list.append(m_in.readUint8() != 0);
        return RecordValue::fromBoolList(std::move(list));
    }
    case ValueTag::stringList:
        return RecordValue::fromStringList(readStringList());
    case ValueTag::list: {
        // An element may be as small as its tag byte, so 1 is the strongest check possible here; a
        // map entry below needs 2, one tag each for key and value.
        const quint32 count = readCount(1);
        RecordValue::List list;
        list.reserve(count);
        for (quint32 i = 0; i < count; ++i)
            list.append(readValue());
        return RecordValue::fromList(std::move(list));
    }
    case ValueTag::map: {
        const quint32 count = readCount(2);
        RecordValue::MapEntries entries;
        entries.reserve(count);
        for (quint32 i = 0; i < count; ++i) {
            RecordValue key = readValue();
            RecordValue value = readValue();
            // Entries keep their stored order, and a repeated key is appended again rather than
            // merged at this point.
            entries.append({std::move(key), std::move(value)});
        }
        return RecordValue::fromMap(std::move(entries));
    }
    case ValueTag::localDateTime:
        return RecordValue::fromDateTime(readDateTime(false));
    case ValueTag::dateTime:
        return RecordValue::fromDateTime(readDateTime(true));
    default:
        break;
    }
    // Codec ids are stored shifted up by firstRecord, so the tag firstRecord + 3 looks up codec 3.
    // An unknown id falls through to the error, which reports the raw tag and not the codec id.
    if (tag >= ValueTag::firstRecord) {
        if (const RecordCodec *codec = m_codecs.findById(tag - ValueTag::firstRecord))
            return codec->read(*this);
    }
    throw FormatError(QStringLiteral("Cannot read, unknown typeId: ") + QString::number(tag));
}

} // namespace quorvel
