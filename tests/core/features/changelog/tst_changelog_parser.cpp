/*
 * Pins down which changelog lines the parser takes as versions, sections and items, and how dates
 * are shown. Each grammar row gives the input as lines and the expected result in the text form
 * made by describe(), so a whole parsed tree is compared as one string. In that form a version is
 * "version|date", a section title is indented by two spaces and put in brackets, and an item is
 * indented by four. Date rows pair a text with a locale, and dates that cannot be read must come
 * back unchanged.
 */
#include "core/features/changelog/ChangelogParser.h"

#include <QTest>

using namespace quorvel;
using namespace Qt::StringLiterals;

namespace {

// One line per version, section and item, so that a mismatch reads as text in the failure output.
QString describe(const QList<ChangelogEntry> &entries)
{
    QStringList lines;
    for (const ChangelogEntry &entry : entries) {
        lines.append(entry.version + u'|' + entry.date);
        for (const ChangelogSection &section : entry.sections) {
            // A section without a title prints as "[]", which is how the rows below show items
            // standing before the first section heading.
            lines.append(QStringLiteral("  [") + section.title + u']');
            for (const QString &item : section.items) {
                lines.append(QStringLiteral("    ") + item);
            }
        }
    }
    return lines.join(u'\n');
}

// Joins the parts with line feeds and adds none at the end. Inputs and expected texts are both
// built with it, so they match the output of describe() exactly.
QString lines(std::initializer_list<const char16_t *> parts)
{
    QStringList result;
    for (const char16_t *part : parts) {
        result.append(QString::fromUtf16(part));
    }
    return result.join(u'\n');
}

} // namespace

class TestChangelogParser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parsesTheGrammar_data();
    void parsesTheGrammar();
    void crlfFilesReadLikeLfFiles();
    void formatsDates_data();
    void formatsDates();
};

void TestChangelogParser::parsesTheGrammar_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("heading with brackets and date") << lines({u"## [1.4.0] - 2025-02-01", u"- Added"})
                                                    << lines({u"1.4.0|2025-02-01", u"  []", u"    Added"});
    // A heading the parser cannot read opens no version, and what follows is dropped, section
    // headings included, until the next valid heading.
    QTest::newRow("heading without brackets drops its lines")
        << lines({u"## 1.4.0 - 2025-02-01", u"- lost", u"### lost too", u"## [1.3.0] - 2025-01-01", u"- kept"})
        << lines({u"1.3.0|2025-01-01", u"  []", u"    kept"});
    // An unreadable heading also ends the version before it; otherwise "lost" would be added to
    // 1.3.0.
    QTest::newRow("heading without date drops its lines")
        << lines({u"## [1.3.0] - 2025-01-01", u"- kept", u"## [1.4.0]", u"- lost"})
        << lines({u"1.3.0|2025-01-01", u"  []", u"    kept"});
    // Without the space the line is no heading at all, so it neither opens a version nor ends the
    // current one and becomes an item of 1.0.0.
    QTest::newRow("no space after the number signs is an item")
        << lines({u"## [1.0.0] - 2024-12-01", u"##[1.4.0]-2025-02-01"})
        << lines({u"1.0.0|2024-12-01", u"  []", u"    ##[1.4.0]-2025-02-01"});
    QTest::newRow("item with surrounding spaces") << lines({u"## [1.0.0] - 2024-12-01", u"   -   Fixed crash   "})
                                                  << lines({u"1.0.0|2024-12-01", u"  []", u"    Fixed crash"});
    QTest::newRow("items before the first section, then sections")
        << lines({u"## [2.0.0] - 2025-05-09", u"- loose", u"", u"### Добавлено", u"- one", u"- two", u"### Исправлено",
                  u"- three"})
        << lines({u"2.0.0|2025-05-09", u"  []", u"    loose", u"  [Добавлено]", u"    one", u"    two",
                  u"  [Исправлено]", u"    three"});
    QTest::newRow("title and text before the first version are dropped")
        << lines({u"# Changelog", u"Some intro", u"- not an item", u"## [0.1.0] - 2024-01-31", u"- first"})
        << lines({u"0.1.0|2024-01-31", u"  []", u"    first"});
    // Just the "- " marker is removed. A wrapped line is not joined to the item above it:
    // "wrapped" and "continuation" become two items, the second without its leading spaces.
    QTest::newRow("other markers, four number signs and continuations are items as written")
        << lines({u"## [1.0.0] - 2024-12-01", u"### Разное", u"* star", u"+ plus", u"#### deep", u"- wrapped",
                  u"  continuation", u"**bold** [link](x)"})
        << lines({u"1.0.0|2024-12-01", u"  [Разное]", u"    * star", u"    + plus", u"    #### deep", u"    wrapped",
                  u"    continuation", u"    **bold** [link](x)"});
    // The untitled section appears when an item needs it, so 1.0.0 prints as a lone version line,
    // while a written section heading is kept even with nothing below it.
    QTest::newRow("empty section keeps its title; version without items has no sections")
        << lines({u"## [1.1.0] - 2025-01-02", u"### Пусто", u"## [1.0.0] - 2024-12-01"})
        << lines({u"1.1.0|2025-01-02", u"  [Пусто]", u"1.0.0|2024-12-01"});
    // One space belongs to the marker "### "; the second one stays in the title, unlike in
    // versions, dates and items, which are trimmed.
    QTest::newRow("section title keeps what follows its marker") << lines({u"## [1.0.0] - 2024-12-01", u"###  Два"})
                                                                 << lines({u"1.0.0|2024-12-01", u"  [ Два]"});
    QTest::newRow("version and date are trimmed, text after the date ignored")
        << lines({u"##   [ 3.0.0-beta ]  -  2025-07-15 (preview)", u"- x"})
        << lines({u"3.0.0-beta|2025-07-15", u"  []", u"    x"});
    QTest::newRow("file order is kept") << lines({u"## [2.0.0] - 2025-02-01", u"- b", u"## [1.0.0] - 2025-01-01", u"- a"})
                                        << lines({u"2.0.0|2025-02-01", u"  []", u"    b", u"1.0.0|2025-01-01", u"  []",
                                                  u"    a"});
    QTest::newRow("no valid heading at all") << lines({u"# Changelog", u"## 1.0.0", u"- x"}) << QString();
    QTest::newRow("empty text") << QString() << QString();
}

