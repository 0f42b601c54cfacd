#pragma once

#include "core/services/update/UpdateHttpExchange.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>

class QNetworkAccessManager;

namespace quorvel {

class UpdateSecurityContext;

struct UpdateHttpRequest
{
    QUrl url;
    QByteArray accept;
    QString userAgent;
    // Headers only the update server may see (the access key, the install id). They go with a
    // request, and with each redirect hop, only when mayCarryPrivateHeaders allows that URL.
    QList<QPair<QByteArray, QByteArray>> privateHeaders;
    std::function<bool(const QUrl &)> mayCarryPrivateHeaders;
    UpdateHttpLimits limits;
    UpdateHttpBodySink *sink = nullptr; // receives a 200 body instead of the response
};

struct UpdateHttpResponse
{
    int status = 0;
    QByteArray body; // empty when a sink took it
};

// GET requests for the update flow: HTTP/1.1, no cache, the shared TLS context, and redirects
// followed here (at most five, never from https to http) so that private headers are decided
// again for every hop instead of travelling to wherever the server points.
class UpdateHttpClient
{
public:
    static constexpr int maxRedirects = 5;

    UpdateHttpClient(QNetworkAccessManager &manager, UpdateSecurityContext &security);

    // Yields the final status and body; throws UpdateTransportError when no complete answer
    // arrived, or whatever the sink threw.
    QCoro::Task<UpdateHttpResponse> get(UpdateHttpRequest request);

private:
    [[nodiscard]] QNetworkRequest buildRequest(const UpdateHttpRequest &request, const QUrl &url);

    QNetworkAccessManager &m_manager;
    UpdateSecurityContext &m_security;
};

} // namespace quorvel
