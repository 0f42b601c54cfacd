#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

// What the phrase editor hands back on save; the caller stores it.
struct PhraseEditorResult
{
    // Trimmed, never empty.
    QString text;
    // In the order the tags entered the selection.
    QStringList tagIds;
};

} // namespace quorvel
