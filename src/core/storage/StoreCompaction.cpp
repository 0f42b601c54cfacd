#include "core/storage/StoreCompaction.h"

#include "core/common/Errors.h"
#include "core/storage/StoreFile.h"

#include <QFile>
#include <cstring>
#include <filesystem>
#include <memory>

namespace quorvel {

namespace {

std::filesystem::path nativePath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

} // namespace

void StoreCompaction::copyFrames(StoreFile &source, StoreFile &target, const std::vector<Span> &spans)
{
    std::unique_ptr<char[]> input(new char[bufferSize]);
    qint64 inputOffset = 0;
    qint64 inputSize = 0;
    std::vector<char> output;
    output.reserve(static_cast<size_t>(bufferSize) * 2);
    qint64 written = 0;

    for (size_t i = 0; i < spans.size();) {
        // Frames that follow each other in the file are copied as one run.
        qint64 position = spans[i].offset;
        qint64 end = position + spans[i].length;
        for (++i; i < spans.size() && spans[i].offset == end; ++i)
            end += spans[i].length;

        while (position < end) {
            if (position < inputOffset || position >= inputOffset + inputSize) {
                // Dead frames between live ones are skipped, not read.
                inputOffset = position;
                inputSize = source.read(position, input.get(), bufferSize);
                if (inputSize <= 0)
                    throw FileSystemError(QStringLiteral("Unexpected end of file while compacting"), source.path());
            }
            const qint64 take = std::min(end, inputOffset + inputSize) - position;
            const char *from = input.get() + (position - inputOffset);
            output.insert(output.end(), from, from + take);
            position += take;
            if (static_cast<qsizetype>(output.size()) >= bufferSize) {
                target.write(written, output.data(), static_cast<qint64>(output.size()));
                written += static_cast<qint64>(output.size());
                output.clear();
            }
        }
    }
    if (!output.empty())
        target.write(written, output.data(), static_cast<qint64>(output.size()));
}

void StoreCompaction::replaceFile(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(nativePath(from), nativePath(to), error);
    if (error)
        throw FileSystemError(QStringLiteral("Cannot replace file: ") + QString::fromStdString(error.message()), to,
                              error.value());
}

} // namespace quorvel
