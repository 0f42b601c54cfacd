#include "core/storage/StoreLockError.h"

#include "core/common/Errors.h"

namespace quorvel {

namespace {

// The code Windows reports when another process holds a lock on the file.
constexpr int lockViolationCode = 33;

} // namespace

bool isStoreLockError(const FileSystemError &error)
{
    if (error.osErrorCode() == lockViolationCode)
        return true;
    if (!error.path().isEmpty() && error.path().toLower().endsWith(QStringLiteral(".lock")))
        return true;
    return error.message().contains(QStringLiteral("lock"), Qt::CaseInsensitive);
}

} // namespace quorvel
