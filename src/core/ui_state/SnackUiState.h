#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace quorvel {

struct SnackUiAutoItem
{
    int handle = 0;
    QString message;

    friend bool operator==(const SnackUiAutoItem &, const SnackUiAutoItem &) = default;
};

// What the notification layer draws: the shown persistent notice, if any, and the short-lived
// notices, oldest first.
struct SnackUiState
{
    std::optional<QString> persistentMessage;
    QList<SnackUiAutoItem> autoItems;

    friend bool operator==(const SnackUiState &, const SnackUiState &) = default;
};

} // namespace quorvel
