/*
 * Joins numbers and Russian text with plain digits, and formats dates independently of the system
 * language.
 */
#include "core/features/phrases/editor/PhraseEditorStrings.h"

#include <QLocale>

namespace quorvel {

QString PhraseEditorStrings::length(int total, int withoutWhitespace)
{
    return QString::number(total) + QStringLiteral(" (без пробелов и переносов — ") +
           QString::number(withoutWhitespace) + QStringLiteral(")");
}

QString PhraseEditorStrings::historyRecord(int number)
{
    return QStringLiteral("Запись #") + QString::number(number);
}

QString PhraseEditorStrings::dateTime(const QDateTime &moment)
{
    // Built once on first use; `toLocalTime` below lets a moment held in UTC show the user's own
    // hour.
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    return russian.toString(moment.toLocalTime(), QStringLiteral("dd.MM.yyyy HH:mm"));
}

} // namespace quorvel
