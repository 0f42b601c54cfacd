#pragma once

#include "app/SingleInstanceBeacon.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QLocalSocket;

namespace quorvel {

// The second copy's side of the exchange with SingleInstanceBeacon: asks the copy that holds the
// stores to bring its window to the front, or to open its quick-find palette. Never waits on the user-interface thread; the outcome
// arrives as finished() and is logged.
class RunningCopyWakeUp final : public QObject
{
    Q_OBJECT

public:
    static constexpr int answerTimeoutMs = 3000;
    // A copy that is still starting holds the stores before its beacon listens: until the answer
    // time is up, a missing beacon is asked again at this pace.
    static constexpr int retryIntervalMs = 200;

    explicit RunningCopyWakeUp(QObject *parent = nullptr);
    ~RunningCopyWakeUp() override;

    void start(const QString &beaconName, HandOverRequest request = HandOverRequest::show);

Q_SIGNALS:
    // Whether the running copy confirmed the request. Emitted once.
    void finished(bool answered);

private:
    void connectToBeacon();
    void handleSocketError();
    void readAnswer();
    void finish(bool answered, const QString &problem = {});

    QLocalSocket *m_socket;
    QString m_beaconName;
    HandOverRequest m_request = HandOverRequest::show;
    QTimer m_timeout;
    QTimer m_retry;
    bool m_greeted = false;
    bool m_finished = false;
};

} // namespace quorvel
