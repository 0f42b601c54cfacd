#pragma once

#include "core/services/update/UpdateNetworkErrors.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <exception>
#include <optional>

class QNetworkAccessManager;

namespace quorvel {

// How a failure the toolkit reports is told apart: the way to the server (socket), the TLS
// handshake, a connection that broke off mid-answer (protocol), a time limit, or anything else.
[[nodiscard]] UpdateTransportError::Kind transportErrorKind(QNetworkReply::NetworkError error);

// Time limits of one request: until the request is on the wire (connection and TLS handshake),
// until the answer's head arrives, and for the body, either as a whole or per chunk.
struct UpdateHttpLimits
{
    std::chrono::milliseconds connect{0};
    std::chrono::milliseconds head{0};
    std::chrono::milliseconds body{0};
    bool bodyLimitPerChunk = false;
};

// Receives the body of a 200 answer as it arrives. Exceptions thrown here end the exchange and
// reach the awaiting caller unchanged.
class UpdateHttpBodySink
{
public:
    virtual ~UpdateHttpBodySink() = default;
    virtual void begin(std::optional<qint64> contentLength) = 0;
    virtual void write(const QByteArray &chunk) = 0;
};

// One GET request with its three time limits. Emits done() exactly once; the reply is aborted
// when the exchange goes away early.
class UpdateHttpExchange : public QObject
{
    Q_OBJECT

public:
    struct Outcome
    {
        std::optional<int> status; // set once the head arrived
        QByteArray body;           // the 200 body when there is no sink
        QUrl location;             // the Location header of a redirect
        std::optional<UpdateTransportError::Kind> failure;
        QString failureText;
        std::exception_ptr sinkError;
    };

    UpdateHttpExchange(QNetworkAccessManager &manager, const QNetworkRequest &request, UpdateHttpLimits limits,
                       UpdateHttpBodySink *sink);
    ~UpdateHttpExchange() override;

    void start();
    [[nodiscard]] bool isDone() const noexcept { return m_phase == Phase::done; }
    [[nodiscard]] const Outcome &outcome() const noexcept { return m_outcome; }

Q_SIGNALS:
    void done();

private:
    enum class Phase { idle, connecting, awaitingHead, readingBody, done };

    void onRequestSent();
    void onHead();
    void onReadyRead();
    void onFinished();
    void onTimeout();
    void enterPhase(Phase phase, std::chrono::milliseconds limit);
    void failWithSinkError(std::exception_ptr error);
    [[nodiscard]] bool streamsBody() const;
    [[nodiscard]] QString phaseName() const;

    QNetworkAccessManager &m_manager;
    QNetworkRequest m_request;
    UpdateHttpLimits m_limits;
    UpdateHttpBodySink *m_sink;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timer;
    Phase m_phase = Phase::idle;
    std::optional<Phase> m_timedOutIn;
    std::optional<qint64> m_contentLength; // as announced by the head
    qint64 m_bodyBytes = 0;                // of a 200 answer, as received
    Outcome m_outcome;
};

} // namespace quorvel
