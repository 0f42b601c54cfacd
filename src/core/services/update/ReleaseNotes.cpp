/*
 * Turns release notes into a flat list of typed lines in one pass, with no state kept between
 * lines.
 */
#include "core/services/update/ReleaseNotes.h"

#include <QRegularExpression>

namespace quorvel {

QList<ReleaseNoteLine> parseReleaseNotes(const QString &notes)
{
    static const QRegularExpression headingMarks(QStringLiteral("^#+\\s*"));
    QList<ReleaseNoteLine> lines;
    for (const QString &raw : notes.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) {
            continue;
        }
        if (line.startsWith(u'#')) {
            lines.append({ReleaseNoteLine::Kind::heading, QString(line).remove(headingMarks)});
        } else if (line.startsWith(QLatin1String("- ")) || line.startsWith(QLatin1String("* "))) {
            // Trimming has already run, so a lone "- " arrives as "-" and becomes text, while "-
            // a" keeps one leading space after mid(2).
            lines.append({ReleaseNoteLine::Kind::bullet, line.mid(2)});
        } else {
            lines.append({ReleaseNoteLine::Kind::text, line});
        }
    }
    return lines;
}

} // namespace quorvel
