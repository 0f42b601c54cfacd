/*
 * Turns a secrets file or a built-in token into one trimmed key. resolve runs the file search and
 * the YAML parsing on a worker thread, and both report their outcome as a returned SecretsRead, so
 * the awaiting coroutine can do the logging. The search settles on one file before anything is
 * read: when that file holds no usable key, the token is used and no later folder is tried.
 */
#include "core/services/update/UpdateKeyResolver.h"

#include "core/logging/AppLogger.h"
#include "core/platform/UpdatePlatform.h"
#include "core/services/update/UpdateBuildConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <yaml-cpp/yaml.h>

namespace quorvel {
namespace {

const QString secretsFileName = QStringLiteral("secrets.yaml");

QString nonBlankEnv(const char *name)
{
    // A blank value counts as unset, so a variable holding only spaces does not end the normal
    // search. A value with text is returned untrimmed, since spaces can belong to a path.
    const QString value = qEnvironmentVariable(name);
    return value.trimmed().isEmpty() ? QString() : value;
}

// A plain (unquoted) YAML scalar that the core schema reads as null, a boolean or a number is not
// a text; a key like that is a mistake in the file, not a token.
bool isPlainNonText(const std::string &scalar)
{
    // The anchored pattern must cover the whole scalar: 123 and 1e5 are refused as numbers, while
    // 123abc passes as text.
    static const QRegularExpression nonText(QRegularExpression::anchoredPattern(QStringLiteral(
        "~|null|Null|NULL|true|True|TRUE|false|False|FALSE"
        "|[-+]?[0-9]+|0o[0-7]+|0x[0-9a-fA-F]+"
        "|[-+]?(\\.[0-9]+|[0-9]+(\\.[0-9]*)?)([eE][-+]?[0-9]+)?"
        "|[-+]?\\.(inf|Inf|INF)|\\.nan|\\.NaN|\\.NAN")));
    return scalar.empty() || nonText.match(QString::fromStdString(scalar)).hasMatch();
}

std::optional<QString> yamlText(const YAML::Node &node)
{
    // IsDefined comes first because yaml-cpp throws when the type of a node from a failed lookup
    // is asked for.
    if (!node.IsDefined() || !node.IsScalar())
        return std::nullopt;
    // yaml-cpp tags a quoted scalar "!" and a plain one "?". So key: "123" and key: !!str 123 are
    // texts, key: 123 is not, and a scalar with another explicit tag is refused.
    const std::string &tag = node.Tag();
    const bool quoted = tag == "!" || tag == "tag:yaml.org,2002:str";
    if (!quoted && (tag != "?" || isPlainNonText(node.Scalar())))
        return std::nullopt;
    return QString::fromStdString(node.Scalar());
}

} // namespace

// The current folder is taken here, once; a later change of the working directory does not move
// the search.
UpdateKeyResolver::UpdateKeyResolver()
    : UpdateKeyResolver(QString::fromUtf8(updatebuild::accessToken),
                        Locations{QDir::currentPath(), platform::runningExecutableDir()})
{
}

UpdateKeyResolver::UpdateKeyResolver(QString buildToken, Locations locations)
    : m_buildToken(std::move(buildToken)), m_locations(std::move(locations))
{
}

std::optional<QString> UpdateKeyResolver::findSecretsFile() const
{
    const auto existing = [](const QString &path) {
        return QFileInfo(path).isFile() ? std::optional<QString>(path) : std::nullopt;
    };
    // An explicit path that is not an existing file ends the search with no result instead of
    // trying the folders below.
    const QString explicitPath = nonBlankEnv("FERL_SECRETS_PATH");
    if (!explicitPath.isEmpty())
        return existing(explicitPath);

    QStringList candidates{platform::joinNativePath(m_locations.currentDir, secretsFileName),
                           platform::joinNativePath(m_locations.executableDir, secretsFileName)};
    // LOCALAPPDATA is consulted only when APPDATA is unset or empty, not when the APPDATA folder
    // lacks the file.
    QString appData = qEnvironmentVariable("APPDATA");
    if (appData.isEmpty())
        appData = qEnvironmentVariable("LOCALAPPDATA");
    if (!appData.isEmpty())
        candidates.append(platform::joinNativePath(platform::joinNativePath(appData, QStringLiteral("Ferl")),
                                                   secretsFileName));
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty())
        candidates.append(platform::joinNativePath(platform::joinNativePath(home, QStringLiteral(".ferl")),
                                                   secretsFileName));
    // List order is priority. A folder that happens to be named secrets.yaml fails isFile and is
    // passed over.
    for (const QString &candidate : candidates) {
        if (auto found = existing(candidate))
            return found;
    }
    return std::nullopt;
}

UpdateKeyResolver::SecretsRead UpdateKeyResolver::readKeyFromSecrets(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, file.errorString()};
    const QByteArray content = file.readAll();
    // readAll returns whatever it got before a failure, and a cut-off text could still parse as
    // valid YAML, so the error state is checked before parsing.
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, file.errorString()};
    try {
        const YAML::Node root = YAML::Load(content.toStdString());
        if (!root.IsMap())
            return {};
        const YAML::Node updates = root["updates"];
        if (!updates.IsMap())
            return {};
        const auto key = yamlText(updates["key"]);
        if (!key || key->trimmed().isEmpty())
            return {};
        return {key->trimmed(), {}};
    } catch (const YAML::Exception &error) {
        return {std::nullopt, QString::fromStdString(error.what())};
    }
}

QCoro::Task<QString> UpdateKeyResolver::resolve() const
{
    const UpdateKeyResolver copy = *this; // the worker must not depend on this object's lifetime
    // Named locals, not temporaries, inside co_await: GCC 12 destroys such temporaries twice.
    QFuture<SecretsRead> work = QtConcurrent::run([copy]() {
        const auto file = copy.findSecretsFile();
        return file ? readKeyFromSecrets(*file) : SecretsRead{};
    });
    const SecretsRead read = co_await work;
    // A read error is logged but does not stop the lookup: it comes without a key, so the built-in
    // token is used.
    if (!read.error.isEmpty())
        AppLogger::warn(LogChannel::app, QStringLiteral("update key read failed"), read.error);
    if (read.key) {
        AppLogger::info(LogChannel::app, QStringLiteral("update key loaded from secrets.yaml"));
        co_return *read.key;
    }
    AppLogger::info(LogChannel::app, QStringLiteral("update key resolved from define"));
    // The copy in the coroutine frame is used because this object may be gone after the co_await.
    co_return copy.m_buildToken.trimmed();
}

} // namespace quorvel
