#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quorvel {

// Finds the update server's access key: "updates: key:" in a secrets.yaml, else the token built
// into the program. The key is a secret: it is never written to the log or into an error text.
class UpdateKeyResolver
{
public:
    // The two folders searched that depend on how the process was started.
    struct Locations
    {
        QString currentDir;
        QString executableDir;
    };

    struct SecretsRead
    {
        std::optional<QString> key;
        QString error; // why reading or parsing failed; empty otherwise
    };

    // The process's own folders and the built-in token.
    UpdateKeyResolver();
    UpdateKeyResolver(QString buildToken, Locations locations);

    // The key to send, or an empty text when there is none. File access runs on a worker thread;
    // the log lines are written here on the caller's thread.
    QCoro::Task<QString> resolve() const;

    // FERL_SECRETS_PATH when set (and only that path); otherwise the first existing secrets.yaml
    // in the current folder, the executable's folder, <APPDATA or LOCALAPPDATA>/Ferl and
    // <HOME>/.ferl.
    [[nodiscard]] std::optional<QString> findSecretsFile() const;

    // Reads updates.key from the file. A file that is not shaped that way yields no key and no
    // error; a file that cannot be read or parsed yields an error.
    [[nodiscard]] static SecretsRead readKeyFromSecrets(const QString &path);

private:
    QString m_buildToken;
    Locations m_locations;
};

} // namespace quorvel
