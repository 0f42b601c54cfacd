#pragma once

#include "core/common/Errors.h"

namespace quorvel {

// The server answered with another status than 200. Its text is "HTTP <code>".
class UpdateHttpStatusError : public QuorvelError
{
public:
    explicit UpdateHttpStatusError(int statusCode)
        : QuorvelError(QStringLiteral("HTTP ") + QString::number(statusCode)), m_statusCode(statusCode)
    {
    }

    [[nodiscard]] int statusCode() const noexcept { return m_statusCode; }

private:
    int m_statusCode;
};

// The exchange with the server broke down before a complete answer arrived.
class UpdateTransportError : public QuorvelError
{
public:
    enum class Kind {
        socket,   // no route, refused, reset, name lookup
        tls,      // the TLS handshake failed
        protocol, // the connection closed early or the answer was not HTTP
        timeout,  // a time limit ran out
        other,
    };

    UpdateTransportError(Kind kind, const QString &message) : QuorvelError(message), m_kind(kind) {}

    [[nodiscard]] Kind kind() const noexcept { return m_kind; }

private:
    Kind m_kind;
};

} // namespace quorvel
