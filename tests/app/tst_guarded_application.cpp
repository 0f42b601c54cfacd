/*
 * Checks that an exception thrown while an event is delivered ends up in the session log with its
 * text, leaves one crash log and does not stop the event loop. The application object built in
 * main is under test: the events sent, the mouse click and the queued slots all pass through it.
 * Before a test runs, init sets up a log fixture and then the logger. The test provokes a failure,
 * reads the session log back, counts the crash logs and finally waits for a timer to fire.
 */
#include "app/GuardedApplication.h"
#include "core/common/Errors.h"
#include "core/logging/LoggerFixture.h"

#include <QEvent>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <stdexcept>

using namespace quorvel;
using test::LoggerFixture;

// The slot column below holds this type, and test data columns need it as a metatype. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

// QEvent::User and above is left to applications, so no event of Qt's own makes FailingObject
// throw.
const auto failingEventType = static_cast<QEvent::Type>(QEvent::User + 1);

class FailingObject final : public QObject
{
public:
    bool event(QEvent *event) override
    {
        if (event->type() == failingEventType)
            throw StateError(QStringLiteral("Store is closed."));
        return QObject::event(event);
    }
};

class FailingButton final : public QWidget
{
protected:
    void mousePressEvent(QMouseEvent *) override { throw std::runtime_error("click handler failed"); }
};

} // namespace

class TestGuardedApplication : public QObject
{
    Q_OBJECT

private:
    std::optional<LoggerFixture> m_fixture;

    [[nodiscard]] QString sessionText() const { return LoggerFixture::readText(*AppLogger::logFilePath()); }

    // The application must still deliver events after the failure.
    static void verifyEventLoopRuns()
    {
        bool delivered = false;
        QObject context;
        // The context is declared after the flag and so dies before it. If the wait times out, the
        // pending call is dropped with the context instead of writing to a dead variable.
        QTimer::singleShot(0, &context, [&delivered] { delivered = true; });
        QTRY_VERIFY(delivered);
    }

private Q_SLOTS:
    void init()
    {
        m_fixture.emplace();
        AppLogger::init();
    }
    void cleanup() { m_fixture.reset(); }

    void eventHandlerFailureIsLoggedAndSurvived()
    {
        FailingObject receiver;
        receiver.setObjectName(QStringLiteral("phraseStore"));
        QEvent event(failingEventType);

        // sendEvent delivers before it returns, so the log can be read at once. A delivery cut
        // short by an exception has to report false.
        QVERIFY(!QCoreApplication::sendEvent(&receiver, &event));

        const QString text = sessionText();
        // The match stops before the event type; the receiver's class and name are matched
        // separately below.
        QVERIFY2(text.contains(QStringLiteral("[ERROR] [app] unhandled error reached the guarded scope\n"
                                              "ERROR: Store is closed.\n"
                                              "while delivering ")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral(" to QObject \"phraseStore\"\n")));
        QCOMPARE(LoggerFixture::crashLogs(m_fixture->logsDir()).size(), 1);
        verifyEventLoopRuns();
    }

    void widgetHandlerFailureIsLoggedAndSurvived()
    {
        FailingButton button;
        button.setObjectName(QStringLiteral("copyButton"));
        button.resize(40, 20);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));

        // The failed delivery counts as not accepted, which QTest points out.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not accepted by receiving widget")));
        QTest::mouseClick(&button, Qt::LeftButton);

        const QString text = sessionText();
        QVERIFY2(text.contains(QStringLiteral("ERROR: click handler failed\nwhile delivering MouseButtonPress to ")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("\"copyButton\"")));
        QCOMPARE(LoggerFixture::crashLogs(m_fixture->logsDir()).size(), 1);
        verifyEventLoopRuns();
    }

    void queuedSlotFailureIsLoggedAndSurvived_data()
    {
        QTest::addColumn<std::function<void()>>("slot");
        QTest::addColumn<QString>("errorText");
        // One row throws an exception that carries a text, the other an int, which has none and
        // must be logged as an unknown exception.
        QTest::newRow("standard exception")
            << std::function<void()>([] { throw ArgumentError(QStringLiteral("Tag name cannot be empty.")); })
            << QStringLiteral("Tag name cannot be empty.");
        QTest::newRow("anything else") << std::function<void()>([] { throw 42; }) << QStringLiteral("unknown exception");
    }
    void queuedSlotFailureIsLoggedAndSurvived()
    {
        QFETCH(std::function<void()>, slot);
        QFETCH(QString, errorText);
        QObject context;

        // The slot runs later, from the event loop that QTRY_VERIFY spins, so the exception does
        // not pass through this function.
        QTimer::singleShot(0, &context, slot);

        QTRY_VERIFY(sessionText().contains(QStringLiteral("ERROR: ") + errorText + u'\n'));
        QCOMPARE(LoggerFixture::crashLogs(m_fixture->logsDir()).size(), 1);
        verifyEventLoopRuns();
    }
};

int main(int argc, char *argv[])
{
    // Written out because QTEST_MAIN would create a plain application object, and the guarded one
    // has to exist before any test makes a widget.
    GuardedApplication app(argc, argv);
    TestGuardedApplication test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guarded_application.moc"
