#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace quorvel {

// The chips selected above a grid: label ids (tags of phrases or filters of images) and possibly a marker that
// stands for "items without any label". Selected labels combine with OR, and the marker adds the unlabelled items.
// An empty selection shows everything.
class TagSelection
{
public:
    static QString untaggedMarker() { return QStringLiteral("__untagged__"); }
    static QString unfilteredImageMarker() { return QStringLiteral("__unfiltered_image__"); }

    static TagSelection forTags() { return TagSelection(untaggedMarker()); }
    static TagSelection forImageFilters() { return TagSelection(unfilteredImageMarker()); }

    explicit TagSelection(QString unlabelledMarker);

    const QString &unlabelledMarker() const { return m_marker; }
    const QSet<QString> &ids() const { return m_ids; }
    qsizetype size() const { return m_ids.size(); }
    bool isEmpty() const { return m_ids.isEmpty(); }
    bool contains(const QString &id) const { return m_ids.contains(id); }
    bool includesUnlabelled() const { return m_ids.contains(m_marker); }

    // Adds the id (or the marker) when absent, removes it when present.
    void toggle(const QString &id);
    void clear() { m_ids.clear(); }

    // Whether an item carrying these label ids passes; everything passes an empty selection. The marker's own text
    // among an item's ids selects nothing.
    bool passes(const QStringList &itemLabelIds) const;

    // The selection without the ids that name no existing label; `exists` answers for one id. The marker stays.
    template <typename Exists> TagSelection retainedWhere(Exists &&exists) const
    {
        TagSelection kept(m_marker);
        for (const QString &id : m_ids) {
            if (id == m_marker || exists(id)) {
                kept.m_ids.insert(id);
            }
        }
        return kept;
    }

    friend bool operator==(const TagSelection &a, const TagSelection &b)
    {
        return a.m_marker == b.m_marker && a.m_ids == b.m_ids;
    }

private:
    QString m_marker;
    QSet<QString> m_ids;
};

} // namespace quorvel
