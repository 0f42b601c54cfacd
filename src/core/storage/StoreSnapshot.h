#pragma once

#include "core/storage/RecordKey.h"
#include "core/storage/RecordValue.h"

#include <QString>
#include <map>
#include <optional>

namespace quorvel {

class RecordCodecTable;

// The live entries of a store's data file as they stand, read without taking the store's lock and
// without changing any file: a look at a store that another process holds. Reading stops at the first
// damaged or half-written frame, as opening does, but nothing is cut off.
class StoreSnapshot
{
public:
    // A missing data file reads as an empty store. Throws FileSystemError when the file cannot be
    // read and FormatError for undecodable content inside an intact frame.
    [[nodiscard]] static StoreSnapshot read(const QString &folder, const QString &name, const RecordCodecTable &codecs);

    [[nodiscard]] std::optional<RecordValue> get(const RecordKey &key) const;
    [[nodiscard]] qsizetype size() const { return static_cast<qsizetype>(m_entries.size()); }

private:
    std::map<RecordKey, RecordValue> m_entries;
};

} // namespace quorvel
