/*
 * Decodes Windows-1251 text, first through Qt's converter and, where Qt does not know the page,
 * through the system's. decodeWithSystem() has one body per platform with the same contract: the
 * whole text or nothing. Bytes that Qt's converter rejects are not tried again with the system's.
 */
#include "core/platform/LegacyCodePage.h"

#include <QStringDecoder>

#ifdef Q_OS_WIN
#include <limits>
#include <qt_windows.h>
#else
#include <cerrno>
#include <iconv.h>
#endif

namespace quorvel::platform {

namespace {

constexpr const char *pageName = "windows-1251";

#ifdef Q_OS_WIN
std::optional<QString> decodeWithSystem(QByteArrayView bytes)
{
    // Handled apart because MultiByteToWideChar() fails on a length of 0, which would turn empty
    // input into an error.
    if (bytes.isEmpty())
        return QString();
    if (bytes.size() > std::numeric_limits<int>::max())
        return std::nullopt;
    const int size = static_cast<int>(bytes.size());
    // The first call has no output buffer and only returns the number of UTF-16 units needed; the
    // second fills a string of that size.
    const int length = MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    QString text(length, Qt::Uninitialized);
    MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, bytes.data(), size, reinterpret_cast<wchar_t *>(text.data()),
                        length);
    return text;
}
#else
std::optional<QString> decodeWithSystem(QByteArrayView bytes)
{
    // Naming the byte order keeps iconv from putting a byte order mark in front of the text.
    const iconv_t converter = iconv_open("UTF-16LE", "WINDOWS-1251");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // Every byte of the page is one UTF-16 code unit.
    QString text(bytes.size(), Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char *out = reinterpret_cast<char *>(text.data());
    // Counted in bytes, two per code unit. For 3 input bytes it starts at 6; a full conversion
    // leaves 0, so the text keeps 3 - 0 / 2 = 3 units.
    size_t outLeft = static_cast<size_t>(bytes.size()) * 2;
    const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (result == static_cast<size_t>(-1))
        return std::nullopt;
    text.truncate(bytes.size() - static_cast<qsizetype>(outLeft / 2));
    return text;
}
#endif

} // namespace

std::optional<QString> decodeWindows1251(QByteArrayView bytes)
{
    QStringDecoder decoder(pageName, QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return decodeWithSystem(bytes);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace quorvel::platform
