// A whole data file, opened as a store: frames are scanned, a damaged tail is cut, undecodable
// intact frames fail the open. An opened store must take a write and a compaction and open again
// with what it held.

#include "FuzzSupport.h"

#include "core/common/Errors.h"
#include "core/storage/RecordStore.h"

#include <QFile>
#include <cstdlib>

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4'000'000)
        return 0;
    const QString folder = fuzz::scratchFolder();
    const RecordStore::Location location{folder, QStringLiteral("fuzzbox")};
    const QString dataPath = folder + QStringLiteral("/fuzzbox.store");
    QFile::remove(dataPath + u'c');
    fuzz::writeFile(dataPath, fuzz::bytes(data, size));

    std::shared_ptr<RecordStore> store;
    try {
        store = RecordStore::open(location, fuzz::domainCodecs(), {});
    } catch (const FormatError &) {
        return 0;
    }
    if (QFile(dataPath).size() != store->writeOffset() || store->writeOffset() > static_cast<qint64>(size))
        std::abort();
    const QList<RecordKey> keys = store->keys();
    const QList<RecordValue> values = store->values();

    try {
        store->put(RecordKey(QStringLiteral("fuzz")), RecordValue::fromInt(1));
        store->compact();
    } catch (const QuorvelError &) {
        std::abort(); // a store that opened must go on working
    }
    store->close();

    try {
        store = RecordStore::open(location, fuzz::domainCodecs(), {});
    } catch (const QuorvelError &) {
        std::abort(); // its own compacted file must open
    }
    if (store->size() != keys.size() + (keys.contains(RecordKey(QStringLiteral("fuzz"))) ? 0 : 1))
        std::abort();
    store->close();
    return 0;
}
