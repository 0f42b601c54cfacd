/*
 * Holds a tag as a value with read-only accessors. Its changes are described by a TagChanges and
 * passed to copyWith, which returns another Tag and leaves the current one as it was.
 */
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace quorvel {

// Unlike PhraseChanges, this one has a createdAt, so a creation date can be passed too.
struct TagChanges
{
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<quint32> colorValue;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
};

// A coloured tag for phrases. Colours are ARGB.
class Tag
{
public:
    Tag(QString id, QString name, quint32 colorValue, QDateTime createdAt, QDateTime updatedAt);

    [[nodiscard]] const QString &id() const noexcept { return m_id; }
    [[nodiscard]] const QString &name() const noexcept { return m_name; }
    [[nodiscard]] quint32 colorValue() const noexcept { return m_colorValue; }
    [[nodiscard]] const QDateTime &createdAt() const noexcept { return m_createdAt; }
    [[nodiscard]] const QDateTime &updatedAt() const noexcept { return m_updatedAt; }

    [[nodiscard]] Tag copyWith(const TagChanges &changes) const;

    friend bool operator==(const Tag &a, const Tag &b);

private:
    QString m_id;
    QString m_name;
    // Unsigned because an opaque ARGB colour such as 0xFF336699 does not fit a signed 32-bit
    // integer.
    quint32 m_colorValue;
    QDateTime m_createdAt;
    QDateTime m_updatedAt;
};

} // namespace quorvel
