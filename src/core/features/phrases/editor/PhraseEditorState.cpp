/*
 * Holds what the phrase editor works on while open: the tags on offer, the selected ids, the usage
 * figures and the chosen range. Mutators update these fields and then emit a signal, so listeners
 * read the new state. Nothing is written to storage here: result() hands text and selection to the
 * caller, and applyReset() clears only the figures held in this object.
 */
#include "core/features/phrases/editor/PhraseEditorState.h"

#include "core/features/phrases/editor/PhraseTextRules.h"

#include <algorithm>

namespace quorvel {

// The clock parameter is moved into m_clock, and the later initialisers read the member, so
// m_clock must be declared before m_statistics and m_shownUpdatedAt.
PhraseEditorState::PhraseEditorState(QList<Tag> availableTags, const QStringList &initialTagIds,
                                     std::optional<PhraseEditorMeta> meta, std::shared_ptr<const Clock> clock,
                                     QObject *parent)
    : QObject(parent), m_clock(std::move(clock)), m_statistics(m_clock), m_editMode(meta.has_value()),
      m_tags(std::move(availableTags)), m_shownUpdatedAt(m_clock->nowLocal())
{
    // Keeps the first occurrence of each id: [a, b, a] becomes [a, b].
    for (const QString &id : initialTagIds) {
        if (!m_selection.contains(id)) {
            m_selection.append(id);
        }
    }
    if (meta) {
        m_usageCount = meta->usageCount;
        m_totalUsageCount = meta->totalUsageCount;
        m_history = meta->usageHistory.value_or(QList<qint64>());
        m_createdAt = meta->createdAt;
        if (meta->updatedAt) {
            m_shownUpdatedAt = *meta->updatedAt;
        }
    }
}

void PhraseEditorState::setTagSelected(const QString &tagId, bool selected)
{
    // Without this check, selecting a tag twice would add its id twice and emit a signal for no
    // change.
    if (selected == isSelected(tagId)) {
        return;
    }
    if (selected) {
        m_selection.append(tagId);
    } else {
        m_selection.removeAll(tagId);
    }
    Q_EMIT selectionChanged();
}

void PhraseEditorState::addCreatedTag(const Tag &tag)
{
    // A tag that is already offered is replaced rather than shown twice.
    m_tags.removeIf([&tag](const Tag &existing) { return existing.id() == tag.id(); });
    m_tags.append(tag);
    // Ordinal order of the UTF-16 units: capitals before small letters.
    std::stable_sort(m_tags.begin(), m_tags.end(), [](const Tag &a, const Tag &b) { return a.name() < b.name(); });
    Q_EMIT tagsChanged();
    // Selected only after tagsChanged, so listeners already find the tag in the list when its id
    // enters the selection. A replaced tag that was selected keeps its place there.
    if (!isSelected(tag.id())) {
        m_selection.append(tag.id());
        Q_EMIT selectionChanged();
    }
}

void PhraseEditorState::setRange(PhraseUsageRange range)
{
    if (range == m_range) {
        return;
    }
    m_range = range;
    Q_EMIT rangeChanged();
}

PhraseUsageSeries PhraseEditorState::usageSeries() const
{
    return m_statistics.buildUsageSeries(m_history, m_range);
}

int PhraseEditorState::countInDays(int days) const
{
    return m_statistics.countInDays(m_history, days);
}

void PhraseEditorState::applyReset()
{
    m_usageCount = 0;
    m_totalUsageCount = 0;
    m_history.clear();
    m_shownUpdatedAt = m_clock->nowLocal();
    Q_EMIT statisticsChanged();
}

std::optional<PhraseEditorResult> PhraseEditorState::result(const QString &text) const
{
    // An empty optional tells the caller that the text cannot be saved, whatever tags are
    // selected.
    if (!PhraseTextRules::canSave(text)) {
        return std::nullopt;
    }
    return PhraseEditorResult{PhraseTextRules::savedText(text), m_selection};
}

} // namespace quorvel
