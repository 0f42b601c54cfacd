/*
 * Runs one GET through its phases, with a single timer that each new phase restarts with its own
 * limit. The reply's signals move the phase forward, the head and body collect in m_outcome or go
 * to the sink, and onFinished settles the result. Aborts after a time limit or a sink error also
 * end in onFinished, so there is one way out. The owner calls start once, waits for done and then
 * reads outcome.
 */
#include "core/services/update/UpdateHttpExchange.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace quorvel {
namespace {

using Kind = UpdateTransportError::Kind;

} // namespace

Kind transportErrorKind(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError: return Kind::tls;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError: return Kind::timeout;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::UnknownProxyError: return Kind::socket;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProtocolFailure: return Kind::protocol;
    // HTTP status errors such as 404 would land here too, but onFinished sorts those out as
    // refusals before asking for a kind.
    default: return Kind::other;
    }
}

UpdateHttpExchange::UpdateHttpExchange(QNetworkAccessManager &manager, const QNetworkRequest &request,
                                       UpdateHttpLimits limits, UpdateHttpBodySink *sink)
    : m_manager(manager), m_request(request), m_limits(limits), m_sink(sink)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &UpdateHttpExchange::onTimeout);
}

UpdateHttpExchange::~UpdateHttpExchange()
{
    if (!m_reply)
        return;
    // Disconnected first, because abort emits finished synchronously and would call onFinished on
    // an object being destroyed.
    disconnect(m_reply, nullptr, this, nullptr);
    if (m_reply->isRunning())
        m_reply->abort();
    m_reply->deleteLater();
}

void UpdateHttpExchange::start()
{
    m_reply = m_manager.get(m_request);
    connect(m_reply, &QNetworkReply::requestSent, this, &UpdateHttpExchange::onRequestSent);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &UpdateHttpExchange::onHead);
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateHttpExchange::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateHttpExchange::onFinished);
    enterPhase(Phase::connecting, m_limits.connect);
}

void UpdateHttpExchange::enterPhase(Phase phase, std::chrono::milliseconds limit)
{
    m_phase = phase;
    m_timer.start(limit);
}

void UpdateHttpExchange::onRequestSent()
{
    // Qt may emit requestSent more than once. The check keeps a repeat from restarting the head
    // limit or pulling the phase back from the body.
    if (m_phase == Phase::connecting)
        enterPhase(Phase::awaitingHead, m_limits.head);
}

void UpdateHttpExchange::onHead()
{
    // Both metaDataChanged and onReadyRead lead here. Only the first valid head counts, so the
    // sink is begun once.
    if (m_phase != Phase::connecting && m_phase != Phase::awaitingHead)
        return;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return;
    m_outcome.status = status.toInt();
    m_outcome.location = QUrl::fromEncoded(m_reply->rawHeader("Location"));
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // A missing or negative length leaves m_contentLength unset, which also switches off the short
    // body check in onFinished.
    if (length.isValid() && length.toLongLong() >= 0)
        m_contentLength = length.toLongLong();
    enterPhase(Phase::readingBody, m_limits.body);
    if (!streamsBody())
        return;
    try {
        // A length of zero is passed on as unknown, so the sink gets either a positive total or
        // none.
        m_sink->begin(m_contentLength > 0 ? m_contentLength : std::nullopt);
    } catch (...) {
        failWithSinkError(std::current_exception());
    }
}

bool UpdateHttpExchange::streamsBody() const
{
    return m_sink && m_outcome.status == 200;
}

void UpdateHttpExchange::onReadyRead()
{
    // Data can be reported before the head was handled, and the status must be known before the
    // bytes can be sorted.
    if (m_phase == Phase::connecting || m_phase == Phase::awaitingHead)
        onHead();
    if (m_phase != Phase::readingBody || m_outcome.sinkError)
        return;
    const QByteArray chunk = m_reply->readAll();
    // Restarting turns the body limit into a limit on silence. With 30 seconds, chunks arriving 20
    // seconds apart may go on for minutes; without the flag the whole body has those 30 seconds.
    if (m_limits.bodyLimitPerChunk)
        m_timer.start(m_limits.body);
    if (m_outcome.status != 200)
        return; // the body of a refusal is read and dropped
    // Counted with or without a sink, since onFinished compares the sum with the announced length.
    m_bodyBytes += chunk.size();
    if (!m_sink) {
        m_outcome.body += chunk;
        return;
    }
    try {
        if (!chunk.isEmpty())
            m_sink->write(chunk);
    } catch (...) {
        failWithSinkError(std::current_exception());
    }
}

void UpdateHttpExchange::failWithSinkError(std::exception_ptr error)
{
    // Stored before the abort, which runs onFinished synchronously. Set later, the abort would be
    // reported as a transport failure.
    m_outcome.sinkError = std::move(error);
    m_reply->abort();
}

void UpdateHttpExchange::onTimeout()
{
    // Also recorded before the abort, so that onFinished sees a timeout and phaseName can tell
    // where it happened.
    m_timedOutIn = m_phase;
    m_reply->abort();
}

QString UpdateHttpExchange::phaseName() const
{
    switch (m_timedOutIn.value_or(m_phase)) {
    case Phase::connecting: return QStringLiteral("connecting");
    case Phase::awaitingHead: return QStringLiteral("waiting for the response head");
    case Phase::readingBody: return QStringLiteral("reading the response body");
    case Phase::idle:
    case Phase::done: break;
    }
    return QStringLiteral("waiting");
}

void UpdateHttpExchange::onFinished()
{
    // A second finished signal must not change a settled outcome or announce done again.
    if (m_phase == Phase::done)
        return;
    m_timer.stop();
    const QNetworkReply::NetworkError error = m_reply->error();
    if (!m_outcome.sinkError && !m_timedOutIn && error == QNetworkReply::NoError)
        onReadyRead(); // whatever arrived together with the end of the answer

    // Qt reports a status such as 404 as an error, yet it is a complete answer for the caller, so
    // failure stays unset. Redirects pass the same way, and even a timeout while reading a
    // refusal's body does not turn it into a failure.
    const bool refused = m_outcome.status && *m_outcome.status != 200;
    if (!m_outcome.sinkError && !refused) {
        // Tested before the reply's error, because the abort after a time limit leaves an error of
        // its own that would hide the cause.
        if (m_timedOutIn) {
            m_outcome.failure = Kind::timeout;
            m_outcome.failureText = QStringLiteral("Time limit exceeded while ") + phaseName() + QStringLiteral(": ")
                                    + m_request.url().toDisplayString();
        } else if (error != QNetworkReply::NoError) {
            m_outcome.failure = transportErrorKind(error);
            m_outcome.failureText = m_reply->errorString();
        } else if (!m_outcome.status) {
            m_outcome.failure = Kind::protocol;
            m_outcome.failureText = QStringLiteral("The answer carried no HTTP status");
        } else if (m_contentLength && m_bodyBytes < *m_contentLength) {
            // The toolkit does not always notice a connection that closed before the announced
            // length; a short body would otherwise pass for a complete one.
            m_outcome.failure = Kind::protocol;
            m_outcome.failureText = QStringLiteral("The connection closed after ") + QString::number(m_bodyBytes)
                                    + QStringLiteral(" of ") + QString::number(*m_contentLength)
                                    + QStringLiteral(" bytes of the answer");
        }
    }
    m_phase = Phase::done;
    // Announced from the event loop, so the awaiting code never resumes inside the reply's own
    // signal handling (an abort emits finished synchronously).
    QMetaObject::invokeMethod(this, &UpdateHttpExchange::done, Qt::QueuedConnection);
}

} // namespace quorvel
