/*
 * Converts date-times to and from ISO 8601 text. Formatting writes padded fields, with a closing Z
 * for UTC and without a zone for local time. Parsing sends one IsoCursor through readDate(),
 * readTime() and readZone() in that order, each starting where the last one stopped. These helpers
 * do not rewind when they fail, so parsing gives up at the first failure, and text left over at
 * the end is a failure too.
 */
#include "core/features/transfer/common/IsoDateTime.h"

#include "core/common/Moment.h"

#include <QDate>
#include <QTime>

namespace quorvel {

namespace {

// Pads to at least `width` and never cuts a longer value. A minus sign would end up behind the
// zeros (-5 as "0-5"), so appendYear() writes the sign itself.
void appendPadded(QString &out, qint64 value, int width)
{
    out += QString::number(value).rightJustified(width, u'0');
}

void appendYear(QString &out, int year)
{
    if (year >= 0 && year <= 9999) {
        appendPadded(out, year, 4);
        return;
    }
    out += year < 0 ? u'-' : u'+';
    // Year 12345 becomes "+012345" and -44 becomes "-000044". Widening before the negation keeps
    // the smallest int from overflowing.
    appendPadded(out, year < 0 ? -qint64{year} : qint64{year}, 6);
}

QString formatFields(const QDate &date, const QTime &time)
{
    QString out;
    out.reserve(27);
    appendYear(out, date.year());
    out += u'-';
    appendPadded(out, date.month(), 2);
    out += u'-';
    appendPadded(out, date.day(), 2);
    out += u'T';
    appendPadded(out, time.hour(), 2);
    out += u':';
    appendPadded(out, time.minute(), 2);
    out += u':';
    appendPadded(out, time.second(), 2);
    out += u'.';
    appendPadded(out, time.msec(), 3);
    return out;
}

// A cursor over the text with the small reads the grammar needs.
class IsoCursor
{
public:
    explicit IsoCursor(QStringView text) : m_text(text) {}

    [[nodiscard]] bool atEnd() const { return m_pos >= m_text.size(); }
    // At the end this gives a null QChar, which equals none of the characters the callers compare
    // it with.
    [[nodiscard]] QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }
    void skip() { ++m_pos; }

