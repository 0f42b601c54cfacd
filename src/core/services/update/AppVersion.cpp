#include "core/services/update/AppVersion.h"

#include <QFile>

#include <yaml-cpp/yaml.h>

namespace quorvel {

AppVersion::AppVersion(QString manifestPath, QObject *parent) : QObject(parent), m_manifestPath(std::move(manifestPath))
{
}

QCoro::Task<QString> AppVersion::load()
{
    // Copies: QCoro 0.8 moves from a non-const lvalue handed to co_return.
    if (!m_value.isEmpty())
        co_return QString(m_value);
    const QString version = readManifestVersion(m_manifestPath);
    if (!version.isEmpty()) {
        m_value = version;
        Q_EMIT changed(m_value);
    }
    co_return QString(m_value);
}

// The manifest is a few bytes, usually read from the resource system in memory.
QString AppVersion::readManifestVersion(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    try {
        const YAML::Node root = YAML::Load(file.readAll().toStdString());
        if (!root.IsMap())
            return {};
        const YAML::Node version = root["version"];
        if (!version.IsScalar())
            return {};
        return QString::fromStdString(version.Scalar()).trimmed();
    } catch (const YAML::Exception &) {
        return {};
    }
}

} // namespace quorvel
