/*
 * Serves a growing prefix of a shared phrase list to a view as a flat list model. setFrame() takes
 * everything the cards depend on in one value and decides between no change, appended rows and a
 * full reset. data() then reads from that frame on demand, and rowOf() answers from an index built
 * lazily after a change. The list pointer in the stored frame is never null, which the other
 * methods rely on.
 */
#include "ui/features/phrases/presentation/card/PhraseGridModel.h"

#include "core/features/phrases/card/PhraseCardRules.h"
#include "ui/widgets/grid/CardRole.h"

namespace quorvel::ui {

PhraseGridModel::PhraseGridModel(QObject *parent) : QAbstractListModel(parent)
{
    m_frame.phrases = std::make_shared<const QList<Phrase>>();
}

void PhraseGridModel::setFrame(Frame frame)
{
    if (!frame.phrases) {
        frame.phrases = std::make_shared<const QList<Phrase>>();
    }
    frame.visibleCount = std::clamp<qsizetype>(frame.visibleCount, 0, frame.phrases->size());
    // Lists are compared by pointer and tags by shared storage, so the check costs the same for
    // long lists. An equal list or hash built separately therefore counts as a change and resets
    // the model.
    const bool sameCards = frame.phrases == m_frame.phrases && frame.listKey == m_frame.listKey &&
                           frame.maxUsageCount == m_frame.maxUsageCount &&
                           frame.minPositiveUsageCount == m_frame.minPositiveUsageCount &&
                           frame.textScale == m_frame.textScale && frame.padding == m_frame.padding &&
                           frame.tagsById.isSharedWith(m_frame.tagsById);
    if (sameCards && frame.visibleCount == m_frame.visibleCount) {
        return;
    }
    if (sameCards && frame.visibleCount > m_frame.visibleCount) {
        // The next page of the same list: the cards built so far stay as they are.
        beginInsertRows({}, int(m_frame.visibleCount), int(frame.visibleCount) - 1);
        m_frame = std::move(frame);
        // Marked before endInsertRows(), because views react to that signal and may call rowOf()
        // at once. Going from 20 to 40 visible phrases announces rows 20 to 39; going back to 20
        // takes the reset below.
        m_rowsStale = true;
        endInsertRows();
        return;
    }
    beginResetModel();
    m_frame = std::move(frame);
    m_rowsStale = true;
    endResetModel();
}

int PhraseGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_frame.visibleCount);
}

QVariant PhraseGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Phrase &phrase = phraseAt(index.row());
    switch (role) {
    case Qt::DisplayRole: return phrase.text();
    case CardIdRole: return phrase.id();
    case CardEntranceKeyRole: return m_frame.listKey;
    case CardBadgeCountRole: return phrase.usageCount();
    // A card shows its first tags as chips and one "+N" chip for the others.
    case CardChipCountRole:
        // The count is capped, while CardChipsRole hands over the full tag list, from which the
        // number of hidden tags can be worked out.
        return int(std::min<qsizetype>(tagsAt(index.row()).size(), PhraseCardRules::maxCardTags + 1));
    case CardChipsRole: return QVariant::fromValue(tagsAt(index.row()));
    default: return {};
    }
}

QList<Tag> PhraseGridModel::tagsAt(int row) const
{
    QList<Tag> tags;
    for (const QString &id : phraseAt(row).tagIds()) {
        const auto found = m_frame.tagsById.constFind(id);
        if (found != m_frame.tagsById.constEnd()) {
            tags.append(*found);
        }
    }
    return tags;
}

// The index covers visible rows only and is rebuilt on the first lookup after a change, so several
// frames in a row cost one rebuild. If an id occurs twice, the later row wins.
int PhraseGridModel::rowOf(const QString &id) const
{
    if (m_rowsStale) {
        m_rows.clear();
        m_rows.reserve(m_frame.visibleCount);
        for (qsizetype row = 0; row < m_frame.visibleCount; ++row) {
            m_rows.insert(m_frame.phrases->at(row).id(), int(row));
        }
        m_rowsStale = false;
    }
    return m_rows.value(id, -1);
}

} // namespace quorvel::ui
