/*
 * Joins folder and name exactly as given, so callers lower-case the name before passing it in.
 */
#include "core/storage/StoreFilePaths.h"

namespace quorvel {

StoreFilePaths StoreFilePaths::forStore(const QString &folder, const QString &name)
{
    const QString base = folder + u'/' + name;
    const QString data = base + dataExtension();
    return {data, data + u'c', base + QStringLiteral(".lock")};
}

} // namespace quorvel
