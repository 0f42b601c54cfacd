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
    // The message text carries the path too; a folder such as "Blocks" must not count as a lock.
    QString message = error.message();
    if (!error.path().isEmpty())
        message.remove(error.path());
    return message.contains(QStringLiteral("lock"), Qt::CaseInsensitive);
}

} // namespace quorvel
