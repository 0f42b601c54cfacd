/*
 * Gives a later copy of the program a name under which to find the running one, and turns what it
 * asks for into a signal. Once listen() succeeds, each incoming connection is greeted, put under a
 * time limit and read until a whole line is there. The line is compared with the texts of
 * requestLine(); a known one is confirmed before the signal goes out, and the connection ends
 * either way.
 */
#include "app/SingleInstanceBeacon.h"

#include "core/logging/AppLogger.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace quorvel {

namespace {

// Gives different spellings of one folder the same text. An existing folder has its symbolic links
// resolved; for a missing one canonicalFilePath() would be empty, so the cleaned absolute path is
// used.
QString comparableFolder(const QString &storeFolder)
{
    const QFileInfo info(storeFolder);
    QString folder = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
#ifdef Q_OS_WIN
    folder = folder.toLower();
#endif
    return folder;
}

} // namespace

QString SingleInstanceBeacon::nameFor(const QString &storeFolder)
{
    // Local socket names are shared by every user of the machine (a file in the temporary folder,
    // a pipe on Windows): the home folder keeps two users on the same data folder path apart.
    const QByteArray identity = (comparableFolder(storeFolder) + u'\n' + QDir::homePath()).toUtf8();
    // 24 hex digits keep 96 bits of the hash; with the prefix the name has 32 characters, however
    // long the folder path is.
    const QByteArray digest = QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("quorvel-") + QString::fromLatin1(digest);
}

QByteArray SingleInstanceBeacon::requestLine(HandOverRequest request)
{
    return request == HandOverRequest::quickFind ? QByteArrayLiteral("quick-find") : QByteArrayLiteral("show");
}

SingleInstanceBeacon::SingleInstanceBeacon(QObject *parent) : QObject(parent), m_server(new QLocalServer(this))
{
    // Only the same user may knock.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstanceBeacon::acceptConnections);
}

SingleInstanceBeacon::~SingleInstanceBeacon() = default;

bool SingleInstanceBeacon::listen(const QString &name)
{
    if (m_server->listen(name))
        return true;
    if (m_server->serverError() == QAbstractSocket::AddressInUseError) {
        // On Unix the socket file of a crashed process stays and blocks the name. Removal is tried
        // once; other errors go straight to the warning.
        QLocalServer::removeServer(name);
        if (m_server->listen(name))
            return true;
    }
    AppLogger::warn(LogChannel::app, QStringLiteral("single instance beacon unavailable"), m_server->errorString());
    return false;
}

QString SingleInstanceBeacon::serverName() const
{
    return m_server->serverName();
}

void SingleInstanceBeacon::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::errorOccurred, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        // A caller that never finishes its line must not hold the connection forever.
        QTimer::singleShot(idleTimeoutMs, socket, &QLocalSocket::abort);
        socket->write("quorvel " + QByteArray::number(QCoreApplication::applicationPid()) + '\n');
    }
}

void SingleInstanceBeacon::readRequest(QLocalSocket *socket)
{
    // A line may arrive in pieces: up to 64 unfinished bytes wait in the buffer for the next
    // readyRead, more end the connection.
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > maxLineBytes)
            socket->abort();
        return;
    }
    const QByteArray line = socket->readLine(maxLineBytes + 1).trimmed();
    const bool show = line == requestLine(HandOverRequest::show);
    if (!show && line != requestLine(HandOverRequest::quickFind)) {
        socket->abort();
        return;
    }
    socket->write("ok\n");
    // Closes only after the buffered "ok" is sent; abort() would drop it.
    socket->disconnectFromServer();
    if (show) {
        Q_EMIT showRequested();
    } else {
        Q_EMIT quickFindRequested();
    }
}

} // namespace quorvel
