/*
 * Checks the texts shown for an update: byte sizes, progress labels, dialog wording, download
 * error messages and the parsed release notes. Nearly all tests are tables, in which a _data
 * function supplies rows and the function of the same name runs once for each. Parsed notes are
 * first flattened to one string by describe(), so that a row can state its expected lines as plain
 * text.
 */
#include "core/services/update/ReleaseNotes.h"
#include "core/services/update/UpdateTexts.h"

#include <QTest>

using namespace quorvel;

// These let the types travel through test data columns and QFETCH. The macro has to stand at
// global scope.
Q_DECLARE_METATYPE(quorvel::ByteUnits)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(quorvel::UpdateDownloadError)

namespace {

using Kind = ReleaseNoteLine::Kind;

// Writes each line as its kind, a colon and its text, joined by bars: a heading A followed by a
// bullet b gives H:A|B:b. An empty list gives an empty string, whereas a heading without text
// still shows as H:.
QString describe(const QList<ReleaseNoteLine> &lines)
{
    QStringList parts;
    for (const ReleaseNoteLine &line : lines) {
        const QString kind = line.kind == Kind::heading  ? QStringLiteral("H")
                             : line.kind == Kind::bullet ? QStringLiteral("B")
                                                         : QStringLiteral("T");
        parts.append(kind + u':' + line.text);
    }
    return parts.join(u'|');
}

// Typed as 64 bits so that products stay in range: 3 * kib * kib * kib is 3221225472, too large
// for a 32-bit int. It also matches the qint64 column, since QtTest requires each value to have
// exactly its column's type.
constexpr qint64 kib = 1024;

} // namespace

class TestUpdateTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Units step by 1024. Below 10 a scaled value keeps one decimal, from 10 on it has none, and
    // plain bytes never have one.
    void formatsBytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("latin");
        QTest::newRow("below a kilobyte") << qint64(512) << QStringLiteral("512 Б") << QStringLiteral("512 B");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("0 Б") << QStringLiteral("0 B");
        QTest::newRow("1023 stays bytes") << qint64(1023) << QStringLiteral("1023 Б") << QStringLiteral("1023 B");
        QTest::newRow("exactly a kilobyte") << kib << QStringLiteral("1.0 КБ") << QStringLiteral("1.0 KB");
        QTest::newRow("one and a half") << qint64(1536) << QStringLiteral("1.5 КБ") << QStringLiteral("1.5 KB");
        QTest::newRow("ten kilobytes, no decimal") << 10 * kib << QStringLiteral("10 КБ") << QStringLiteral("10 KB");
        // The choice of decimals comes before rounding: 10199 / 1024 is about 9.96, which is below
        // 10, so it keeps its decimal and prints as 10.0 and not 10.
        QTest::newRow("9.96 KB keeps its decimal") << qint64(10199) << QStringLiteral("10.0 КБ")
                                                   << QStringLiteral("10.0 KB");
        // The cast cuts 103014.4 to 103014 bytes, which is still about 100.6 KB and rounds up to
        // 101.
        QTest::newRow("rounded whole") << qint64(100.6 * kib) << QStringLiteral("101 КБ") << QStringLiteral("101 KB");
        QTest::newRow("megabytes") << qint64(1536000) << QStringLiteral("1.5 МБ") << QStringLiteral("1.5 MB");
        QTest::newRow("2.9 MB") << qint64(3072000) << QStringLiteral("2.9 МБ") << QStringLiteral("2.9 MB");
        QTest::newRow("gigabytes") << 3 * kib * kib * kib << QStringLiteral("3.0 ГБ") << QStringLiteral("3.0 GB");
        // Gigabytes are the last unit, so the number simply grows: 5 * 1024 = 5120.
        QTest::newRow("no unit above GB") << 5 * kib * kib * kib * kib << QStringLiteral("5120 ГБ")
                                          << QStringLiteral("5120 GB");
    }
    void formatsBytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, russian);
        QFETCH(QString, latin);
        QCOMPARE(UpdateTexts::formatBytes(bytes, ByteUnits::russian), russian);
        QCOMPARE(UpdateTexts::formatBytes(bytes, ByteUnits::latin), latin);
    }

    void formatsBytesWithAPointInAnyLocale()
    {
        // A default-constructed QLocale copies the current default, which is put back before the
        // comparison. QCOMPARE returns on failure, and the Russian locale, with its decimal comma,
        // would otherwise leak into later tests.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        const QString shown = UpdateTexts::formatBytes(1536, ByteUnits::russian);
        QLocale::setDefault(previous);
        QCOMPARE(shown, QStringLiteral("1.5 КБ"));
    }

    void progressLabels_data()
    {
        QTest::addColumn<std::optional<qint64>>("received");
        QTest::addColumn<std::optional<qint64>>("total");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("footer");
        using O = std::optional<qint64>;
        // The dialog label uses Russian units and no percentage, the footer Latin units with one.
        // 1536000 bytes are 1.46 MB and 3072000 are 2.93 MB, hence 1.5 and 2.9.
        QTest::newRow("half way") << O(1536000) << O(3072000) << QStringLiteral("1.5 МБ / 2.9 МБ")
                                  << QStringLiteral("1.5 MB / 2.9 MB (50%)");
        QTest::newRow("no total") << O(2048) << O() << QStringLiteral("2.0 КБ") << QStringLiteral("2.0 KB");
        // A percentage of zero cannot be computed, so the footer drops the total as well, while
        // the dialog still shows it.
        QTest::newRow("total zero: no percentage") << O(10) << O(0) << QStringLiteral("10 Б / 0 Б")
                                                   << QStringLiteral("10 B");
        // Without a received count both labels are empty, even though the total is known.
        QTest::newRow("nothing received yet") << O() << O(100) << QString() << QString();
        // 300 of 200 would be 150%. Only the percentage is capped; the byte counts are shown as
        // they came.
        QTest::newRow("more than the total caps at 100%") << O(300) << O(200) << QStringLiteral("300 Б / 200 Б")
                                                          << QStringLiteral("300 B / 200 B (100%)");
        QTest::newRow("percentage rounds") << O(1) << O(3) << QStringLiteral("1 Б / 3 Б")
                                           << QStringLiteral("1 B / 3 B (33%)");
        QTest::newRow("percentage rounds up") << O(2) << O(3) << QStringLiteral("2 Б / 3 Б")
                                              << QStringLiteral("2 B / 3 B (67%)");
    }
    void progressLabels()
    {
        QFETCH(std::optional<qint64>, received);
        QFETCH(std::optional<qint64>, total);
        QFETCH(QString, dialog);
        QFETCH(QString, footer);
        QCOMPARE(UpdateTexts::dialogProgressLabel(received, total), dialog);
        QCOMPARE(UpdateTexts::footerProgressLabel(received, total), footer);
    }

    void dialogTexts()
    {
        QCOMPARE(UpdateTexts::dialogTitle(QStringLiteral("1.4.0")), QStringLiteral("Обновление v1.4.0"));
        // An empty version is inserted as it is, with no replacement text.
        QCOMPARE(UpdateTexts::dialogTitle(QString()), QStringLiteral("Обновление v"));
        QCOMPARE(UpdateTexts::dialogSubtitle(QStringLiteral("1.3.2"), QStringLiteral("1.4.0")),
                 QStringLiteral("Сейчас установлена v1.3.2, новая — v1.4.0."));
    }

    void downloadErrorMessages_data()
    {
        QTest::addColumn<UpdateDownloadError>("error");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("retry");
        using E = UpdateDownloadError;
        const QString generic = QStringLiteral("Не удалось скачать обновление.");
        // The only row without a retry: as long as the file is unpublished, downloading again
        // cannot help.
        QTest::newRow("missingAsset") << E::missingAsset
                                      << QStringLiteral("Файл установщика пока не опубликован. Попробуйте позже.")
                                      << false;
        QTest::newRow("unauthorized") << E::unauthorized << QStringLiteral("Нет доступа к обновлению.") << true;
        QTest::newRow("notFound") << E::notFound << QStringLiteral("Файл обновления не найден.") << true;
        QTest::newRow("network") << E::network << QStringLiteral("Нет подключения к интернету.") << true;
        QTest::newRow("timeout") << E::timeout << QStringLiteral("Слишком долгое подключение. Попробуйте снова.")
                                 << true;
        QTest::newRow("io") << E::io << QStringLiteral("Не удалось сохранить файл обновления.") << true;
        QTest::newRow("checksum") << E::checksum
                                  << QStringLiteral("Файл обновления повреждён при загрузке. Попробуйте ещё раз.")
                                  << true;
        // The last four errors share the generic message but still offer a retry.
        QTest::newRow("inProgress") << E::inProgress << generic << true;
        QTest::newRow("server") << E::server << generic << true;
        QTest::newRow("tls") << E::tls << generic << true;
        QTest::newRow("unknown") << E::unknown << generic << true;
    }
    void downloadErrorMessages()
    {
        QFETCH(UpdateDownloadError, error);
        QFETCH(QString, message);
        QFETCH(bool, retry);
        QCOMPARE(UpdateTexts::downloadErrorMessage(error), message);
        QCOMPARE(UpdateTexts::offersRetry(error), retry);
    }

    // Lines are trimmed first and blank ones dropped. Leading # signs make a heading with or
    // without a space after them, while - and * need a space to make a bullet.
    void releaseNotes_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("lines");
        QTest::newRow("headings, bullets, blanks and text")
            << QStringLiteral("## Исправления\n- ошибка при копировании\n\n  * новое меню  \nПросто текст")
            << QStringLiteral("H:Исправления|B:ошибка при копировании|B:новое меню|T:Просто текст");
        QTest::newRow("heading without a space") << QStringLiteral("#Заголовок") << QStringLiteral("H:Заголовок");
        QTest::newRow("marker without a space stays text")
            << QStringLiteral("-без пробела\n*звёздочка") << QStringLiteral("T:-без пробела|T:*звёздочка");
        QTest::newRow("only blank lines") << QStringLiteral("\n   \n\t\n") << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("CRLF and trailing tabs") << QStringLiteral("# Версия\r\n- пункт\t\r\n")
                                                << QStringLiteral("H:Версия|B:пункт");
        // Numbering, bold and links pass through as text. The bare ### stays as a heading with
        // empty text and is not dropped as blank.
        QTest::newRow("no other markup") << QStringLiteral("1. **жирный** [ссылка](http://x)\n### ")
                                         << QStringLiteral("T:1. **жирный** [ссылка](http://x)|H:");
        // Only the marker and one space are removed, so of the three spaces after the dash two
        // remain.
        QTest::newRow("bullet keeps the rest as it is") << QStringLiteral("-   отступ")
                                                        << QStringLiteral("B:  отступ");
    }
    void releaseNotes()
    {
        QFETCH(QString, notes);
        QFETCH(QString, lines);
        QCOMPARE(describe(parseReleaseNotes(notes)), lines);
    }
};

QTEST_GUILESS_MAIN(TestUpdateTexts)
#include "tst_update_texts.moc"
