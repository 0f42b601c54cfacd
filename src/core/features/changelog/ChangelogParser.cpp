#include "core/features/changelog/ChangelogParser.h"

#include <QRegularExpression>

#include <array>
#include <optional>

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

// One version being read, with the section currently collecting items.
class EntryBuilder
{
public:
    EntryBuilder(QString version, QString date) { m_entry = {std::move(version), std::move(date), {}}; }

    void openSection(QString title)
    {
        flushSection();
        m_section = ChangelogSection{std::move(title), {}};
    }

    void addItem(QString item)
    {
        if (!m_section) {
            m_section = ChangelogSection{};
        }
        m_section->items.append(std::move(item));
    }

    void flushSection()
    {
        if (m_section) {
            m_entry.sections.append(std::move(*m_section));
            m_section.reset();
        }
    }

    ChangelogEntry finish()
    {
        flushSection();
        return std::move(m_entry);
    }

private:
    ChangelogEntry m_entry;
    std::optional<ChangelogSection> m_section;
};

} // namespace

QList<ChangelogEntry> ChangelogParser::parse(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\\r?\\n"));
    static const QRegularExpression heading(
        QStringLiteral("^##\\s*\\[([^\\]]+)\\]\\s*-\\s*([0-9]{4}-[0-9]{2}-[0-9]{2})"));

    QList<ChangelogEntry> result;
    std::optional<EntryBuilder> current;
    const auto finishEntry = [&] {
        if (current) {
            result.append(current->finish());
            current.reset();
        }
    };

    for (const QString &raw : text.split(lineBreak)) {
        const QString line = raw.trimmed();
        if (line.startsWith(u"## ")) {
            finishEntry();
            // A heading without brackets or date opens nothing: its lines are dropped up to the next "## ".
            const QRegularExpressionMatch match = heading.match(line);
            if (match.hasMatch()) {
                current.emplace(match.captured(1).trimmed(), match.captured(2).trimmed());
            }
        } else if (!current) {
            continue;
        } else if (line.startsWith(u"### ")) {
            current->openSection(line.mid(4));
        } else if (line.startsWith(u"- ")) {
            current->addItem(line.mid(2).trimmed());
        } else if (!line.isEmpty()) {
            current->addItem(line);
        }
    }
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
    const int year = parts.at(0).toInt(&yearOk);
    const int month = parts.at(1).toInt(&monthOk);
    const int day = parts.at(2).toInt(&dayOk);
    if (!yearOk || !monthOk || !dayOk || month < 1 || month > 12) {
        return date;
    }
    const QString language = locale.name().section(u'_', 0, 0).toLower();
    const QString suffix = language == u"ru" ? QStringLiteral(" г.") : QString();
    return QString::number(day) + u' ' + genitiveMonths().at(std::size_t(month - 1)) + u' ' + QString::number(year) +
           suffix;
}

} // namespace quorvel
