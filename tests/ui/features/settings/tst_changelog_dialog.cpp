/*
 * Opens the change log dialog over a real window and checks what it makes of complete, missing,
 * empty and bundled logs. Most tests write a log into a temporary folder, open it through the
 * fixture and wait for the content to leave its loading phase, because the blocks and texts are
 * not ready when the dialog appears. Closing is seen through a flag that the fixture's coroutine
 * sets once the dialog's task has finished. The last test passes no path and compares the log it
 * gets with the version in the program's manifest.
 */
#include "core/services/update/AppVersion.h"
#include "core/theme/AppColorSchemes.h"
#include "ui/dialogs/BlurDialog.h"
#include "ui/effects/StaggeredFadeSlide.h"
#include "ui/features/settings/changelog/ChangelogContent.h"
#include "ui/features/settings/changelog/ChangelogDialog.h"
#include "ui/features/settings/changelog/ChangelogEntryBlock.h"
#include "ui/theme/ThemeController.h"
#include "ui/widgets/TitleBarIconButton.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvel;
using namespace quorvel::ui;
using namespace Qt::StringLiterals;

namespace {

// A themed window with the change log opened over it.
class ChangelogFixture
{
public:
    // The result of the wait is stored, not checked here: when the window does not become active,
    // open() returns null and the test fails at its own QVERIFY.
    ChangelogFixture() : theme(&window)
    {
        theme.apply(ThemeMode::light, AppColorSchemes::defaultAccent);
        window.resize(1000, 800);
        window.show();
        window.activateWindow();
        m_exposed = QTest::qWaitForWindowActive(&window);
    }

    // Starts the dialog and looks for its content straight away. This works because a QCoro task
    // runs at once up to its first suspension, and the dialog must have been built by then.
    ChangelogContent *open(const QString &path)
    {
        if (!m_exposed) {
            return nullptr;
        }
        // The returned task is dropped on purpose; the coroutine goes on by itself and sets closed
        // when the dialog is done.
        run(path);
        return window.findChild<ChangelogContent *>();
    }

    // The centred text currently shown, if the stack shows one.
    [[nodiscard]] QString shownText(const ChangelogContent *content) const
    {
        // The stack shows either a label with a message or a page of another kind. For the latter
        // the cast gives null and the answer is an empty string.
        const auto *stack = content->findChild<QStackedWidget *>();
        const auto *label = qobject_cast<const QLabel *>(stack->currentWidget());
        return label != nullptr ? label->text() : QString();
    }

    // Must stay ahead of theme: members are built in this order, and theme is given the window's
    // address.
    QWidget window;
    ThemeController theme;
    bool closed = false;

private:
    // Takes the path by value, so the coroutine owns its copy and does not depend on the caller's
    // string.
    QCoro::Task<> run(QString path)
    {
        QCoro::Task<void> dialog = showChangelogDialog(&window, std::move(path));
        co_await std::move(dialog);
        closed = true;
    }

    bool m_exposed = false;
};

// Returns the path of the written file, or an empty string when it could not be opened or took
// fewer bytes than given. The file is closed on return, so the content is on disk before the
// dialog reads it.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return {};
    }
    return path;
}

} // namespace

class TestChangelogDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsVersionsWithDatesSectionsAndItems();
    void tellsWhenTheLogIsMissingOrEmpty_data();
    void tellsWhenTheLogIsMissingOrEmpty();
    void blocksEnterOneAfterAnother();
    void bundledLogDescribesThisVersion();
};

