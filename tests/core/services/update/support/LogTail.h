#pragma once

#include <QString>
#include <QStringList>

namespace quorvel::test {

// Reads what the application log received since the tail was made (or last marked). The logger
// writes to <FERL_DATA_DIR>/logs; initLogger points it at a test folder once per process.
class LogTail
{
public:
    static void initLogger(const QString &dataDir);

    LogTail();
    void mark();

    [[nodiscard]] QString text() const;
    [[nodiscard]] QStringList lines() const;
    [[nodiscard]] bool contains(const QString &fragment) const { return count(fragment) > 0; }
    [[nodiscard]] int count(const QString &fragment) const;

private:
    [[nodiscard]] static qint64 currentSize();

    qint64 m_offset = 0;
};

} // namespace quorvel::test
