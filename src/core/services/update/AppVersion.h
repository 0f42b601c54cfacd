#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace quorvel {

// The running program's version, empty until it is loaded from the version manifest that ships
// inside the binary. Created once at start-up and handed to whoever shows or sends the version.
class AppVersion : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *builtInManifestPath = ":/quorvel/version.yaml";

    explicit AppVersion(QString manifestPath = QString::fromLatin1(builtInManifestPath), QObject *parent = nullptr);

    [[nodiscard]] const QString &value() const noexcept { return m_value; }

    // Yields the stored version, reading the manifest the first time. A missing or unreadable
    // manifest leaves the version empty; this never fails.
    QCoro::Task<QString> load();

Q_SIGNALS:
    void changed(const QString &version);

private:
    [[nodiscard]] static QString readManifestVersion(const QString &path);

    QString m_manifestPath;
    QString m_value;
};

} // namespace quorvel