void TestChangelogDialog::showsVersionsWithDatesSectionsAndItems()
{
    QTemporaryDir dir;
    // The input has Windows line ends, an item ahead of any section, and a second date with month
    // 13. The item is expected without a heading above it, 2025-03-07 becomes "7 марта 2025 г.",
    // and 2025-13-01, being no date, is shown as written.
    const QString path = writeFile(dir, u"CHANGELOG.md"_s,
                                   "# Changelog\r\n\r\n## [1.2.0] - 2025-03-07\r\n- Без раздела\r\n### Добавлено\r\n"
                                   "- Поиск\r\n\r\n## [1.1.0] - 2025-13-01\r\n### Исправлено\r\n- Сбой\r\n");
    ChangelogFixture fixture;
    ChangelogContent *content = fixture.open(path);
    QVERIFY(content);
    QCOMPARE(content->closeButton()->toolTip(), u"Закрыть"_s);
    QCOMPARE(content->findChild<QLabel *>(u"changelogTitle"_s)->text(), u"Что нового?"_s);
    auto *dialog = fixture.window.findChild<BlurDialog *>();
    QVERIFY(dialog);
    QCOMPARE(dialog->accessibleName(), u"Что нового?"_s);

    QTRY_COMPARE(content->phase(), ChangelogContent::Phase::loaded);
    QCOMPARE(content->list()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const QList<ChangelogEntryBlock *> blocks = content->blocks();
    QCOMPARE(blocks.size(), 2);
    QCOMPARE(blocks.at(0)->shownLines(),
             (QStringList{u"1.2.0"_s, u"7 марта 2025 г."_s, u"• Без раздела"_s, u"Добавлено"_s, u"• Поиск"_s}));
    QCOMPARE(blocks.at(1)->shownLines(), (QStringList{u"1.1.0"_s, u"2025-13-01"_s, u"Исправлено"_s, u"• Сбой"_s}));
    QVERIFY(content->width() <= ChangelogContent::maximumWidth);
    QVERIFY(content->height() <= ChangelogContent::maximumHeight);

    QTest::mouseClick(content->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(fixture.closed);
}

void TestChangelogDialog::tellsWhenTheLogIsMissingOrEmpty_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
    QTest::addColumn<QString>("expected");

    QTest::newRow("missing file") << QByteArray() << u"Не удалось загрузить список изменений."_s;
    // Neither heading counts: the first has no brackets around its version, the second has no
    // date. The log is therefore readable but empty, which is a different message from a failed
    // load.
    QTest::newRow("no valid heading") << QByteArray("# Changelog\n## 1.0.0 - 2025-01-01\n- x\n## [2.0.0]\n")
                                      << u"Список изменений пока пуст."_s;
    // A lone line break stands for the empty file, since an empty byte array already means that no
    // file is written.
    QTest::newRow("empty file") << QByteArray("\n") << u"Список изменений пока пуст."_s;
}

void TestChangelogDialog::tellsWhenTheLogIsMissingOrEmpty()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = bytes.isEmpty() ? dir.filePath(u"absent.md"_s) : writeFile(dir, u"CHANGELOG.md"_s, bytes);
    ChangelogFixture fixture;
    ChangelogContent *content = fixture.open(path);
    QVERIFY(content);
    // Waits for the end of loading and not for a certain phase, because the rows cover both a
    // failed load and an empty log.
    QTRY_VERIFY(content->phase() != ChangelogContent::Phase::loading);
    QCOMPARE(fixture.shownText(content), expected);
    QVERIFY(content->blocks().isEmpty());
    // The dialog stays usable.
    QTest::mouseClick(content->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(fixture.closed);
}

void TestChangelogDialog::blocksEnterOneAfterAnother()
{
    QByteArray text;
    // Counts down from 1.12.0 to 1.1.0, newest first as in a real log. Twelve entries are enough
    // to go past the ninth block, where the delays stop growing.
    for (int i = 12; i >= 1; --i) {
        text += "## [1." + QByteArray::number(i) + ".0] - 2025-01-01\n- item\n";
    }
    QTemporaryDir dir;
    ChangelogFixture fixture;
    ChangelogContent *content = fixture.open(writeFile(dir, u"CHANGELOG.md"_s, text));
    QVERIFY(content);
    QTRY_COMPARE(content->phase(), ChangelogContent::Phase::loaded);
    const QList<ChangelogEntryBlock *> blocks = content->blocks();
    QCOMPARE(blocks.size(), 12);
    // Has to be checked right after loading, while the first entrance is still running; after the
    // waits below it would be complete.
    QVERIFY(blocks.first()->entrance()->progress() < 1.0);
    for (int i = 1; i < blocks.size(); ++i) {
        // Later blocks never start before earlier ones; from the ninth on they start together.
        QVERIFY(blocks.at(i)->entrance()->pendingDelay() >= blocks.at(i - 1)->entrance()->pendingDelay());
    }
    // Index 8 is the ninth block and index 11 the twelfth. Equal delays show that a long log does
    // not keep its last entries waiting ever longer.
    QCOMPARE(blocks.at(11)->entrance()->pendingDelay(), blocks.at(8)->entrance()->pendingDelay());
    for (ChangelogEntryBlock *block : blocks) {
        QTRY_COMPARE(block->entrance()->progress(), 1.0);
    }
}

void TestChangelogDialog::bundledLogDescribesThisVersion()
{
    ChangelogFixture fixture;
    ChangelogContent *content = fixture.open(QString());
    QVERIFY(content);
    QTRY_COMPARE(content->phase(), ChangelogContent::Phase::loaded);
    QVERIFY(!content->blocks().isEmpty());
    // The newest entry names the version the program is built as, so the log is kept current.
    QFile manifest(QString::fromLatin1(AppVersion::builtInManifestPath));
    QVERIFY(manifest.open(QIODevice::ReadOnly));
    // Captures what stands between the quotes after "version:", so version: "1.4.0" gives 1.4.0.
    // Without a match the capture is empty, which the check below reports before the comparison.
    const QRegularExpressionMatch match =
        QRegularExpression(u"version:\\s*\"([^\"]+)\""_s).match(QString::fromUtf8(manifest.readAll()));
    const QString version = match.captured(1);
    QVERIFY(!version.isEmpty());
    QCOMPARE(content->blocks().first()->entry().version, version);
    for (const ChangelogEntryBlock *block : content->blocks()) {
        QVERIFY2(!block->entry().sections.isEmpty(), qPrintable(block->entry().version));
        // A date that cannot be read is shown as written and lacks this ending, so a mistyped date
        // in the bundled log fails here with its text in the message.
        QVERIFY2(block->formattedDate().endsWith(u" г."_s), qPrintable(block->formattedDate()));
    }
}

QTEST_MAIN(TestChangelogDialog)
#include "tst_changelog_dialog.moc"
