/*
 * Reduces a name to its comparison form in one pass over the lower-cased text.
 */
#include "core/features/labels/domain/LabelNames.h"

namespace quorvel {

QString normalizeLabelName(QStringView name)
{
    const QString lower = name.trimmed().toString().toLower();
    QString out;
    out.reserve(lower.size());
    bool inSpace = false;
    for (const QChar c : lower) {
        if (c.isSpace()) {
            inSpace = true;
            continue;
        }
        // The space waits for the next visible character, so a run of blanks adds one space and
        // none can end the result.
        if (inSpace && !out.isEmpty())
            out += u' ';
        inSpace = false;
        out += c;
    }
    return out;
}

} // namespace quorvel
