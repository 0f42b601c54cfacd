/*
 * Shared helpers for the fuzz targets: a codec table and a folder path, each built on first use
 * and kept for later inputs, and a file writer that aborts the process when opening or writing
 * reports failure.
 */
#include "FuzzSupport.h"

#include "core/features/images/data/ImageCardAdapter.h"
#include "core/features/images/data/ImageFilterAdapter.h"
#include "core/features/labels/data/LabelAdapter.h"
#include "core/features/phrases/data/PhraseAdapter.h"
#include "core/features/phrases/data/TagAdapter.h"
#include "core/storage/RecordCodecTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdlib>

namespace quorvel::fuzz {

std::shared_ptr<const RecordCodecTable> domainCodecs()
{
    // Built once, even if first calls overlap; callers then share ownership of this table,
    // read-only.
    static const std::shared_ptr<const RecordCodecTable> table = [] {
        auto codecs = std::make_shared<RecordCodecTable>();
        codecs->add(std::make_shared<PhraseAdapter>());
        codecs->add(std::make_shared<TagAdapter>());
        codecs->add(std::make_shared<ImageCardAdapter>());
        codecs->add(std::make_shared<ImageFilterAdapter>());
        codecs->add(std::make_shared<LabelAdapter>());
        return codecs;
    }();
    return table;
}

const QString &scratchFolder()
{
    static const QString folder = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        // The process id keeps parallel runs apart: process 42 gets a folder ending in
        // quorvel-fuzz-42.
        const QString path = base + QStringLiteral("/quorvel-fuzz-") + QString::number(QCoreApplication::applicationPid());
        QDir().mkpath(path);
        std::atexit([] { QDir(scratchFolder()).removeRecursively(); });
        return path;
    }();
    return folder;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // Truncating matters when a path is reused: 3 bytes written over 10 leave 3, with no tail of
    // the earlier input.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        std::abort();
}

} // namespace quorvel::fuzz
