#pragma once

#include <QApplication>

namespace quorvel {

// The application object whose event delivery is the guarded scope: an exception that escapes a
// slot or an event handler is logged with a crash log, and the program keeps running.
class GuardedApplication final : public QApplication
{
    Q_OBJECT

public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace quorvel
