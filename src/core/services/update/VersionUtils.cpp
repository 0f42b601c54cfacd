/*
 * Finds a version inside free text and makes it comparable. parseVersion looks for a dotted triple
 * first and otherwise collects separate runs of digits; normalizeVersion and compareVersions both
 * build on it, so they agree on what counts as a version.
 */
#include "core/services/update/VersionUtils.h"

#include <QRegularExpression>

#include <array>

namespace quorvel {
namespace {

// Digits too many for a 64-bit integer count as 0, so a silly version never wins a comparison.
qint64 digitsValue(QStringView digits)
{
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

std::optional<ParsedVersion> parseVersion(const QString &text)
{
    // Without UseUnicodePropertiesOption, \d matches ASCII digits only.
    static const QRegularExpression dotted(QStringLiteral("(\\d+)\\.(\\d+)\\.(\\d+)(?:\\+(\\d+))?"));
    static const QRegularExpression digitRun(QStringLiteral("\\d+"));

    // The first dotted triple wins wherever it stands: "build 7 of 2.0.1" gives 2.0.1. A build
    // number must follow the patch directly, so "1.4.2-beta+17" has none.
    const QRegularExpressionMatch match = dotted.match(text);
    if (match.hasMatch()) {
        ParsedVersion version;
        version.major = digitsValue(match.capturedView(1));
        version.minor = digitsValue(match.capturedView(2));
        version.patch = digitsValue(match.capturedView(3));
        version.hasBuild = match.hasCaptured(4);
        version.build = version.hasBuild ? digitsValue(match.capturedView(4)) : 0;
        return version;
    }

    QList<QStringView> runs;
    for (auto it = digitRun.globalMatch(text); it.hasNext();)
        runs.append(it.next().capturedView(0));
    if (runs.size() < 3)
        return std::nullopt;
    ParsedVersion version;
    version.major = digitsValue(runs.at(0));
    version.minor = digitsValue(runs.at(1));
    version.patch = digitsValue(runs.at(2));
    // On this path a plus anywhere in the text turns the fourth number into a build: "1-2-3+4" has
    // build 4, "1-2-3-4" has none.
    if (text.contains(u'+') && runs.size() > 3) {
        version.build = digitsValue(runs.at(3));
        version.hasBuild = true;
    }
    return version;
}

QString normalizeVersion(const QString &text)
{
    const auto version = parseVersion(text);
    if (!version)
        return {};
    QString normalized = QString::number(version->major) + u'.' + QString::number(version->minor) + u'.'
                         + QString::number(version->patch);
    if (version->hasBuild)
        normalized += u'+' + QString::number(version->build);
    return normalized;
}

int compareVersions(const QString &a, const QString &b)
{
    const auto left = parseVersion(a);
    const auto right = parseVersion(b);
    if (!left || !right)
        return 0;
    // A missing build takes part as 0, so 1.4.2 and 1.4.2+0 compare as equal although
    // normalizeVersion writes them differently.
    const std::array<qint64, 4> l{left->major, left->minor, left->patch, left->build};
    const std::array<qint64, 4> r{right->major, right->minor, right->patch, right->build};
    for (std::size_t i = 0; i < l.size(); ++i) {
        if (l[i] != r[i])
            return l[i] < r[i] ? -1 : 1;
    }
    return 0;
}

} // namespace quorvel
