/*
 * The asking side of a short line exchange over a local socket. The beacon greets with "quorvel "
 * and a process id, this side sends its request line, and "ok" completes the exchange. While no
 * beacon can be reached, the connection is tried again after a pause. Success, failure and timeout
 * all end in finish, which reports once.
 */
#include "app/RunningCopyWakeUp.h"

#include "app/ForegroundHandOver.h"
#include "app/SingleInstanceBeacon.h"
#include "core/logging/AppLogger.h"

#include <QLocalSocket>

namespace quorvel {

RunningCopyWakeUp::RunningCopyWakeUp(QObject *parent) : QObject(parent), m_socket(new QLocalSocket(this))
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(answerTimeoutMs);
    connect(&m_timeout, &QTimer::timeout, this, [this] { finish(false, QStringLiteral("no answer in time")); });
    m_retry.setSingleShot(true);
    m_retry.setInterval(retryIntervalMs);
    connect(&m_retry, &QTimer::timeout, this, &RunningCopyWakeUp::connectToBeacon);
    connect(m_socket, &QLocalSocket::readyRead, this, &RunningCopyWakeUp::readAnswer);
    connect(m_socket, &QLocalSocket::errorOccurred, this, &RunningCopyWakeUp::handleSocketError);
}

RunningCopyWakeUp::~RunningCopyWakeUp() = default;

void RunningCopyWakeUp::start(const QString &beaconName, HandOverRequest request)
{
    m_beaconName = beaconName;
    m_request = request;
    // Runs across all attempts, so retries do not lengthen the wait.
    m_timeout.start();
    connectToBeacon();
}

void RunningCopyWakeUp::connectToBeacon()
{
    if (m_finished)
        return;
    // Drops what an earlier attempt left; connectToServer needs an unconnected socket.
    m_socket->abort();
    m_socket->connectToServer(m_beaconName);
}

void RunningCopyWakeUp::handleSocketError()
{
    if (m_finished)
        return;
    const QLocalSocket::LocalSocketError error = m_socket->error();
    const bool noBeaconYet =
        error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError;
    // Once the greeting has arrived, these errors end the request too, and no new connection is
    // made.
    if (noBeaconYet && !m_greeted) {
        // Deferred: the socket is still inside its own error report.
        m_retry.start();
        return;
    }
    // The beacon hangs up right after its "ok": read what arrived before the hang-up first.
    readAnswer();
    // Does nothing if readAnswer has just seen the "ok", because the request is then already
    // finished.
    finish(false, m_socket->errorString());
}

void RunningCopyWakeUp::readAnswer()
{
    while (!m_finished && m_socket->canReadLine()) {
        const QByteArray line = m_socket->readLine(SingleInstanceBeacon::maxLineBytes + 1).trimmed();
        if (!m_greeted && line.startsWith("quorvel ")) {
            m_greeted = true;
            // The running copy raises its window next; this copy is the one the user just started,
            // so it may pass the foreground on.
            allowForegroundHandOver(line.mid(8).toLongLong());
            m_socket->write(SingleInstanceBeacon::requestLine(m_request) + '\n');
        } else if (m_greeted && line == "ok") {
            finish(true);
        } else {
            finish(false, QStringLiteral("unexpected answer"));
        }
    }
    // Without this check, a line that never ends would keep filling the buffer until the timeout.
    if (!m_finished && m_socket->bytesAvailable() > SingleInstanceBeacon::maxLineBytes)
        finish(false, QStringLiteral("unexpected answer"));
}

void RunningCopyWakeUp::finish(bool answered, const QString &problem)
{
    if (m_finished)
        return;
    // Set before the abort and the signal, so that a socket error or late data they set off finds
    // the request over and is ignored.
    m_finished = true;
    m_timeout.stop();
    m_retry.stop();
    if (answered) {
        AppLogger::info(LogChannel::app, m_request == HandOverRequest::quickFind
                                             ? QStringLiteral("running copy asked to open quick find")
                                             : QStringLiteral("running copy asked to show its window"));
    } else {
        AppLogger::warn(LogChannel::app, QStringLiteral("running copy did not answer"), problem);
    }
    m_socket->abort();
    Q_EMIT finished(answered);
}

} // namespace quorvel
