/*
 * Turns change log text into entries in one pass over its lines, and separately writes a date out
 * in Russian words. Two open flags hold the parser's state: items and section headings count only
 * while a version is open, and the next "## " line or the end of the text closes whatever is still
 * open.
 */
#include "core/features/changelog/ChangelogParser.h"

#include <QRegularExpression>

#include <array>

namespace quorvel {

namespace {

const std::array<QString, 12> &genitiveMonths()
{
    static const std::array<QString, 12> months = {
        QStringLiteral("января"), QStringLiteral("февраля"), QStringLiteral("марта"),    QStringLiteral("апреля"),
        QStringLiteral("мая"),    QStringLiteral("июня"),    QStringLiteral("июля"),     QStringLiteral("августа"),
        QStringLiteral("сентября"), QStringLiteral("октября"), QStringLiteral("ноября"), QStringLiteral("декабря"),
    };
    return months;
}

} // namespace

QList<ChangelogEntry> ChangelogParser::parse(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\\r?\\n"));
    // Not anchored at the end, so text after the date is ignored.
    static const QRegularExpression heading(
        QStringLiteral("^##\\s*\\[([^\\]]+)\\]\\s*-\\s*([0-9]{4}-[0-9]{2}-[0-9]{2})"));

    QList<ChangelogEntry> result;
    // The version being read and its section collecting items, each only while open.
    ChangelogEntry entry;
    bool entryOpen = false;
    ChangelogSection section;
    bool sectionOpen = false;

    // Resets the section even when nothing is stored, so its items cannot leak into the next one.
    // A heading without items is still stored, because the heading itself sets sectionOpen.
    const auto flushSection = [&] {
        if (entryOpen && sectionOpen) {
            entry.sections.append(section);
        }
        section = {};
        sectionOpen = false;
    };
    const auto finishEntry = [&] {
        if (!entryOpen) {
            return;
        }
        // Must come before the append, which copies the entry, and while entryOpen is still true,
        // or the last section would be lost.
        flushSection();
        result.append(entry);
        entry = {};
        entryOpen = false;
    };
    const auto addItem = [&](const QString &item) {
        // Lets items that come before any "### " line collect in a section with an empty title.
        sectionOpen = true;
        section.items.append(item);
    };

    for (const QString &raw : text.split(lineBreak)) {
        const QString line = raw.trimmed();
        if (line.startsWith(u"## ")) {
            finishEntry();
            // A heading without brackets or date opens nothing: its lines are dropped up to the next "## ".
            const QRegularExpressionMatch match = heading.match(line);
            if (match.hasMatch()) {
                entry = {match.captured(1).trimmed(), match.captured(2).trimmed(), {}};
                entryOpen = true;
            }
        } else if (!entryOpen) {
            continue;
        } else if (line.startsWith(u"### ")) {
            flushSection();
            section.title = line.mid(4);
            sectionOpen = true;
        } else if (line.startsWith(u"- ")) {
            addItem(line.mid(2).trimmed());
        } else if (!line.isEmpty()) {
            addItem(line);
        }
    }
    // No heading follows the last version, so it is closed here.
    finishEntry();
    return result;
}

QString ChangelogParser::formatDate(const QString &date, const QLocale &locale)
{
    const QStringList parts = date.split(u'-');
    if (parts.size() != 3) {
        return date;
    }
    bool yearOk = false;
    bool monthOk = false;
    bool dayOk = false;
    // Conversion to int also drops leading zeros, so "07" is shown as 7.
    const int year = parts.at(0).toInt(&yearOk);
    const int month = parts.at(1).toInt(&monthOk);
    const int day = parts.at(2).toInt(&dayOk);
    // The month check keeps the array index below within 0 to 11.
    if (!yearOk || !monthOk || !dayOk || month < 1 || month > 12) {
        return date;
    }
    // A locale name such as "ru_RU" is cut to "ru".
    const QString language = locale.name().section(u'_', 0, 0).toLower();
    const QString suffix = language == u"ru" ? QStringLiteral(" г.") : QString();
    return QString::number(day) + u' ' + genitiveMonths().at(std::size_t(month - 1)) + u' ' + QString::number(year) +
           suffix;
}

} // namespace quorvel
