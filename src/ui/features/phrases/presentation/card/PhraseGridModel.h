#pragma once

#include "core/features/home/SortedListCache.h"
#include "core/features/phrases/domain/Phrase.h"
#include "core/features/phrases/domain/Tag.h"

#include <QAbstractListModel>
#include <QHash>

namespace quorvel::ui {

// The phrase cards the grid builds: the first visibleCount phrases of the filtered list, with what every card needs
// besides its phrase. A new page of the same list is appended; anything else replaces the cards. Besides the text it
// answers the card roles: the phrase id, the list key as the entrance key (a card enters again in another list), the
// use count for the badge and the tags for the chips.
class PhraseGridModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    struct Frame
    {
        SharedList<Phrase> phrases;
        qsizetype visibleCount = 0;
        QString listKey;
        qint64 maxUsageCount = 0;
        qint64 minPositiveUsageCount = 0;
        QHash<QString, Tag> tagsById;
        double textScale = 0.98;
        double padding = 14;
    };

    explicit PhraseGridModel(QObject *parent = nullptr);

    void setFrame(Frame frame);
    [[nodiscard]] const Frame &frame() const { return m_frame; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;

    [[nodiscard]] const Phrase &phraseAt(int row) const { return m_frame.phrases->at(row); }
    // The phrase's tags in its own order; ids that name no tag are left out.
    [[nodiscard]] QList<Tag> tagsAt(int row) const;
    // -1 when the phrase's card is not built.
    [[nodiscard]] int rowOf(const QString &id) const;

private:
    Frame m_frame;
    mutable QHash<QString, int> m_rows;
    mutable bool m_rowsStale = true;
};

} // namespace quorvel::ui
