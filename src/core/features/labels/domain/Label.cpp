/*
 * Holds label values; a change is made by building a new Label, and the old one stays as it was.
 */
#include "core/features/labels/domain/Label.h"

namespace quorvel {

Label::Label(QString id, QString name, quint32 colorValue, QDateTime createdAt, QDateTime updatedAt, LabelScope scope)
    : m_id(std::move(id)), m_name(std::move(name)), m_colorValue(colorValue), m_createdAt(std::move(createdAt)),
      m_updatedAt(std::move(updatedAt)), m_scope(scope)
{
}

Label Label::copyWith(const LabelChanges &changes) const
{
    // Unset changes keep the present value. A name that is set but empty does replace the old one,
    // so callers check names beforehand.
    return Label(m_id, changes.name.value_or(m_name), m_colorValue, changes.createdAt.value_or(m_createdAt),
                 changes.updatedAt.value_or(m_updatedAt), changes.scope.value_or(m_scope));
}

bool operator==(const Label &a, const Label &b)
{
    // QDateTime compares moments, so equal times given in different time zones count as equal.
    return a.m_id == b.m_id && a.m_name == b.m_name && a.m_colorValue == b.m_colorValue &&
           a.m_createdAt == b.m_createdAt && a.m_updatedAt == b.m_updatedAt && a.m_scope == b.m_scope;
}

QDateTime normalisedUpdatedAt(const QDateTime &createdAt, const QDateTime &updatedAt)
{
    return updatedAt < createdAt ? createdAt : updatedAt;
}

} // namespace quorvel
