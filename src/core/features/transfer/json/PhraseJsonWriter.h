#pragma once

#include "core/features/phrases/domain/Phrase.h"
#include "core/features/phrases/domain/Tag.h"
#include "core/features/transfer/json/PhraseFileContent.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace quorvel {

// What a JSON phrase export or backup holds.
struct PhraseDocument
{
    // "phrases" or "backup".
    QString type;
    // ISO 8601 text of the moment of the export.
    QString exportedAt;
    QList<Tag> tags;
    QList<Phrase> phrases;
    // Only in a backup: the settings snapshot in file order, null for an absent key.
    std::optional<QList<SettingEntry>> settings;
};

// Encodes the document as UTF-8 JSON with two-space indentation and the keys in their fixed order.
class PhraseJsonWriter
{
public:
    [[nodiscard]] static QByteArray write(const PhraseDocument &document);
};

} // namespace quorvel
