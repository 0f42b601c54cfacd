/*
 * Checks which folder a file dialog starts in: the one its window last used, then the documents
 * folder, with home as the fallback when neither is an existing directory. The choice itself is
 * tested as a plain function over a data table, using folders in one temporary tree. The dialogs
 * are then tested through fileSelected, the signal that carries a choice back to their window, and
 * are built but never shown.
 */
#include "ui/dialogs/FileDialogFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

using namespace quorvel::ui;

class TestFileDialogFolder : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;

    QString folder(const QString &name) const { return m_root.filePath(name); }

    // Asks for the start folder with this machine's own documents and home paths, so the dialog
    // tests also hold where no documents folder exists.
    static QString expectedStart(const QString &lastFolder)
    {
        return FileDialogFolder::startFolder(
            lastFolder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // The names "gone" and "missing" are not created here; the table rows rely on them being
        // absent.
        for (const char *name : {"documents", "last", "home"})
            QVERIFY(QDir().mkpath(folder(QString::fromLatin1(name))));
    }

    void startFolder_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("documents");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no last folder") << QString() << QStringLiteral("documents") << QStringLiteral("documents");
        QTest::newRow("last folder exists")
            << QStringLiteral("last") << QStringLiteral("documents") << QStringLiteral("last");
        QTest::newRow("last folder gone")
            << QStringLiteral("gone") << QStringLiteral("documents") << QStringLiteral("documents");
        QTest::newRow("last is a file") << QStringLiteral("last/file.json") << QStringLiteral("documents")
                                        << QStringLiteral("documents");
        QTest::newRow("no documents folder") << QString() << QStringLiteral("missing") << QStringLiteral("home");
    }
    void startFolder()
    {
        QFETCH(QString, last);
        QFETCH(QString, documents);
        QFETCH(QString, expected);
        // Backs the "last is a file" row: the path exists but is no directory, so it must be
        // passed over. The temporary QFile closes at the end of the statement.
        QFile(folder(QStringLiteral("last/file.json"))).open(QIODevice::WriteOnly);
        const QString lastPath = last.isEmpty() ? QString() : folder(last);
        QCOMPARE(FileDialogFolder::startFolder(lastPath, folder(documents), folder(QStringLiteral("home"))),
                 folder(expected));
    }

    // The dialogs of one window share where the user last was; another window starts afresh.
    void dialogsOpenWhereTheWindowLastChoseAFile()
    {
        QWidget window;
        auto *child = new QWidget(&window);
        // Passing a nested widget shows that the dialog is parented to the top-level window. The
        // unique_ptr is declared after the window, so the dialog is deleted before its parent
        // could delete it as well.
        std::unique_ptr<QFileDialog> first(FileDialogFolder::create(child, QStringLiteral("Импорт JSON")));
        QCOMPARE(first->parentWidget(), &window);
        QCOMPARE(first->windowTitle(), QStringLiteral("Импорт JSON"));
        QCOMPARE(first->directory().absolutePath(), QDir(expectedStart({})).absolutePath());

        // Emitted by hand in place of a user's choice. phrases.json is never created: only its
        // folder has to exist.
        Q_EMIT first->fileSelected(folder(QStringLiteral("last/phrases.json")));
        std::unique_ptr<QFileDialog> second(FileDialogFolder::create(&window, QStringLiteral("Экспорт CSV")));
        QCOMPARE(second->directory().absolutePath(), folder(QStringLiteral("last")));

        QWidget otherWindow;
        std::unique_ptr<QFileDialog> elsewhere(FileDialogFolder::create(&otherWindow, QStringLiteral("Импорт CSV")));
        QCOMPARE(elsewhere->directory().absolutePath(), QDir(expectedStart({})).absolutePath());

        // The folder went away between two dialogs: back to the documents folder.
        QTemporaryDir passing;
        Q_EMIT second->fileSelected(passing.filePath(QStringLiteral("images.zip")));
        passing.remove();
        std::unique_ptr<QFileDialog> third(FileDialogFolder::create(&window, QStringLiteral("Импорт изображений")));
        QCOMPARE(third->directory().absolutePath(), QDir(expectedStart({})).absolutePath());
    }
};

QTEST_MAIN(TestFileDialogFolder)
#include "tst_file_dialog_folder.moc"
