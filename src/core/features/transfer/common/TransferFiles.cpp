#include "core/features/transfer/common/TransferFiles.h"

#include "core/common/Errors.h"
#include "core/features/transfer/common/ImportFileError.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QUtf8StringView>

namespace quorvel {

namespace {

// The 1-based line of the first bytes that are not UTF-8. A line feed is never part of a longer
// sequence, so each line can be checked on its own.
qint64 firstInvalidUtf8Line(const QByteArray &bytes)
{
    qint64 line = 1;
    qsizetype start = 0;
    while (start <= bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        if (!QUtf8StringView(QByteArrayView(bytes).sliced(start, end - start)).isValidUtf8())
            return line;
        start = end + 1;
        ++line;
    }
    return line;
}

[[noreturn]] void throwInvalidUtf8(const QByteArray &bytes)
{
    throw ImportFileError(ImportFileError::Problem::invalidUtf8, firstInvalidUtf8Line(bytes),
                          QStringLiteral("Invalid UTF-8 text"));
}

} // namespace

QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemError(QStringLiteral("Cannot open file: ") + file.errorString(), path);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileSystemError(QStringLiteral("Cannot read file: ") + file.errorString(), path);
    return bytes;
}

void writeWholeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileSystemError(QStringLiteral("Cannot open file for writing: ") + file.errorString(), path);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw FileSystemError(QStringLiteral("Cannot write file: ") + file.errorString(), path);
}

void requireUtf8(const QByteArray &bytes)
{
    if (!QUtf8StringView(bytes).isValidUtf8())
        throwInvalidUtf8(bytes);
}

std::optional<QString> tryDecodeUtf8(const QByteArray &bytes)
{
    // Stateless, so that a sequence cut off at the end counts as an error instead of pending.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString decodeUtf8Strict(const QByteArray &bytes)
{
    std::optional<QString> text = tryDecodeUtf8(bytes);
    if (!text)
        throwInvalidUtf8(bytes);
    return std::move(*text);
}

} // namespace quorvel
