#pragma once

#include <QtGlobal>

namespace quorvel {

// How much of an archive an import is willing to read. They keep a hostile archive (a ZIP bomb, a
// directory of millions of entries) from exhausting memory or disk: the import stops with a clear
// error before it reads past them.
struct ArchiveLimits
{
    // Entries in the archive's directory, counted before the directory is loaded.
    qint64 maxEntries = 100'000;
    // One entry is held in memory at a time; no image file may be larger.
    qint64 maxEntryBytes = qint64{256} * 1024 * 1024;
    // The manifest is decoded whole.
    qint64 maxManifestBytes = qint64{64} * 1024 * 1024;
    // All entries one import unpacks together, manifest included.
    qint64 maxTotalBytes = qint64{16} * 1024 * 1024 * 1024;
};

} // namespace quorvel
