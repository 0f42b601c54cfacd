#include "core/features/transfer/common/TransferFiles.h"

#include "core/common/Errors.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QUtf8StringView>

namespace quorvel {

namespace {

[[noreturn]] void throwInvalidUtf8()
{
    throw FormatError(QStringLiteral("Invalid UTF-8 text"));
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
        throwInvalidUtf8();
}

QString decodeUtf8Strict(const QByteArray &bytes)
{
    // Stateless, so that a sequence cut off at the end counts as an error instead of pending.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throwInvalidUtf8();
    return text;
}

} // namespace quorvel
