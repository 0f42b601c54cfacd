#pragma once

#include "core/common/Clock.h"
#include "core/features/phrases/domain/PhraseEditorMeta.h"
#include "core/features/phrases/domain/PhraseEditorResult.h"
#include "core/features/phrases/domain/Tag.h"
#include "core/features/phrases/statistics/PhraseUsageRange.h"
#include "core/features/phrases/statistics/PhraseUsageSeries.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

namespace quorvel {

// Everything the phrase editor edits besides the text itself: its own copy of the tags with the
// selection, and, for a stored phrase, copies of the counters and the history that the
// statistics show. Nothing here reaches a store; the dialog hands back a result.
class PhraseEditorState final : public QObject
{
    Q_OBJECT

public:
    PhraseEditorState(QList<Tag> availableTags, const QStringList &initialTagIds, std::optional<PhraseEditorMeta> meta,
                      std::shared_ptr<const Clock> clock, QObject *parent = nullptr);

    // A stored phrase is being edited (there is meta); otherwise a new one is written.
    [[nodiscard]] bool isEditMode() const { return m_editMode; }

    [[nodiscard]] const QList<Tag> &tags() const { return m_tags; }
    // In the order the ids entered the selection; may hold ids without a tag in the list.
    [[nodiscard]] const QStringList &selectedTagIds() const { return m_selection; }
    [[nodiscard]] bool isSelected(const QString &tagId) const { return m_selection.contains(tagId); }
    void setTagSelected(const QString &tagId, bool selected);
    // A tag made from inside the editor joins the list in name order, already selected.
    void addCreatedTag(const Tag &tag);

    [[nodiscard]] qint64 usageCount() const { return m_usageCount; }
    [[nodiscard]] qint64 totalUsageCount() const { return m_totalUsageCount; }
    [[nodiscard]] const QList<qint64> &history() const { return m_history; }
    [[nodiscard]] const QDateTime &createdAt() const { return m_createdAt; }
    // The stored update time, or the moment the editor opened when there is none.
    [[nodiscard]] const QDateTime &shownUpdatedAt() const { return m_shownUpdatedAt; }

    [[nodiscard]] PhraseUsageRange range() const { return m_range; }
    void setRange(PhraseUsageRange range);
    [[nodiscard]] PhraseUsageSeries usageSeries() const;
    [[nodiscard]] int countInDays(int days) const;

    // The store has reset the phrase: the copies follow, and "updated" becomes now.
    void applyReset();

    // The result of saving `text`; nothing while the text is blank.
    [[nodiscard]] std::optional<PhraseEditorResult> result(const QString &text) const;

Q_SIGNALS:
    void tagsChanged();
    void selectionChanged();
    void rangeChanged();
    void statisticsChanged();

private:
    std::shared_ptr<const Clock> m_clock;
    PhraseUsageStatistics m_statistics;
    bool m_editMode;
    QList<Tag> m_tags;
    QStringList m_selection;
    qint64 m_usageCount = 0;
    qint64 m_totalUsageCount = 0;
    QList<qint64> m_history;
    QDateTime m_createdAt;
    QDateTime m_shownUpdatedAt;
    PhraseUsageRange m_range = PhraseUsageRange::allTime;
};

} // namespace quorvel
