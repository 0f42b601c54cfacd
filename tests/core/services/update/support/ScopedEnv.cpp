/*
 * Saves a variable's old state before each change and restores the states on destruction.
 */
#include "ScopedEnv.h"

#include <QtGlobal>

namespace quorvel::test {

ScopedEnv::~ScopedEnv()
{
    // Newest first: after two set() calls on one name, the value from before the first call is put
    // back last and wins.
    for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
        if (it->second)
            qputenv(it->first.constData(), *it->second);
        else
            qunsetenv(it->first.constData());
    }
}

void ScopedEnv::remember(const char *name)
{
    // An empty optional means "was not set", which differs from being set to an empty value.
    const std::optional<QByteArray> old =
        qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
    m_saved.append({QByteArray(name), old});
}

ScopedEnv &ScopedEnv::set(const char *name, const QByteArray &value)
{
    remember(name);
    qputenv(name, value);
    return *this;
}

ScopedEnv &ScopedEnv::unset(const char *name)
{
    remember(name);
    qunsetenv(name);
    return *this;
}

} // namespace quorvel::test
