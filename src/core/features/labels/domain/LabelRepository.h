#pragma once

#include "core/features/labels/domain/Label.h"
#include "core/features/labels/domain/LabelScope.h"
#include "core/storage/views/ListListenable.h"

#include <QList>
#include <QString>

#include <optional>

namespace quorvel {

// Phrase tags and image filters, kept as labels of a scope in one store. Writes happen before the
// call returns and throw on failure; reads come from memory.
class LabelRepository
{
public:
    virtual ~LabelRepository() = default;

    // The store key of a label: the scope's stored value, ":", the id.
    [[nodiscard]] static QString storageKey(LabelScope scope, const QString &id);

    // The labels of one scope in key order.
    [[nodiscard]] virtual QList<Label> listByScope(LabelScope scope) const = 0;
    // The same list as a view; one view per scope, the same object on every call.
    [[nodiscard]] virtual const ListListenable<Label> &listByScopeListenable(LabelScope scope) = 0;

    // Throws ArgumentError("Label name cannot be empty.") for a blank name. None when the labels
    // store is no longer open.
    virtual std::optional<Label> add(LabelScope scope, const QString &name, quint32 colorValue) = 0;
    // Stores the label's trimmed name and colour with a new change time. Throws for a blank name.
    virtual void update(const Label &label) = 0;
    // Stores the label as it is (trimmed, dates normalised); a blank name is skipped silently.
    virtual void put(const Label &label) = 0;
    // Removes the id from every phrase or image card first, then the label itself.
    virtual void remove(const QString &id, LabelScope scope) = 0;
    // Makes `labels` the whole content of the scope; the other scope is never touched. Throws
    // FormatError("Invalid label id: " + key) before writing anything when a key is not acceptable.
    virtual void replaceScope(LabelScope scope, const QList<Label> &labels) = 0;
};

} // namespace quorvel
