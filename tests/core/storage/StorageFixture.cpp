/*
 * Supplies fixed sample records and writes them into store files, so that reading code can be
 * checked against known contents. writeStores() fills a folder in two passes: the first uses small
 * codecs that reproduce older layouts, the second uses the regular adapters. Both passes write to
 * the phrase and label stores, which therefore end up with old and new layouts side by side. The
 * sample functions return the records as they should read back, and ids link them: phrases refer
 * to tags, image cards to image filters.
 */
#include "StorageFixture.h"

#include "core/features/images/data/ImageCardAdapter.h"
#include "core/features/images/data/ImageFilterAdapter.h"
#include "core/features/labels/data/LabelAdapter.h"
#include "core/features/phrases/data/PhraseAdapter.h"
#include "core/features/phrases/data/TagAdapter.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreRegistry.h"
#include "core/storage/ValueReader.h"
#include "core/storage/ValueWriter.h"

namespace quorvel::test::storageFixture {

namespace {

// Phrases as the first versions stored them: fields 0 to 4 only.
struct LegacyPhrase
{
    // The wrapper exists to give the old layout a C++ type of its own. The codec for a record is
    // looked up by type when writing, so a plain Phrase would not select LegacyPhraseCodec.
    Phrase phrase;
    friend bool operator==(const LegacyPhrase &, const LegacyPhrase &) = default;
};

class LegacyPhraseCodec final : public TypedRecordCodec<LegacyPhrase>
{
public:
    // The same id that PhraseAdapter uses. It is what marks the record in the file, so the regular
    // adapter is the one that later meets these five-field records.
    [[nodiscard]] int id() const override { return PhraseAdapter::codecId; }
    void writeRecord(ValueWriter &writer, const LegacyPhrase &record) const override
    {
        // The number of fields that follow, each as a field number and a value. It has to match
        // the writeField calls below, because a reader relies on it to know where the record ends.
        writer.writeByte(5);
        writer.writeField(0, record.phrase.id());
        writer.writeField(1, record.phrase.text());
        writer.writeField(2, record.phrase.usageCount());
        writer.writeField(3, record.phrase.createdAt());
        writer.writeField(4, record.phrase.updatedAt());
    }
    // Returns the fixed sample and leaves the reader untouched, so this codec is fit for writing
    // only and cannot decode a stored phrase.
    [[nodiscard]] LegacyPhrase readRecord(ValueReader &) const override { return {legacyPhrase()}; }
};

// Labels with a scope of another type than today's text.
struct OddLabel
{
    Label label;
    // Kept as a RecordValue so that field 5 can hold a value of any kind; writeStores() puts an
    // integer in one label and an unknown name in the other.
    RecordValue scope;
    friend bool operator==(const OddLabel &, const OddLabel &) = default;
};

class OddLabelCodec final : public TypedRecordCodec<OddLabel>
{
public:
    [[nodiscard]] int id() const override { return LabelAdapter::codecId; }
    void writeRecord(ValueWriter &writer, const OddLabel &record) const override
    {
        // Six fields: five ordinary label fields and the scope.
        writer.writeByte(6);
        writer.writeField(0, record.label.id());
        writer.writeField(1, record.label.name());
        writer.writeField(2, record.label.colorValue());
        writer.writeField(3, record.label.createdAt());
        writer.writeField(4, record.label.updatedAt());
        writer.writeField(5, record.scope);
    }
    [[nodiscard]] OddLabel readRecord(ValueReader &) const override { return {oddScopeLabels().first(), {}}; }
};

// Pairs each record with its own id as a text key. T needs an id() and a codec registered with the
// registry whose store receives the batch.
template <typename T> RecordStore::Batch batchOf(const QList<T> &records)
{
    RecordStore::Batch batch;
    for (const T &record : records)
        batch.append({RecordKey(record.id()), RecordValue::fromRecord(record)});
    return batch;
}

} // namespace

QDateTime at(qint64 offsetMillis)
{
    // Gives local time, as no time zone is passed. The base ends in 123 ms, so at(0) already shows
    // whether milliseconds survive; negative offsets give earlier times.
    return QDateTime::fromMSecsSinceEpoch(baseMillis + offsetMillis);
}

QList<Phrase> phrases()
{
    // The first phrase fills all its fields. Its two counters differ, 3 and 17, so mixing them up
    // would show; its tag ids are those of tags(). The second has empty lists and zero counters.
    return {
        Phrase(QStringLiteral("1700000000000001"),
               QStringLiteral("Добрый день! Благодарим за обращение, ответим в течение часа.\nС уважением, поддержка"),
               3, 17, {baseMillis + 1000, baseMillis + 2000, baseMillis + 3000},
               {QStringLiteral("1700000000000101"), QStringLiteral("1700000000000102")}, at(0), at(3000)),
        Phrase(QStringLiteral("1700000000000003"), QStringLiteral("Emoji 😀 and \"quotes\""), 0, 0, {}, {}, at(5000),
               at(5000)),
    };
}

Phrase legacyPhrase()
{
    // Both counters are 5 because the old layout stores just one of them. The times lie exactly
    // one day and one hour before the base time.
    return Phrase(QStringLiteral("1700000000000002"), QStringLiteral("Старая фраза"), 5, 5, {}, {}, at(-86'400'000),
                  at(-3'600'000));
}

QList<Tag> tags()
{
    // The second colour has alpha 0x80 instead of 0xFF, so a reader that forces colours to be
    // opaque would be noticed.
    return {
        Tag(QStringLiteral("1700000000000101"), QStringLiteral("Работа"), 0xFF1FB7A8, at(100), at(200)),
        Tag(QStringLiteral("1700000000000102"), QStringLiteral("Личное"), 0x80FF0000, at(300), at(300)),
    };
}

QList<ImageCard> imageCards()
{
    return {
        ImageCard(QStringLiteral("1700000000000201"), QStringLiteral("Схема"), QStringLiteral("Описание схемы"),
                  QStringLiteral("images/1700000000000201.png"), {QStringLiteral("1700000000000301")}, at(400),
                  at(500)),
        ImageCard(QStringLiteral("1700000000000202"), QStringLiteral("Без описания"), std::nullopt,
                  QStringLiteral("images/1700000000000202.jpg"), {}, at(600), at(600)),
    };
}

QList<ImageFilter> imageFilters()
{
    return {ImageFilter(QStringLiteral("1700000000000301"), QStringLiteral("Схемы"), 0xFF3B82F6, at(700), at(800))};
}

QList<Label> labels()
{
    // Same ids, names, colours and times as the first tag and the image filter; the scope is what
    // tells the two apart in one store.
    return {
        Label(QStringLiteral("1700000000000101"), QStringLiteral("Работа"), 0xFF1FB7A8, at(100), at(200),
              LabelScope::phrases),
        Label(QStringLiteral("1700000000000301"), QStringLiteral("Схемы"), 0xFF3B82F6, at(700), at(800),
              LabelScope::images),
    };
}

QList<Label> oddScopeLabels()
{
    // These are the results after reading: the stored integer 1 becomes the images scope, and the
    // unknown "videos" falls back to phrases.
    return {
        Label(QStringLiteral("1700000000000302"), QStringLiteral("Целое"), 0xFF00FF00, at(900), at(900),
              LabelScope::images),
        Label(QStringLiteral("1700000000000303"), QStringLiteral("Видео"), 0xFF0000FF, at(950), at(950),
              LabelScope::phrases),
    };
}

QList<std::pair<RecordKey, RecordValue>> values()
{
    // Listed in key order, the integer key first and then the texts. The byte array is given its
    // length because it starts with a zero byte and would otherwise come out empty. The largest
    // number is 2^53, up to which a double, the stored form of integers, holds each integer
    // exactly.
    return {
        {RecordKey(quint32{1}), RecordValue::fromString(QStringLiteral("integer key"))},
        {RecordKey(QStringLiteral("autoSort")), RecordValue::fromBool(true)},
        {RecordKey(QStringLiteral("bytes")), RecordValue::fromBytes(QByteArray("\x00\x7f\x80\xff", 4))},
        {RecordKey(QStringLiteral("doubles")), RecordValue::fromDoubleList({0.5, -2.25})},
        {RecordKey(QStringLiteral("flags")), RecordValue::fromBoolList({true, false})},
        {RecordKey(QStringLiteral("historyLimit")), RecordValue::fromInt(500)},
        {RecordKey(QStringLiteral("installedAt")),
         RecordValue::fromDateTime(QDateTime::fromMSecsSinceEpoch(baseMillis, Qt::UTC))},
        {RecordKey(QStringLiteral("map")),
         RecordValue::fromMap({{RecordValue::fromString(QStringLiteral("a")), RecordValue::fromInt(1)},
                               {RecordValue::fromInt(2), RecordValue()}})},
        {RecordKey(QStringLiteral("mixed")),
         RecordValue::fromList({RecordValue(), RecordValue::fromString(QStringLiteral("x"))})},
        {RecordKey(QStringLiteral("none")), RecordValue()},
        {RecordKey(QStringLiteral("numbers")), RecordValue::fromIntList({-1, 0, qint64{1} << 53})},
        {RecordKey(QStringLiteral("ratio")), RecordValue::fromDouble(0.75)},
        {RecordKey(QStringLiteral("recentColors")),
         RecordValue::fromStringList({QStringLiteral("FF1FB7A8"), QStringLiteral("FF3B82F6")})},
        {RecordKey(QStringLiteral("savedAt")), RecordValue::fromDateTime(at(1234))},
        {RecordKey(QStringLiteral("tagOfTag")), RecordValue::fromRecord(tags().first())},
    };
}

// Expects an empty folder. Two registries are needed because the old and the regular codecs claim
// the same ids.
void writeStores(const QString &folder)
{
    {
        // Records in older layouts first, through codecs that write them the old way.
        StoreRegistry registry;
        registry.init(folder);
        registry.registerCodec(std::make_shared<LegacyPhraseCodec>());
        registry.registerCodec(std::make_shared<OddLabelCodec>());
        const Phrase legacy = legacyPhrase();
        registry.open(QStringLiteral("phrasesBox"))
            ->put(RecordKey(legacy.id()), RecordValue::fromRecord(LegacyPhrase{legacy}));
        const QList<Label> odd = oddScopeLabels();
        // Different ids from those in labels(), so the second pass adds to these entries and does
        // not replace them.
        registry.open(QStringLiteral("labelsBox"))
            ->putAll({{RecordKey(odd[0].id()), RecordValue::fromRecord(OddLabel{odd[0], RecordValue::fromInt(1)})},
                      {RecordKey(odd[1].id()),
                       RecordValue::fromRecord(OddLabel{odd[1], RecordValue::fromString(QStringLiteral("videos"))})}});
        // The stores must be closed before the second registry opens the same folder.
        registry.closeAll();
    }
    StoreRegistry registry;
    registry.init(folder);
    // Registered before any store is opened: the phrase and label stores already hold records, and
    // opening them may need these codecs.
    registry.registerCodec(std::make_shared<PhraseAdapter>());
    registry.registerCodec(std::make_shared<TagAdapter>());
    registry.registerCodec(std::make_shared<ImageCardAdapter>());
    registry.registerCodec(std::make_shared<ImageFilterAdapter>());
    registry.registerCodec(std::make_shared<LabelAdapter>());
    registry.open(QStringLiteral("phrasesBox"))->putAll(batchOf(phrases()));
    registry.open(QStringLiteral("tagsBox"))->putAll(batchOf(tags()));
    registry.open(QStringLiteral("imagesBox"))->putAll(batchOf(imageCards()));
    registry.open(QStringLiteral("imageFiltersBox"))->putAll(batchOf(imageFilters()));
    registry.open(QStringLiteral("labelsBox"))->putAll(batchOf(labels()));
    // This store needs TagAdapter too, as one of its values is a Tag record.
    registry.open(QStringLiteral("values"))->putAll(values());
    registry.closeAll();
}

} // namespace quorvel::test::storageFixture
