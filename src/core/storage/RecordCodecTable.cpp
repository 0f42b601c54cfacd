/*
 * Keeps each codec under two keys, its id and its record type, so that both lookups lead to the
 * same object. The lookups return null for an unknown id or type.
 */
#include "core/storage/RecordCodecTable.h"

#include "core/common/Errors.h"

namespace quorvel {

void RecordCodecTable::add(std::shared_ptr<const RecordCodec> codec)
{
    if (!codec)
        throw ArgumentError(QStringLiteral("A record codec is required."));
    // All checks run before either container is changed, so a rejected codec leaves the table as
    // it was.
    const int id = codec->id();
    if (id < RecordCodec::minId || id > RecordCodec::maxId)
        throw ArgumentError(QStringLiteral("Record codec id must be between 0 and 223, got ") + QString::number(id) +
                            u'.');
    if (m_byId.at(static_cast<size_t>(id)))
        throw ArgumentError(QStringLiteral("There is already a record codec with id ") + QString::number(id) + u'.');
    if (m_byType.contains(codec->type()))
        throw ArgumentError(QStringLiteral("There is already a record codec for the type of codec ") +
                            QString::number(id) + u'.');
    // This map holds a plain pointer, and the array below owns the codec. It must be filled first,
    // because the move empties codec.
    m_byType.emplace(codec->type(), codec.get());
    m_byId.at(static_cast<size_t>(id)) = std::move(codec);
}

bool RecordCodecTable::contains(int id) const noexcept
{
    return findById(id) != nullptr;
}

const RecordCodec *RecordCodecTable::findById(int id) const noexcept
{
    // The array access below is unchecked, so the range test has to come first.
    if (id < RecordCodec::minId || id > RecordCodec::maxId)
        return nullptr;
    return m_byId[static_cast<size_t>(id)].get();
}

const RecordCodec *RecordCodecTable::findByType(std::type_index type) const noexcept
{
    const auto found = m_byType.find(type);
    return found != m_byType.end() ? found->second : nullptr;
}

} // namespace quorvel