    bool accept(char16_t c)
    {
        if (atEnd() || m_text[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }

    // Exactly `count` decimal digits.
    std::optional<int> digits(int count)
    {
        if (m_pos + count > m_text.size())
            return std::nullopt;
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const QChar c = m_text[m_pos + i];
            if (!isDigit(c))
                return std::nullopt;
            value = value * 10 + c.digitValue();
        }
        // The cursor moves only once all digits have been accepted, so a failed read leaves it
        // where it was.
        m_pos += count;
        return value;
    }

    // As many digits as there are; returns how many were read and the value of the first three.
    std::pair<int, int> fraction()
    {
        int count = 0;
        int millis = 0;
        while (!atEnd() && isDigit(m_text[m_pos])) {
            // Digits after the third are consumed but not rounded: "1239" gives 123 with a count
            // of 4.
            if (count < 3)
                millis = millis * 10 + m_text[m_pos].digitValue();
            ++count;
            ++m_pos;
        }
        // Scales a short fraction up to milliseconds: "5" becomes 500 and "05" becomes 50.
        for (int i = count; i < 3; ++i)
            millis *= 10;
        return {count, millis};
    }

    [[nodiscard]] qsizetype digitRunLength() const
    {
        qsizetype end = m_pos;
        while (end < m_text.size() && isDigit(m_text[end]))
            ++end;
        return end - m_pos;
    }

private:
    // ASCII digits only; QChar::isDigit() would also take digits of other scripts.
    static bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

    QStringView m_text;
    qsizetype m_pos = 0;
};

std::optional<QDate> readDate(IsoCursor &in)
{
    int sign = 1;
    bool signedYear = false;
    if (in.accept(u'-')) {
        sign = -1;
        signedYear = true;
    } else if (in.accept(u'+')) {
        signedYear = true;
    }
    const qsizetype run = in.digitRunLength();
    // YYYYMMDD without separators is told apart from a long year by its length.
    const bool basic = !signedYear && run == 8;
    // Outside the basic form the whole run of digits is the year. "20240315" splits into 4, 2 and
    // 2 digits, while "+20240315" is signed, counts as an eight-digit year and is refused.
    const int yearDigits = basic ? 4 : static_cast<int>(run);
    if (yearDigits < 4 || yearDigits > 6)
        return std::nullopt;
    const auto year = in.digits(yearDigits);
    if (!basic && !in.accept(u'-'))
        return std::nullopt;
    const auto month = in.digits(2);
    if (!month || (!basic && !in.accept(u'-')))
        return std::nullopt;
    const auto day = in.digits(2);
    if (!year || !day)
        return std::nullopt;
    const QDate date(sign * *year, *month, *day);
    // Validity rules out dates such as 30 February and the year 0, which QDate does not have.
    // Comparing the year refuses a date that QDate would hold under another one.
    if (!date.isValid() || date.year() != sign * *year)
        return std::nullopt;
    return date;
}

std::optional<QTime> readTime(IsoCursor &in)
{
    const auto hour = in.digits(2);
    if (!hour)
        return std::nullopt;
    int minute = 0;
    int second = 0;
    int millis = 0;
    const bool extended = in.peek() == u':';
    // Minutes are optional. After "10", either a colon or at least two more digits start them; a
    // single digit is left in place and then refused by readZone().
    if (in.digitRunLength() >= 2 || extended) {
        if (extended)
            in.skip();
        const auto m = in.digits(2);
        if (!m)
            return std::nullopt;
        minute = *m;
        // The separator after the hour settles the form for the seconds too: in "10:3015" the "15"
        // is not read as seconds, and readZone() then refuses it.
        const bool secondsFollow = extended ? in.accept(u':') : in.digitRunLength() >= 2;
        if (secondsFollow) {
            const auto s = in.digits(2);
            if (!s)
                return std::nullopt;
            second = *s;
            if (in.accept(u'.') || in.accept(u',')) {
                const auto [count, value] = in.fraction();
                // A point or comma needs at least one digit after it. A fraction is read only
                // after seconds, so "10:30.5" fails.
                if (count == 0)
                    return std::nullopt;
                millis = value;
            }
        }
    }
    // digits(2) yields 0 to 99, so the ranges are checked here: hour 24 and second 60 are refused.
    const QTime time(*hour, minute, second, millis);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

// A default Zone means that the text is not a zone.
struct Zone
{
    bool valid = false;
    // Whether the text named a zone at all; a time without one is local time.
    bool present = false;
    int offsetSeconds = 0;
};

Zone readZone(IsoCursor &in)
{
    if (in.atEnd())
        return Zone{true, false, 0};
    if (in.accept(u'Z') || in.accept(u'z'))
        return Zone{true, true, 0};
    const QChar signChar = in.peek();
    if (signChar != u'+' && signChar != u'-')
        return Zone{};
    in.skip();
    const auto hours = in.digits(2);
    if (!hours || *hours > 23)
        return Zone{};
    int minutes = 0;
    // "+02", "+0230" and "+02:30" are all accepted, but a colon with no minutes after it is
    // refused.
    if (!in.atEnd()) {
        in.accept(u':');
        const auto m = in.digits(2);
        if (!m || *m > 59)
            return Zone{};
        minutes = *m;
    }
    // "-05:30" gives -(18,000 + 1,800) = -19,800 seconds.
    const int offset = (*hours * 3600 + minutes * 60) * (signChar == u'-' ? -1 : 1);
    return Zone{true, true, offset};
}

} // namespace

QString formatIsoDateTime(const QDateTime &dateTime)
{
    if (dateTime.timeSpec() == Qt::UTC)
        return formatFields(dateTime.date(), dateTime.time()) + u'Z';
    // A date-time with another zone or offset is converted first, because text without a zone is
    // read back as local time.
    const QDateTime local = dateTime.toLocalTime();
    return formatFields(local.date(), local.time());
}

QString formatIsoMicroseconds(qint64 microsecondsSinceEpoch)
{
    const Moment moment{microsecondsSinceEpoch};
    // The part below a whole millisecond: for 1,500,250 microseconds and 1,500 milliseconds it is
    // 250, which turns ".500" into ".500250". The digits are appended at the very end, so
    // moment.local() must not be a UTC date-time, whose text would end in Z.
    const qint64 micros = microsecondsSinceEpoch - moment.milliseconds() * 1000;
    QString text = formatIsoDateTime(moment.local());
    if (micros != 0)
        appendPadded(text, micros, 3);
    return text;
}

std::optional<QDateTime> parseIsoDateTime(QStringView text)
{
    IsoCursor in(text.trimmed());
    const auto date = readDate(in);
    if (!date)
        return std::nullopt;
    if (in.atEnd()) {
        QDateTime midnight(*date, QTime(0, 0));
        // A date alone means local midnight, which a clock change can skip in some time zones;
        // hence the validity check.
        return midnight.isValid() ? std::optional<QDateTime>(midnight) : std::nullopt;
    }
    const QChar separator = in.peek();
    // A zone directly after the date, as in "2024-03-15Z", is refused here.
    if (separator != u'T' && separator != u't' && separator != u' ')
        return std::nullopt;
    in.skip();
    const auto time = readTime(in);
    if (!time)
        return std::nullopt;
    const Zone zone = readZone(in);
    if (!zone.valid || !in.atEnd())
        return std::nullopt;
    if (!zone.present) {
        QDateTime local(*date, *time);
        return local.isValid() ? std::optional<QDateTime>(local) : std::nullopt;
    }
    // The offset is how far the written time is ahead of UTC, so it is subtracted: 12:00+02:00
    // becomes 10:00 UTC and 12:00-05:30 becomes 17:30 UTC.
    return QDateTime(*date, *time, Qt::UTC).addSecs(-zone.offsetSeconds);
}

} // namespace quorvel
