#pragma once

#include "core/features/images/domain/ImageCard.h"
#include "core/features/images/domain/ImageFilter.h"
#include "core/features/labels/domain/Label.h"
#include "core/features/phrases/domain/Phrase.h"
#include "core/features/phrases/domain/Tag.h"
#include "core/storage/RecordKey.h"
#include "core/storage/RecordValue.h"

#include <QList>
#include <QString>
#include <utility>

namespace quorvel::test {

// The committed store files under fixtures/ and what they hold. They were written by
// make_storage_fixtures; files written by earlier versions must keep reading the same way.
namespace storageFixture {

inline constexpr qint64 baseMillis = 1'700'000'000'123; // 2023-11-14, local time when read

QDateTime at(qint64 offsetMillis);

// phrasesbox.store: these, plus legacyPhrase() written without fields 5 to 7.
QList<Phrase> phrases();
Phrase legacyPhrase();             // as it reads back: no tags, empty history, total = usageCount
QList<Tag> tags();                 // tagsbox.store
QList<ImageCard> imageCards();     // imagesbox.store; one without a description
QList<ImageFilter> imageFilters(); // imagefiltersbox.store
// labelsbox.store: these, plus a label stored with the integer scope 1 and one with the
// unknown scope "videos", as they read back.
QList<Label> labels();
QList<Label> oddScopeLabels();
// values.store: one untyped entry of every value kind, as a settings store would hold them.
QList<std::pair<RecordKey, RecordValue>> values();

// Writes every fixture store into folder.
void writeStores(const QString &folder);

} // namespace storageFixture

} // namespace quorvel::test