void TestChangelogParser::parsesTheGrammar()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(describe(ChangelogParser::parse(text)), expected);
}

void TestChangelogParser::crlfFilesReadLikeLfFiles()
{
    const QString lf = lines({u"# Список", u"## [1.2.0] - 2025-03-07", u"### Добавлено", u"- one  ", u"", u"plain",
                              u"## [1.1.0] - 2025-02-01", u"- two", u""});
    QString crlf = lf;
    // Changes every line ending, the one after the blank line included, so a carriage return left
    // behind would show up as a difference in a title or an item.
    crlf.replace(u"\n"_s, u"\r\n"_s);
    const QList<ChangelogEntry> fromLf = ChangelogParser::parse(lf);
    // Equality alone would also hold for two empty results, and first() below needs a list that is
    // not empty.
    QCOMPARE(fromLf.size(), 2);
    QCOMPARE(ChangelogParser::parse(crlf), fromLf);
    // Trailing spaces are cut, the blank line gives no item, and a line without a marker is still
    // an item.
    QCOMPARE(fromLf.first().sections.first().items, (QStringList{u"one"_s, u"plain"_s}));
}

void TestChangelogParser::formatsDates_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");

    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The day loses its leading zero, since the parts are read as numbers: "07" becomes 7.
    QTest::newRow("russian") << u"2025-03-07"_s << russian << u"7 марта 2025 г."_s;
    QTest::newRow("january") << u"2024-01-31"_s << russian << u"31 января 2024 г."_s;
    QTest::newRow("december") << u"2026-12-15"_s << russian << u"15 декабря 2026 г."_s;
    // The month name stays Russian whatever the locale; the locale decides about the closing
    // suffix.
    QTest::newRow("other locale has no suffix") << u"2025-05-01"_s << english << u"1 мая 2025"_s;
    // Months outside 1 to 12 have no name, so the text is returned as it came.
    QTest::newRow("month 13 as written") << u"2025-13-01"_s << russian << u"2025-13-01"_s;
    QTest::newRow("month 00 as written") << u"2025-00-10"_s << russian << u"2025-00-10"_s;
    QTest::newRow("two parts") << u"2025-03"_s << russian << u"2025-03"_s;
    QTest::newRow("four parts") << u"2025-03-07-01"_s << russian << u"2025-03-07-01"_s;
    QTest::newRow("not a number") << u"2025-xx-07"_s << russian << u"2025-xx-07"_s;
    QTest::newRow("empty day") << u"2025-03-"_s << russian << u"2025-03-"_s;
    // No century is added to a short year and no fixed width is asked for: "25-3-7" gives day 7,
    // month 3, year 25.
    QTest::newRow("short parts read as numbers") << u"25-3-7"_s << russian << u"7 марта 25 г."_s;
}

void TestChangelogParser::formatsDates()
{
    QFETCH(QString, date);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(ChangelogParser::formatDate(date, locale), expected);
}

QTEST_GUILESS_MAIN(TestChangelogParser)
#include "tst_changelog_parser.moc"
