#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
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
    // Copied, never moved from: a moved-from phrase would be left without its fields, and a copy costs one
    // reference count.
    Phrase(const Phrase &) = default;
    Phrase &operator=(const Phrase &) = default;

    [[nodiscard]] const QString &id() const noexcept { return m_data->id; }
    [[nodiscard]] const QString &text() const noexcept { return m_data->text; }
    // Uses counted since the last reset of counters.
    [[nodiscard]] qint64 usageCount() const noexcept { return m_data->usageCount; }
    // All-time uses.
    [[nodiscard]] qint64 totalUsageCount() const noexcept { return m_data->totalUsageCount; }
    // Milliseconds since the epoch of counted uses, oldest first.
    [[nodiscard]] const QList<qint64> &usageHistory() const noexcept { return m_data->usageHistory; }
    [[nodiscard]] const QStringList &tagIds() const noexcept { return m_data->tagIds; }
    [[nodiscard]] const QDateTime &createdAt() const noexcept { return m_data->createdAt; }
    [[nodiscard]] const QDateTime &updatedAt() const noexcept { return m_data->updatedAt; }

    [[nodiscard]] Phrase copyWith(const PhraseChanges &changes) const;

    friend bool operator==(const Phrase &a, const Phrase &b);

private:
    struct Data
    {
        QString id;
        QString text;
        qint64 usageCount;
        qint64 totalUsageCount;
        QList<qint64> usageHistory;
        QStringList tagIds;
        QDateTime createdAt;
        QDateTime updatedAt;
    };
    // A phrase never changes once made, so copies share one block: the lists the screen sorts and filters hold
    // thousands of phrases, and a copy then costs one reference count instead of one per field.
    std::shared_ptr<const Data> m_data;
};

} // namespace quorvel
