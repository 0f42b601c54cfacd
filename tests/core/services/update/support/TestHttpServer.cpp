/*
 * Accepts loopback connections, collects each request until its blank line, records it and answers
 * from the route table. Control runs from onNewConnection() through onReadyRead() to answer(), and
 * on to sendChunks() when the body is sent in timed pieces. Everything is driven by signals and
 * timers, so the test must keep its event loop running. Call listen() or listenTls() before
 * building URLs, since the port is known only then. Routes are looked up per request and can be
 * changed while the server runs.
 */
#include "TestHttpServer.h"

#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

namespace quorvel::test {
namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    // Clients go by the number, so other codes share a placeholder phrase.
    default: return "Status";
    }
}

} // namespace

TestRoute TestRoute::ok(const QByteArray &body, const QByteArray &contentType)
{
    TestRoute route;
    route.body = body;
    route.headers.append({"Content-Type", contentType});
    return route;
}

// No Content-Type is added; a caller that needs one appends it to headers.
TestRoute TestRoute::withStatus(int status, const QByteArray &body)
{
    TestRoute route;
    route.status = status;
    route.body = body;
    return route;
}

TestHttpServer::TestHttpServer(QObject *parent) : QObject(parent) {}

TestHttpServer::~TestHttpServer() = default;

bool TestHttpServer::listen()
{
    m_server = std::make_unique<QTcpServer>();
    connect(m_server.get(), &QTcpServer::newConnection, this, &TestHttpServer::onNewConnection);
    // No port is given, so the system picks a free one and parallel test runs do not collide.
    return m_server->listen(QHostAddress::LocalHost);
}

bool TestHttpServer::listenTls(const QSslConfiguration &configuration)
{
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(configuration);
    // A TLS server announces a connection only once its handshake is done.
    connect(server.get(), &QTcpServer::pendingConnectionAvailable, this, &TestHttpServer::onNewConnection);
    // Makes url() build https addresses.
    m_tls = true;
    m_server = std::move(server);
    return m_server->listen(QHostAddress::LocalHost);
}

void TestHttpServer::setRoute(const QByteArray &path, const TestRoute &route)
{
    // An existing route for the path is replaced.
    m_routes.insert(path, route);
}

QUrl TestHttpServer::url(const QString &path, const QString &host) const
{
    return urlWithScheme(m_tls ? QStringLiteral("https") : QStringLiteral("http"), path, host);
}

QUrl TestHttpServer::urlWithScheme(const QString &scheme, const QString &path, const QString &host) const
{
    QUrl url;
    url.setScheme(scheme);
    url.setHost(host);
    url.setPort(port());
    url.setPath(path);
    return url;
}

quint16 TestHttpServer::port() const
{
    // Gives 0 before the server listens.
    return m_server ? m_server->serverPort() : 0;
}

int TestHttpServer::requestCount(const QByteArray &path) const
{
    int count = 0;
    for (const RecordedRequest &request : m_requests)
        count += request.path == path ? 1 : 0;
    return count;
}

std::optional<RecordedRequest> TestHttpServer::lastRequest(const QByteArray &path) const
{
    // Searched from the back, because requests are appended in order of arrival.
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it) {
        if (it->path == path)
            return *it;
    }
    return std::nullopt;
}

quint16 TestHttpServer::closedPort()
{
    QTcpServer probe;
    // The system hands out a free port, which is noted and released again.
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void TestHttpServer::onNewConnection()
{
    // One signal may stand for several waiting connections, so the queue is drained.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // The socket would otherwise stay a child of m_server.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            // Deferred, because the socket is still emitting its own signal here.
            socket->deleteLater();
        });
        // Data that came in before readyRead was connected would raise no new signal, and the
        // request would hang.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void TestHttpServer::onReadyRead(QTcpSocket *socket)
{
    // A request may arrive in pieces, so the bytes are kept per socket until the header block is
    // complete. The reference is last used before answer(), which may close the socket and so drop
    // the entry.
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // Splitting at the line feed leaves a carriage return on the lines, which trimmed() removes
    // below.
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    // For "GET /a HTTP/1.1\r\nHost: x\r\n\r\n" end is 24, so 28 bytes go, the blank line included.
    buffer.remove(0, end + 4);

    RecordedRequest request;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    // A query string stays part of the path, so "/a?x=1" does not match a route for "/a".
    request.path = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        // Skips lines without a colon or without a name. A repeated header keeps its last value.
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    // Recorded before answering, so stalled requests are counted too.
    m_requests.append(request);
    answer(socket, request);
}

void TestHttpServer::answer(QTcpSocket *socket, const RecordedRequest &request)
{
    const TestRoute route = m_routes.value(request.path, TestRoute::withStatus(404, "no route"));
    // The connection stays open and silent, which lets a client's timeout run out.
    if (route.stall == TestRoute::Stall::beforeHead)
        return;

    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reasonPhrase(route.status) + "\r\n";
    for (const auto &[name, value] : route.headers)
        head += name + ": " + value + "\r\n";
    // Gives the full body size even if a stall sends less: with a 100-byte body and
    // stallAfterBytes 40, the client is promised 100 and can tell that 60 are lacking.
    if (route.sendContentLength)
        head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (route.stall == TestRoute::Stall::cutOff) {
        socket->write(head + route.body.left(route.stallAfterBytes));
        // Pending bytes are still sent before the connection closes.
        socket->disconnectFromHost();
        return;
    }
    socket->write(head);

    if (route.stall == TestRoute::Stall::afterHead) {
        socket->write(route.body.left(route.stallAfterBytes));
        if (route.closeAfterStall)
            socket->disconnectFromHost();
        return;
    }
    // Plain slices of the body, not HTTP chunked encoding: 10 bytes with chunkSize 4 go out as 4,
    // 4 and 2.
    if (route.chunkSize > 0) {
        sendChunks(socket, route.body, route.chunkSize, route.chunkDelayMs);
        return;
    }
    socket->write(route.body);
    socket->disconnectFromHost();
}

void TestHttpServer::sendChunks(QPointer<QTcpSocket> socket, QByteArray rest, int chunkSize, int delayMs)
{
    // The client may hang up during the delay; the QPointer is then null once the socket is
    // deleted.
    if (!socket)
        return;
    socket->write(rest.left(chunkSize));
    // Pushes the piece out now instead of leaving it in the socket's write buffer.
    socket->flush();
    rest.remove(0, chunkSize);
    if (rest.isEmpty()) {
        socket->disconnectFromHost();
        return;
    }
    // The remaining bytes are captured by value, so they outlive this call and the route they came
    // from.
    QTimer::singleShot(delayMs, this, [this, socket, rest, chunkSize, delayMs] {
        sendChunks(socket, rest, chunkSize, delayMs);
    });
}

} // namespace quorvel::test
