#include "ui/platform/GlobalShortcut.h"
#include "ui/platform/X11GlobalShortcut.h"

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

using namespace quorvel;
using namespace quorvel::ui;

namespace {

constexpr quint32 spaceSymbol = 0x20;

// Another X client on the same display, to hold a key the way another program would.
class OtherClient
{
public:
    OtherClient() : m_connection(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~OtherClient() { xcb_disconnect(m_connection); }
    OtherClient(const OtherClient &) = delete;
    OtherClient &operator=(const OtherClient &) = delete;

    // Grabs the key with exactly these modifiers; returns whether the server agreed.
    bool grab(quint32 symbol, quint16 modifiers)
    {
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *reply = xcb_get_keyboard_mapping_reply(
            m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, quint8(count)), nullptr);
        const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(reply);
        xcb_keycode_t code = 0;
        for (int i = 0; i < count && code == 0; ++i) {
            if (symbols[i * reply->keysyms_per_keycode] == symbol) {
                code = xcb_keycode_t(setup->min_keycode + i);
            }
        }
        std::free(reply);
        xcb_generic_error_t *error =
            xcb_request_check(m_connection, xcb_grab_key_checked(m_connection, 1, m_root, modifiers, code,
                                                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        const bool granted = code != 0 && error == nullptr;
        std::free(error);
        return granted;
    }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_root;
};

// Presses keys on the display the way a user would, through the XTEST extension.
bool press(const QString &keys)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
    return xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
}

} // namespace

// The global shortcut on a real X server: the key arrives from whichever window has the focus, with NumLock on or
// off, only with its own modifiers; a key another program holds is reported as taken; a released key is free again.
class TestX11GlobalShortcut : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != u"xcb") {
            QSKIP("needs an X server in DISPLAY (run under xvfb-run)");
        }
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
            QSKIP("needs xdotool to press keys");
        }
        QVERIFY(X11GlobalShortcut::isAvailable());
    }

    void keyArrivesOnlyWithItsModifiers()
    {
        const std::unique_ptr<GlobalShortcut> shortcut = GlobalShortcut::forThisDesktop();
        QSignalSpy activated(shortcut.get(), &GlobalShortcut::activated);
        shortcut->setKey(QKeySequence(QStringLiteral("Ctrl+Alt+Space")));
        QCOMPARE(shortcut->status(), GlobalShortcutStatus::active);

        QVERIFY(press(QStringLiteral("ctrl+alt+space")));
        QTRY_COMPARE(activated.count(), 1);

        // NumLock changes the modifier state the server compares; the key must still arrive.
        QVERIFY(press(QStringLiteral("Num_Lock")));
        QVERIFY(press(QStringLiteral("ctrl+alt+space")));
        QTRY_COMPARE(activated.count(), 2);
        QVERIFY(press(QStringLiteral("Num_Lock")));

        QVERIFY(press(QStringLiteral("ctrl+space")));
        QVERIFY(press(QStringLiteral("ctrl+alt+shift+space")));
        QTest::qWait(300);
        QCOMPARE(activated.count(), 2);
    }

    void keyHeldByAnotherProgramIsTaken()
    {
        OtherClient other;
        QVERIFY(other.grab(spaceSymbol, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));

        const std::unique_ptr<GlobalShortcut> shortcut = GlobalShortcut::forThisDesktop();
        QSignalSpy changes(shortcut.get(), &GlobalShortcut::statusChanged);
        shortcut->setKey(QKeySequence(QStringLiteral("Ctrl+Alt+Space")));
        // The refusal comes back from the server a moment later.
        QTRY_COMPARE(shortcut->status(), GlobalShortcutStatus::taken);

        // Another key is free.
        shortcut->setKey(QKeySequence(QStringLiteral("Ctrl+Alt+F7")));
        QCOMPARE(shortcut->status(), GlobalShortcutStatus::active);
        QTest::qWait(200);
        QCOMPARE(shortcut->status(), GlobalShortcutStatus::active);
    }

    void releasedKeyIsFreeForOthers()
    {
        const std::unique_ptr<GlobalShortcut> shortcut = GlobalShortcut::forThisDesktop();
        QSignalSpy activated(shortcut.get(), &GlobalShortcut::activated);
        shortcut->setKey(QKeySequence(QStringLiteral("Ctrl+Alt+Space")));
        QCOMPARE(shortcut->status(), GlobalShortcutStatus::active);
        shortcut->setKey(QKeySequence());
        QCOMPARE(shortcut->status(), GlobalShortcutStatus::off);

        QVERIFY(press(QStringLiteral("ctrl+alt+space")));
        QTest::qWait(300);
        QCOMPARE(activated.count(), 0);
        OtherClient other;
        QVERIFY(other.grab(spaceSymbol, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));
    }

    void keysThisDesktopCannotNameAreRefused()
    {
        const std::unique_ptr<GlobalShortcut> shortcut = GlobalShortcut::forThisDesktop();
        // A Cyrillic letter has no symbol in the table of Latin keys the grab can use.
        shortcut->setKey(QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(0x0416))));
        QCOMPARE(shortcut->status(), GlobalShortcutStatus::unsupportedKey);
    }
};

int main(int argc, char *argv[])
{
    // The test runner asks every widget test for the offscreen platform; this one needs the display when there is one.
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        xcb_connection_t *probe = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(probe) == 0) {
            qputenv("QT_QPA_PLATFORM", "xcb");
        }
        xcb_disconnect(probe);
    }
    QApplication app(argc, argv);
    TestX11GlobalShortcut test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_global_shortcut.moc"
