/*
 * Holds the data of one stored image together with the set of changes that can be applied to it. A
 * card has no setters: copyWith takes an ImageCardChanges and returns a new card, which the caller
 * then has to store.
 */
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvel {

// An unset member means "leave as it is". Callers name just the members they change, in the order
// declared here, as designated initialisers require.
struct ImageCardChanges
{
    std::optional<QString> title;
    // An empty optional keeps the old description, unless clearDescription is set.
    std::optional<QString> description;
    std::optional<QString> imagePath;
    // Replaces the whole list rather than adding to it.
    std::optional<QStringList> filterIds;
    std::optional<QDateTime> updatedAt;
    // Removes the description whatever `description` says.
    bool clearDescription = false;
};

// One stored image. id and createdAt never change.
class ImageCard
{
public:
    // Takes the values as given, without trimming or checking them.
    ImageCard(QString id, QString title, std::optional<QString> description, QString imagePath, QStringList filterIds,
              QDateTime createdAt, QDateTime updatedAt);

    [[nodiscard]] const QString &id() const noexcept { return m_id; }
    [[nodiscard]] const QString &title() const noexcept { return m_title; }
    [[nodiscard]] const std::optional<QString> &description() const noexcept { return m_description; }
    [[nodiscard]] const QString &imagePath() const noexcept { return m_imagePath; }
    [[nodiscard]] const QStringList &filterIds() const noexcept { return m_filterIds; }
    [[nodiscard]] const QDateTime &createdAt() const noexcept { return m_createdAt; }
    [[nodiscard]] const QDateTime &updatedAt() const noexcept { return m_updatedAt; }

    // The new card keeps id and createdAt, so storing it under its id replaces the old record.
    [[nodiscard]] ImageCard copyWith(const ImageCardChanges &changes) const;

    friend bool operator==(const ImageCard &a, const ImageCard &b);

private:
    QString m_id;
    QString m_title;
    std::optional<QString> m_description;
    QString m_imagePath;
    QStringList m_filterIds;
    QDateTime m_createdAt;
    QDateTime m_updatedAt;
};

} // namespace quorvel
