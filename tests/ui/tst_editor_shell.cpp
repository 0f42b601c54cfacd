/*
 * Checks the shared editor frame through a minimal editor placed straight in a plain host widget:
 * the route focus takes, the dismissal request sent by both closing buttons, and how the frame's
 * size follows its host. Each test builds its own host on the stack and parents the editor to it,
 * so the editor is deleted with the host when the test ends.
 */
#include "ui/dialogs/EditorShell.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/widgets/EditorHeader.h"
#include "ui/widgets/SaveButton.h"
#include "ui/widgets/TitleBarIconButton.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

using namespace quorvel::ui;

namespace {

// The smallest editor: one field, half the host's size. It stands in the host itself, where a
// dialog would otherwise hold it.
class SampleEditor final : public EditorShell
{
public:
    explicit SampleEditor(QWidget *host) : EditorShell(QStringLiteral("sample"), host)
    {
        // Makes the host the real parent, so the editor appears when the host is shown and is
        // deleted with it.
        setParent(host);
        setHeader(
            new EditorHeader(QStringLiteral("sample"), MaterialIcons::edit, QStringLiteral("Пример"), QString(), this));
        field = new QLineEdit(bodyContent());
        columns()->addWidget(field);
        finishFrame();
        followHost();
    }

    QLineEdit *field;

protected:
    // An 800 by 600 host gives 400 by 300; the fixed size serves only when there is no host.
    QSize arrangeForHost() override { return host() != nullptr ? host()->size() / 2 : QSize(300, 200); }
};

} // namespace

class EditorShellTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void focusRunsFromTheHeaderThroughTheBodyToTheButtons()
    {
        QWidget host;
        auto *editor = new SampleEditor(&host);
        host.resize(800, 600);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        const QList<QWidget *> expected{editor->header()->closeButton(), editor->field, editor->cancelButton(),
                                        editor->saveButton()};
        QList<QWidget *> order;
        // The focus chain is a ring, so the walk ends when it comes back to the editor. Widgets
        // outside the expected list are skipped: only the relative order of these four is tested.
        QWidget *next = editor;
        do {
            if (expected.contains(next)) {
                order.append(next);
            }
            next = next->nextInFocusChain();
        } while (next != editor);
        QCOMPARE(order, expected);
    }

    void closeAndCancelBothAskForDismissal_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("header close") << QStringLiteral("sampleEditorClose");
        QTest::newRow("cancel") << QStringLiteral("sampleEditorCancel");
    }

    void closeAndCancelBothAskForDismissal()
    {
        QFETCH(QString, button);
        QWidget host;
        auto *editor = new SampleEditor(&host);
        host.resize(800, 600);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QSignalSpy dismissed(editor, &EditorShell::dismissRequested);
        auto *target = editor->findChild<QAbstractButton *>(button);
        QVERIFY(target != nullptr);
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(dismissed.count(), 1);
        QVERIFY(editor->findChild<QAbstractButton *>(QStringLiteral("sampleEditorSave")) == editor->saveButton());
    }

    void aResizedHostIsFollowedByEasing()
    {
        QWidget host;
        host.resize(800, 600);
        auto *editor = new SampleEditor(&host);
        // Hidden, the first size is taken at once.
        QCOMPARE(editor->size(), QSize(400, 300));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        host.resize(600, 500);
        // The first wait catches the start of the easing. Without it the second could pass before
        // anything moved, with the old size still in place.
        QTRY_VERIFY(editor->isResizing());
        QTRY_VERIFY(!editor->isResizing());
        QCOMPARE(editor->size(), QSize(300, 250));
        QVERIFY(editor->body()->objectName() == QStringLiteral("sampleEditorBody"));
    }
};

QTEST_MAIN(EditorShellTest)
#include "tst_editor_shell.moc"
