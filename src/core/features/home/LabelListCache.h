#pragma once

#include "core/features/home/search/SearchResultMemo.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <memory>

namespace quorvel {

// The labels of one kind (tags of phrases, filters of images) as the screen shows them: sorted by name for the chip
// row, and by id for the cards. The store hands over a new list object after every change, also after changes that
// leave the labels as they were (a count of uses rewrites a phrase, not a tag, yet the views refresh); a signature
// over what the chips show (id, name, colour) spots those and skips the sort.
template <typename Label> class LabelListCache
{
public:
    // Returns whether the sorted list and the map were rebuilt.
    bool sync(const SharedList<Label> &labels)
    {
        if (m_synced && labels == m_source) {
            return false;
        }
        m_synced = true;
        m_source = labels;
        const QList<Label> &list = labels ? *labels : QList<Label>();
        const std::size_t signature = signatureOf(list);
        if (list.size() == m_length && signature == m_signature) {
            return false;
        }
        m_length = list.size();
        m_signature = signature;

        QList<Label> sorted = list;
        // Ordinal comparison of UTF-16 code units: no locale, case-sensitive.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Label &a, const Label &b) { return a.name() < b.name(); });
        m_sorted = std::make_shared<const QList<Label>>(std::move(sorted));
        m_byId.clear();
        m_byId.reserve(list.size());
        for (const Label &label : list) {
            m_byId.insert(label.id(), label);
        }
        return true;
    }

    // A hash folded over the labels in order, from 0.
    static std::size_t signatureOf(const QList<Label> &labels)
    {
        std::size_t signature = 0;
        for (const Label &label : labels) {
            signature = qHashMulti(signature, label.id(), label.name(), label.colorValue());
        }
        return signature;
    }

    const SharedList<Label> &sorted() const { return m_sorted; }
    const QHash<QString, Label> &byId() const { return m_byId; }
    bool contains(const QString &id) const { return m_byId.contains(id); }
    const Label *find(const QString &id) const
    {
        const auto found = m_byId.constFind(id);
        return found == m_byId.constEnd() ? nullptr : &found.value();
    }

private:
    bool m_synced = false;
    SharedList<Label> m_source;
    qsizetype m_length = 0;
    std::size_t m_signature = 0;
    SharedList<Label> m_sorted = std::make_shared<const QList<Label>>();
    QHash<QString, Label> m_byId;
};

} // namespace quorvel
