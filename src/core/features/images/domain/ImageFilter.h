/*
 * Holds an image tag as a value with read-only accessors. An edit goes through copyWith, which
 * takes a set of optional changes and returns a new filter, so id and createdAt carry over from
 * the source.
 */
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace quorvel {

// An unset member means "keep the current value". An empty string in name is a set value and would
// replace the old name.
struct ImageFilterChanges
{
    std::optional<QString> name;
    std::optional<quint32> colorValue;
    std::optional<QDateTime> updatedAt;
};

// A coloured tag for images. id and createdAt never change.
class ImageFilter
{
public:
    static constexpr quint32 defaultColorValue = 0xFF3B82F6;

    ImageFilter(QString id, QString name, quint32 colorValue, QDateTime createdAt, QDateTime updatedAt);

    [[nodiscard]] const QString &id() const noexcept { return m_id; }
    [[nodiscard]] const QString &name() const noexcept { return m_name; }
    [[nodiscard]] quint32 colorValue() const noexcept { return m_colorValue; }
    [[nodiscard]] const QDateTime &createdAt() const noexcept { return m_createdAt; }
    [[nodiscard]] const QDateTime &updatedAt() const noexcept { return m_updatedAt; }

    [[nodiscard]] ImageFilter copyWith(const ImageFilterChanges &changes) const;

    // Compares all five fields, so two filters with the same id but different updatedAt are
    // unequal.
    friend bool operator==(const ImageFilter &a, const ImageFilter &b);

private:
    QString m_id;
    QString m_name;
    quint32 m_colorValue;
    QDateTime m_createdAt;
    QDateTime m_updatedAt;
};

} // namespace quorvel
