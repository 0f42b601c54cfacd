#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvel {

// The fields copyWith may replace; an empty optional keeps the old value.
struct PhraseChanges
{
    std::optional<QString> id;
    std::optional<QString> text;
    std::optional<qint64> usageCount;
    std::optional<qint64> totalUsageCount;
    std::optional<QList<qint64>> usageHistory;
    std::optional<QStringList> tagIds;
    std::optional<QDateTime> updatedAt;
};

// A text template with its usage counters. createdAt never changes.
class Phrase
{
public:
    Phrase(QString id, QString text, qint64 usageCount, qint64 totalUsageCount, QList<qint64> usageHistory,
           QStringList tagIds, QDateTime createdAt, QDateTime updatedAt);

    [[nodiscard]] const QString &id() const noexcept { return m_id; }
    [[nodiscard]] const QString &text() const noexcept { return m_text; }
    // Uses counted since the last reset of counters.
    [[nodiscard]] qint64 usageCount() const noexcept { return m_usageCount; }
    // All-time uses.
    [[nodiscard]] qint64 totalUsageCount() const noexcept { return m_totalUsageCount; }
    // Milliseconds since the epoch of counted uses, oldest first.
    [[nodiscard]] const QList<qint64> &usageHistory() const noexcept { return m_usageHistory; }
    [[nodiscard]] const QStringList &tagIds() const noexcept { return m_tagIds; }
    [[nodiscard]] const QDateTime &createdAt() const noexcept { return m_createdAt; }
    [[nodiscard]] const QDateTime &updatedAt() const noexcept { return m_updatedAt; }

    [[nodiscard]] Phrase copyWith(const PhraseChanges &changes) const;

    friend bool operator==(const Phrase &a, const Phrase &b);

private:
    QString m_id;
    QString m_text;
    qint64 m_usageCount;
    qint64 m_totalUsageCount;
    QList<qint64> m_usageHistory;
    QStringList m_tagIds;
    QDateTime m_createdAt;
    QDateTime m_updatedAt;
};

} // namespace quorvel
