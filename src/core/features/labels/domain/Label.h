#pragma once

#include "core/features/labels/domain/LabelScope.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace quorvel {

struct LabelChanges
{
    std::optional<QString> name;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<LabelScope> scope;
};

// The one tag record of the labels store, for phrases or for images. id and colour never change.
class Label
{
public:
    Label(QString id, QString name, quint32 colorValue, QDateTime createdAt, QDateTime updatedAt, LabelScope scope);

    [[nodiscard]] const QString &id() const noexcept { return m_id; }
    [[nodiscard]] const QString &name() const noexcept { return m_name; }
    [[nodiscard]] quint32 colorValue() const noexcept { return m_colorValue; }
    [[nodiscard]] const QDateTime &createdAt() const noexcept { return m_createdAt; }
    [[nodiscard]] const QDateTime &updatedAt() const noexcept { return m_updatedAt; }
    [[nodiscard]] LabelScope scope() const noexcept { return m_scope; }

    [[nodiscard]] Label copyWith(const LabelChanges &changes) const;

    friend bool operator==(const Label &a, const Label &b);

private:
    QString m_id;
    QString m_name;
    quint32 m_colorValue;
    QDateTime m_createdAt;
    QDateTime m_updatedAt;
    LabelScope m_scope;
};

// A change time is never before the creation time: an earlier one is taken as the creation time.
[[nodiscard]] QDateTime normalisedUpdatedAt(const QDateTime &createdAt, const QDateTime &updatedAt);

} // namespace quorvel
