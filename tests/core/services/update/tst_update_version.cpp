/*
 * Checks how version strings are normalized and compared, and how the program's version is read
 * from a YAML manifest. The string checks are table-driven: Qt Test runs a slot once per row added
 * by the slot of the same name ending in _data. The manifest checks create an AppVersion on the
 * built-in manifest or on a file in a temporary folder, then wait for the coroutine returned by
 * load() before looking at the result.
 */
#include "core/services/update/AppVersion.h"
#include "core/services/update/VersionUtils.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace quorvel;

class TestUpdateVersion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void normalizeVersion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("plain") << QStringLiteral("1.4.2") << QStringLiteral("1.4.2");
        QTest::newRow("leading v and build") << QStringLiteral("v1.4.2+17") << QStringLiteral("1.4.2+17");
        QTest::newRow("upper V") << QStringLiteral("V2.0.0") << QStringLiteral("2.0.0");
        QTest::newRow("words around") << QStringLiteral("release 2.0.1 (build 7)") << QStringLiteral("2.0.1");
        QTest::newRow("dashes with plus") << QStringLiteral("1-2-3+4") << QStringLiteral("1.2.3+4");
        // Without a plus sign the 4 is not taken as a build number and is dropped, just as the 7
        // in "(build 7)" is above.
        QTest::newRow("dashes without plus") << QStringLiteral("1-2-3-4") << QStringLiteral("1.2.3");
        QTest::newRow("leading zeros") << QStringLiteral("01.02.003") << QStringLiteral("1.2.3");
        // Two numbers are not padded to 1.5.0; the result is empty, as it is for text without
        // digits.
        QTest::newRow("only two numbers") << QStringLiteral("1.5") << QStringLiteral("");
        QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("");
        QTest::newRow("no digits") << QStringLiteral("latest") << QStringLiteral("");
        QTest::newRow("first dotted match wins") << QStringLiteral("build 9 of 1.2.3") << QStringLiteral("1.2.3");
        // Twenty nines exceed even an unsigned 64-bit integer (about 1.8e19), so that part becomes
        // 0 while the other two are still read.
        QTest::newRow("too large counts as zero") << QStringLiteral("99999999999999999999.1.2") << QStringLiteral("0.1.2");
        QTest::newRow("non-ascii digits ignored") << QStringLiteral("١.٢.٣") << QStringLiteral("");
    }
    void normalizeVersion()
    {
        QFETCH(QString, text);
        QFETCH(QString, normalized);
        QCOMPARE(quorvel::normalizeVersion(text), normalized);
    }

    void compareVersions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("build makes newer") << QStringLiteral("1.4.2") << QStringLiteral("v1.4.2+3") << -1;
        QTest::newRow("equal") << QStringLiteral("1.4.2") << QStringLiteral("1.4.2") << 0;
        QTest::newRow("older patch with big build") << QStringLiteral("1.4.2") << QStringLiteral("1.4.1+99") << 1;
        // As text "10" would sort before "9"; as numbers 10 is the newer build.
        QTest::newRow("build compares numerically") << QStringLiteral("1.4.2+10") << QStringLiteral("1.4.2+9") << 1;
        QTest::newRow("minor beats patch") << QStringLiteral("1.10.0") << QStringLiteral("1.9.99") << 1;
        QTest::newRow("explicit zero build equals none") << QStringLiteral("1.4.2+0") << QStringLiteral("1.4.2") << 0;
        // "1.5" has no normalized form, so the pair compares as 0 rather than as older.
        QTest::newRow("unparsable counts as equal") << QStringLiteral("1.5") << QStringLiteral("9.9.9") << 0;
        QTest::newRow("major decides") << QStringLiteral("2.0.0") << QStringLiteral("10.0.0") << -1;
    }
    void compareVersions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        const int result = quorvel::compareVersions(a, b);
        // Reduces the result to -1, 0 or 1, so the size of the returned number does not matter.
        // Swapping the arguments must flip the sign.
        QCOMPARE((result > 0) - (result < 0), sign);
        const int reverse = quorvel::compareVersions(b, a);
        QCOMPARE((reverse > 0) - (reverse < 0), -sign);
    }

    void builtInManifestCarriesTheProjectVersion()
    {
        AppVersion version;
        QSignalSpy changed(&version, &AppVersion::changed);
        QCOMPARE(QCoro::waitFor(version.load()), QStringLiteral(QUORVEL_PROJECT_VERSION));
        QCOMPARE(version.value(), QStringLiteral(QUORVEL_PROJECT_VERSION));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(QCoro::waitFor(version.load()), QStringLiteral(QUORVEL_PROJECT_VERSION));
        // The second load finds the same version, so the count stays at 1 and listeners are not
        // told again.
        QCOMPARE(changed.count(), 1);
    }

    void unusableManifestLeavesTheVersionEmpty_data()
    {
        QTest::addColumn<QByteArray>("content");
        // A null array, unlike an empty one, tells the test not to create the file at all.
        QTest::newRow("missing file") << QByteArray();
        QTest::newRow("not a mapping") << QByteArray("- 1.2.3\n");
        QTest::newRow("no version entry") << QByteArray("name: ferl\n");
        QTest::newRow("blank version") << QByteArray("version: '   '\n");
        QTest::newRow("broken yaml") << QByteArray("version: [1.2\n");
    }
    void unusableManifestLeavesTheVersionEmpty()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("version.yaml"));
        if (!content.isNull()) {
            // The file object lives only in this block, so its destructor flushes and closes the
            // file before load() reads it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        AppVersion version(path);
        QCOMPARE(QCoro::waitFor(version.load()), QString());
    }

    void manifestVersionIsTrimmed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("version.yaml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("version: ' 3.1.4+2 '\n");
        // Closing flushes the buffered text; the file object is still alive when load() reads the
        // path.
        file.close();
        AppVersion version(path);
        QCOMPARE(QCoro::waitFor(version.load()), QStringLiteral("3.1.4+2"));
    }
};

QTEST_GUILESS_MAIN(TestUpdateVersion)
#include "tst_update_version.moc"
