#include "core/features/phrases/editor/PhraseTextRules.h"

#include "core/features/phrases/editor/PhraseEditorStrings.h"

#include <QRegularExpression>

namespace quorvel {

int PhraseTextRules::lengthWithoutWhitespace(const QString &text)
{
    // Unicode-aware, so that a no-break space or an ideographic space counts as white space too.
    static const QRegularExpression whitespace(QStringLiteral("\\s"), QRegularExpression::UseUnicodePropertiesOption);
    QString stripped = text;
    stripped.remove(whitespace);
    return int(stripped.size());
}

QString PhraseTextRules::lengthText(const QString &text)
{
    return PhraseEditorStrings::length(totalLength(text), lengthWithoutWhitespace(text));
}

} // namespace quorvel
