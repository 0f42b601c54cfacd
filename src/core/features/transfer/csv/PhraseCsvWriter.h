#pragma once

#include "core/features/phrases/domain/Phrase.h"
#include "core/features/phrases/domain/Tag.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace quorvel {

// Writes phrases as the semicolon-separated table that spreadsheet programs open directly: UTF-8
// with a byte-order mark, a header line, CR LF after every line. Tags travel by name.
class PhraseCsvWriter
{
public:
    [[nodiscard]] static QByteArray write(const QList<Phrase> &phrases, const QList<Tag> &tags);

    // Doubles every quote, then wraps the value in quotes when it holds a separator, a line break
    // or a quote.
    [[nodiscard]] static QString escape(const QString &value);
};

} // namespace quorvel
