#pragma once

#include "core/storage/RecordValue.h"

#include <QByteArrayView>

namespace quorvel {

class ByteReader;
class RecordCodecTable;
class StringInterner;

// Reads tagged values. Strings are decoded strictly: malformed UTF-8 is a FormatError.
class ValueReader
{
public:
    ValueReader(ByteReader &in, const RecordCodecTable &codecs) noexcept : m_in(in), m_codecs(codecs) {}

    // Far deeper than any value the program writes.
    static constexpr int maxDepth = 200;

    // Throws FormatError "Cannot read, unknown typeId: N" for a tag without a codec,
    // "Not enough bytes available." for a payload that runs past the end, and an error for values
    // nested deeper than maxDepth.
    [[nodiscard]] RecordValue readValue();
    [[nodiscard]] quint8 readByte();

    // Strict UTF-8 to UTF-16; throws FormatError on malformed input.
    [[nodiscard]] static QString decodeUtf8(QByteArrayView bytes);

    // Loading shortcuts: a string equal to the frame's key (a record's id) shares the key's storage,
    // and elements of string lists go through the interner.
    void shareKey(const QString &key, QByteArrayView keyUtf8) noexcept
    {
        m_key = &key;
        m_keyUtf8 = keyUtf8;
    }
    void setInterner(StringInterner *interner) noexcept { m_interner = interner; }

private:
    [[nodiscard]] RecordValue readTagged();
    [[nodiscard]] QString readString();
    [[nodiscard]] QStringList readStringList();
    [[nodiscard]] qint64 readInt();
    [[nodiscard]] quint32 readCount(qsizetype elementSize);
    [[nodiscard]] QDateTime readDateTime(bool withUtcFlag);

    ByteReader &m_in;
    const RecordCodecTable &m_codecs;
    const QString *m_key = nullptr;
    QByteArrayView m_keyUtf8;
    StringInterner *m_interner = nullptr;
    int m_depth = 0;
};

} // namespace quorvel
