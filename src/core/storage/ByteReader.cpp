/*
 * Steps through a byte range field by field. Each read calls require before it touches the
 * position, so a read that throws leaves the position unchanged.
 */
#include "core/storage/ByteReader.h"

#include "core/common/Errors.h"

#include <QtEndian>
#include <bit>

namespace quorvel {

void ByteReader::require(qsizetype count) const
{
    // Compares with the bytes left instead of advancing the pointer, which a huge count could push
    // out of range. A count of 0 passes, even at the end.
    if (count < 0 || count > m_end - m_pos)
        throw FormatError(QStringLiteral("Not enough bytes available."));
}

quint8 ByteReader::readUint8()
{
    require(1);
    return static_cast<quint8>(*m_pos++);
}

quint32 ByteReader::readUint32()
{
    require(4);
    const auto value = qFromLittleEndian<quint32>(m_pos);
    m_pos += 4;
    return value;
}

double ByteReader::readDouble()
{
    require(8);
    const auto bits = qFromLittleEndian<quint64>(m_pos);
    m_pos += 8;
    return std::bit_cast<double>(bits);
}

QByteArrayView ByteReader::readView(qsizetype count)
{
    require(count);
    const QByteArrayView view(m_pos, count);
    m_pos += count;
    return view;
}

} // namespace quorvel
