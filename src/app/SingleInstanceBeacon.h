#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace quorvel {

// What a later copy asks the running one for.
enum class HandOverRequest {
    show,      // the program was started again: its window comes to the front
    quickFind, // the program was started with --quick-find: the palette opens, the window stays where it is
};

// The running copy's ear for later copies. A copy that finds the stores locked cannot run, but it
// can ask the copy holding them, over a local socket, to bring its window to the front.
//
// The exchange, one line each: the beacon greets with "quorvel <process id>", the caller answers
// "show" (bring the window to the front) or "quick-find" (open the quick-find palette), the beacon
// confirms with "ok" and hangs up. Anything else ends the connection.
class SingleInstanceBeacon final : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxLineBytes = 64;
    static constexpr int idleTimeoutMs = 5000;

    // One name per data folder and user, so that copies on other folders never answer each other.
    [[nodiscard]] static QString nameFor(const QString &storeFolder);
    // The caller's line for a request.
    [[nodiscard]] static QByteArray requestLine(HandOverRequest request);

    explicit SingleInstanceBeacon(QObject *parent = nullptr);
    ~SingleInstanceBeacon() override;

    // Starts listening. Only a copy that holds the stores' locks may call it: a socket of that name
    // still in the way can only be a leftover of a copy that ended without clean-up, and is removed.
    // Returns false (after a warning in the log) when the socket cannot be made.
    bool listen(const QString &name);
    [[nodiscard]] QString serverName() const;

Q_SIGNALS:
    // Another copy asked for the window.
    void showRequested();
    // Another copy asked for the quick-find palette.
    void quickFindRequested();

private:
    void acceptConnections();
    void readRequest(QLocalSocket *socket);

    QLocalServer *m_server;
};

} // namespace quorvel
