/*
 * Reads and writes the line-based release manifest: a header line, an "app " line, a "version "
 * line, then one "file" line per file with digest, size and name, and a line feed at the end.
 * parse() and compose() share the prefixes and the field checks, so a change to a rule must be
 * made on both sides. They differ in how they refuse: parse() returns none for the whole text at
 * the first deviation, while compose() throws ArgumentError with the reason.
 */
#include "core/services/update/ReleaseManifest.h"

#include "core/common/Errors.h"

#include <QRegularExpression>

namespace quorvel {
namespace {

const QString appPrefix = QStringLiteral("app ");
const QString versionPrefix = QStringLiteral("version ");
const QString filePrefix = QStringLiteral("file");

// Anchored with \A and \z: a plain "$" would also accept a name that ends with a line feed.
bool matchesWhole(const QRegularExpression &pattern, const QString &text)
{
    return pattern.match(text).hasMatch();
}

bool isLowerHexDigest(const QString &text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{64}")));
    return matchesWhole(pattern, text);
}

std::optional<qint64> parseSize(const QString &text)
{
    // Digits only, which shuts out the signs and surrounding spaces that toLongLong() would take.
    // The `ok` flag then catches numbers too large for qint64.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("\\d+")));
    if (!matchesWhole(pattern, text))
        return std::nullopt;
    bool ok = false;
    const qint64 size = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(size) : std::nullopt;
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

} // namespace

// The first character must be a letter or digit, so "..", hidden names and names starting with "-"
// fail. Slashes are excluded, and so are spaces, which separate the fields of a file line. The
// length is at most 1 + 127 = 128 characters.
bool isSafeReleaseFileName(const QString &name)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9][A-Za-z0-9._+\\-]{0,127}")));
    return matchesWhole(pattern, name);
}

ReleaseManifest::ReleaseManifest(QString appName, QString version, SignedFiles files)
    : m_appName(std::move(appName)), m_version(std::move(version)), m_files(std::move(files))
{
}

std::optional<ReleaseManifest> ReleaseManifest::parse(const QString &text)
{
    const QStringList lines = text.split(u'\n');
    // The closing line feed makes the split end in an empty part. The smallest manifest therefore
    // has five parts: header, app, version, one file and that empty one.
    if (lines.size() < 5 || lines.first() != QLatin1String(header) || !lines.last().isEmpty()
        || !lines.at(1).startsWith(appPrefix) || !lines.at(2).startsWith(versionPrefix))
        return std::nullopt;

    SignedFiles files;
    for (qsizetype i = 3; i < lines.size() - 1; ++i) {
        // Empty parts are kept, so a doubled space gives five parts instead of four and the line
        // is refused.
        const QStringList parts = lines.at(i).split(u' ');
        if (parts.size() != 4 || parts.at(0) != filePrefix || !isLowerHexDigest(parts.at(1)))
            return std::nullopt;
        const auto size = parseSize(parts.at(2));
        const QString &name = parts.at(3);
        // A repeated name is refused, since a later line would otherwise replace the digest and
        // size of the first.
        if (!size || !isSafeReleaseFileName(name) || files.contains(name))
            return std::nullopt;
        files.insert(name, SignedFile{parts.at(1), *size});
    }
    // compose()'s rules: the split on line feeds alone would let a bare carriage return or an empty
    // value through, and such a text could never have been made by compose().
    QString appName = lines.at(1).mid(appPrefix.size());
    QString version = lines.at(2).mid(versionPrefix.size());
    if (appName.isEmpty() || version.isEmpty() || hasLineBreak(appName) || hasLineBreak(version))
        return std::nullopt;
    return ReleaseManifest(std::move(appName), std::move(version), files);
}

QString ReleaseManifest::compose(const QString &appName, const QString &version, const QList<Entry> &files)
{
    if (appName.isEmpty() || hasLineBreak(appName))
        throw ArgumentError(QStringLiteral("App name must be one line of text."));
    if (version.isEmpty() || hasLineBreak(version))
        throw ArgumentError(QStringLiteral("Version must be one line of text."));
    // parse() asks for at least one file line, so a manifest without files could not be read back.
    if (files.isEmpty())
        throw ArgumentError(QStringLiteral("A release needs at least one file."));

    QString text = QLatin1String(header) + u'\n' + appPrefix + appName + u'\n' + versionPrefix + version + u'\n';
    QStringList seen;
    for (const Entry &entry : files) {
        if (!isSafeReleaseFileName(entry.name))
            throw ArgumentError(QStringLiteral("Unsafe release file name: ") + entry.name);
        // The comparison respects letter case, as the lookup in parse() does: "A.exe" and "a.exe"
        // are two files.
        if (seen.contains(entry.name))
            throw ArgumentError(QStringLiteral("Release file listed twice: ") + entry.name);
        if (!isLowerHexDigest(entry.file.sha256))
            throw ArgumentError(QStringLiteral("Digest must be 64 lower-case hexadecimal digits: ") + entry.name);
        // A minus sign would not pass the digits-only check in parseSize().
        if (entry.file.size < 0)
            throw ArgumentError(QStringLiteral("Negative file size: ") + entry.name);
        seen.append(entry.name);
        text += filePrefix + u' ' + entry.file.sha256 + u' ' + QString::number(entry.file.size) + u' ' + entry.name
                + u'\n';
    }
    return text;
}

} // namespace quorvel
