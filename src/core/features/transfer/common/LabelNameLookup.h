#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

namespace quorvel {

// The tags or image filters an import may link to, found by normalised name: the library's own
// first (a later one with the same normalised name wins), then every one the import creates.
class LabelNameLookup
{
public:
    void add(const QString &id, const QString &name);

    // The id of the tag whose normalised name equals that of `name`.
    [[nodiscard]] std::optional<QString> find(const QString &name) const;
    [[nodiscard]] bool containsId(const QString &id) const { return m_ids.contains(id); }

private:
    QHash<QString, QString> m_idsByName;
    QSet<QString> m_ids;
};

} // namespace quorvel
