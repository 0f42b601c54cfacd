#pragma once

#include <QByteArray>
#include <QtEndian>

#include <zlib.h>

namespace quorvel::test {

// One intact frame (length, string key, raw value bytes, CRC-32), for files the store must reject
// or accept at open.
inline QByteArray intactFrame(const QByteArray &key, const QByteArray &valueBytes)
{
    QByteArray frame(4, '\0');
    frame.append(char(1));
    frame.append(char(key.size()));
    frame.append(key);
    frame.append(valueBytes);
    qToLittleEndian<quint32>(quint32(frame.size() + 4), frame.data());
    const auto crc = quint32(crc32(0L, reinterpret_cast<const Bytef *>(frame.constData()), uInt(frame.size())));
    QByteArray tail(4, '\0');
    qToLittleEndian<quint32>(crc, tail.data());
    return frame + tail;
}

} // namespace quorvel::test
