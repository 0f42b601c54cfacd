#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QUrl>

#include <memory>

class QTcpSocket;

namespace quorvel::test {

// How the fixture answers one path.
struct TestRoute
{
    enum class Stall {
        none,
        beforeHead, // read the request, never answer
        afterHead,  // send the head and stallAfterBytes of the body, then stop (or close)
        cutOff,     // the head and stallAfterBytes of the body in one write, then close
    };

    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    bool sendContentLength = true;
    Stall stall = Stall::none;
    qsizetype stallAfterBytes = 0;
    bool closeAfterStall = false;
    int chunkSize = 0;    // > 0: the body goes out in pieces of this size
    int chunkDelayMs = 0; // pause between pieces

    static TestRoute ok(const QByteArray &body, const QByteArray &contentType = "application/json");
    static TestRoute withStatus(int status, const QByteArray &body = "refused");
};

struct RecordedRequest
{
    QByteArray method;
    QByteArray path;
    QMap<QByteArray, QByteArray> headers; // names in lower case

    [[nodiscard]] QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    [[nodiscard]] bool hasHeader(const QByteArray &name) const { return headers.contains(name.toLower()); }
};

// A small HTTP/1.1 server on the loopback interface, plain or TLS, that answers each path as its
// route says, records every request, and can stall or cut off answers at chosen points. It runs
// on the test's own event loop, like the client under test.
class TestHttpServer : public QObject
{
    Q_OBJECT

public:
    explicit TestHttpServer(QObject *parent = nullptr);
    ~TestHttpServer() override;

    bool listen();
    bool listenTls(const QSslConfiguration &configuration);

    void setRoute(const QByteArray &path, const TestRoute &route);
    // http:// or https:// (by how it listens, or forced) on the given host name.
    [[nodiscard]] QUrl url(const QString &path, const QString &host = QStringLiteral("127.0.0.1")) const;
    [[nodiscard]] QUrl urlWithScheme(const QString &scheme, const QString &path,
                                     const QString &host = QStringLiteral("127.0.0.1")) const;
    [[nodiscard]] quint16 port() const;

    [[nodiscard]] const QList<RecordedRequest> &requests() const noexcept { return m_requests; }
    [[nodiscard]] int requestCount(const QByteArray &path) const;
    [[nodiscard]] std::optional<RecordedRequest> lastRequest(const QByteArray &path) const;

    // A port on the loopback interface where nothing listens.
    [[nodiscard]] static quint16 closedPort();

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const RecordedRequest &request);
    void sendChunks(QPointer<QTcpSocket> socket, QByteArray rest, int chunkSize, int delayMs);

    std::unique_ptr<QTcpServer> m_server;
    bool m_tls = false;
    QHash<QByteArray, TestRoute> m_routes;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<RecordedRequest> m_requests;
};

} // namespace quorvel::test
