#pragma once

#include <QDateTime>
#include <QString>

namespace quorvel {

// Texts of the phrase editor that are built from numbers and dates.
class PhraseEditorStrings
{
public:
    PhraseEditorStrings() = delete;

    // "12 (без пробелов и переносов — 10)".
    [[nodiscard]] static QString length(int total, int withoutWhitespace);
    // "Запись #3": the subtitle of an entry of the copy history.
    [[nodiscard]] static QString historyRecord(int number);
    // A moment as the editor shows it: local time, "dd.MM.yyyy HH:mm", Russian locale.
    [[nodiscard]] static QString dateTime(const QDateTime &moment);
};

} // namespace quorvel
