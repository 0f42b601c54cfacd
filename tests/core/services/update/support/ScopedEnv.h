#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <optional>

namespace quorvel::test {

// Sets or clears environment variables for one test and puts the old values back afterwards.
class ScopedEnv
{
public:
    ScopedEnv() = default;
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

    ScopedEnv &set(const char *name, const QByteArray &value);
    ScopedEnv &unset(const char *name);

private:
    void remember(const char *name);

    QList<QPair<QByteArray, std::optional<QByteArray>>> m_saved;
};

} // namespace quorvel::test
