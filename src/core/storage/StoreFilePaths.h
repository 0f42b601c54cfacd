#pragma once

#include <QString>

namespace quorvel {

// The files of a store named N (lower-cased) in folder F: F/N.store, F/N.storec and F/N.lock.
struct StoreFilePaths
{
    QString data;
    QString compaction;
    QString lock;

    [[nodiscard]] static StoreFilePaths forStore(const QString &folder, const QString &name);
    [[nodiscard]] static QString dataExtension() { return QStringLiteral(".store"); }
};

} // namespace quorvel
