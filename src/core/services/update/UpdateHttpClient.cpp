/*
 * Performs a GET as a chain of exchanges, one per redirect hop, and returns the last status and
 * body. Each hop builds a fresh request, so the TLS configuration and the private headers are
 * settled anew for its URL. Errors of the sink and of the transport leave as exceptions, while an
 * HTTP refusal is an ordinary response.
 */
#include "core/services/update/UpdateHttpClient.h"

#include "core/services/update/UpdateSecurityContext.h"

#include <QNetworkAccessManager>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace quorvel {
namespace {

// Deletion goes through the event loop, so an exchange is not destroyed while one of its own
// signals may still be on the stack.
struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool mayFollow(const QUrl &from, const QUrl &to)
{
    const QString scheme = to.scheme().toLower();
    if (!to.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return false;
    return !(from.scheme().toLower() == QLatin1String("https") && scheme == QLatin1String("http"));
}

} // namespace

UpdateHttpClient::UpdateHttpClient(QNetworkAccessManager &manager, UpdateSecurityContext &security)
    : m_manager(manager), m_security(security)
{
}

QNetworkRequest UpdateHttpClient::buildRequest(const UpdateHttpRequest &request, const QUrl &url)
{
    QNetworkRequest networkRequest(url);
    networkRequest.setSslConfiguration(m_security.resolve());
    // Qt would otherwise follow redirects itself and resend the raw headers without asking
    // mayCarryPrivateHeaders.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    networkRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    networkRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    networkRequest.setHeader(QNetworkRequest::UserAgentHeader, request.userAgent);
    networkRequest.setRawHeader("accept", request.accept);
    // Byte counts and digests refer to the bytes as stored, not to a compressed transfer.
    networkRequest.setRawHeader("Accept-Encoding", "identity");
    // Without a predicate the private headers stay out.
    if (request.mayCarryPrivateHeaders && request.mayCarryPrivateHeaders(url)) {
        for (const auto &[name, value] : request.privateHeaders)
            networkRequest.setRawHeader(name, value);
    }
    return networkRequest;
}

QCoro::Task<UpdateHttpResponse> UpdateHttpClient::get(UpdateHttpRequest request)
{
    QUrl url = request.url;
    for (int hop = 0;; ++hop) {
        const std::unique_ptr<UpdateHttpExchange, DeleteLater> exchange(
            new UpdateHttpExchange(m_manager, buildRequest(request, url), request.limits, request.sink));
        exchange->start();
        // The exchange queues done, so it cannot fire between start and this wait, even when the
        // reply ends at once.
        co_await qCoro(exchange.get(), &UpdateHttpExchange::done);

        const UpdateHttpExchange::Outcome &outcome = exchange->outcome();
        if (outcome.sinkError)
            std::rethrow_exception(outcome.sinkError);
        if (outcome.failure)
            throw UpdateTransportError(*outcome.failure, outcome.failureText);
        const int status = outcome.status.value_or(0);
        // A relative Location such as /v2/app.exe keeps the scheme and host of the current URL.
        const QUrl next = url.resolved(outcome.location);
        // Hops 0 to 4 may follow a redirect, so there are at most six requests. A redirect that
        // may not be followed is returned as it is, for example status 302 with an empty body.
        if (isRedirect(status) && hop < maxRedirects && !outcome.location.isEmpty() && mayFollow(url, next)) {
            url = next;
            continue;
        }
        co_return UpdateHttpResponse{status, outcome.body};
    }
}

} // namespace quorvel
