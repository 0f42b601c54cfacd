#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace quorvel {

// A tag as a phrase file describes it, before the import gives it an id and dates.
struct ImportedTag
{
    // Empty when the file gave none.
    QString id;
    // Never empty; may be blank.
    QString name;
    // The file's colour, or the default colour of the name.
    quint32 colorValue = 0;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
};

// A phrase as a phrase file describes it. The text is never blank; the history is already cut to
// the history limit.
struct ImportedPhrase
{
    // None when the file gave none (or null).
    std::optional<QString> id;
    QString text;
    qint64 usageCount = 0;
    qint64 totalUsageCount = 0;
    QList<qint64> usageHistory;
    QStringList tagIds;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
};

// A settings value as a backup carries it: null (the key was absent), text, integer, number,
// boolean or a list of integers.
using SettingValue = std::variant<std::monostate, QString, qint64, double, bool, QList<qint64>>;

struct SettingEntry
{
    QString key;
    SettingValue value;

    friend bool operator==(const SettingEntry &, const SettingEntry &) = default;
};

// What the import takes from a JSON phrase file or backup.
struct PhraseFileContent
{
    QList<ImportedTag> tags;
    QList<ImportedPhrase> phrases;
    // Present when the file's "settings" is an object: its values of the right type, in the order
    // in which they are written back.
    std::optional<QList<SettingEntry>> settings;
};

} // namespace quorvel
