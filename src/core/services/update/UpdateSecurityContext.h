#pragma once

#include <QSslConfiguration>
#include <QString>

#include <functional>
#include <optional>

namespace quorvel {

// The TLS settings of update requests: the system's roots, plus the certificates of the file named
// by FERL_CA_CERT_PATH for networks that inspect TLS. Built once it has loaded; a file that fails
// to load is tried again at the next request.
class UpdateSecurityContext
{
public:
    using PathProvider = std::function<QString()>;

    // Reads FERL_CA_CERT_PATH at every resolve until a custom context has loaded.
    UpdateSecurityContext();
    explicit UpdateSecurityContext(PathProvider caCertPath);

    [[nodiscard]] QSslConfiguration resolve();

private:
    PathProvider m_caCertPath;
    std::optional<QSslConfiguration> m_custom;
};

// The hint written after every failed TLS handshake.
void logTlsHint();

} // namespace quorvel
