/*
 * Chooses between Qt's default TLS configuration and one extended with certificates from a file.
 * Only a successful load is kept in m_custom; until then each resolve asks for the path again.
 */
#include "core/services/update/UpdateSecurityContext.h"

#include "core/logging/AppLogger.h"

#include <QFile>
#include <QSslCertificate>

namespace quorvel {
namespace {

QList<QSslCertificate> loadCertificates(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    const QByteArray data = file.readAll();
    // PEM is tried first and may yield several certificates from one bundle; DER is the fallback
    // for a binary file.
    QList<QSslCertificate> certificates = QSslCertificate::fromData(data, QSsl::Pem);
    if (certificates.isEmpty())
        certificates = QSslCertificate::fromData(data, QSsl::Der);
    if (certificates.isEmpty())
        *error = QStringLiteral("no certificate found in the file");
    return certificates;
}

} // namespace

UpdateSecurityContext::UpdateSecurityContext()
    : UpdateSecurityContext([] { return qEnvironmentVariable("FERL_CA_CERT_PATH"); })
{
}

UpdateSecurityContext::UpdateSecurityContext(PathProvider caCertPath) : m_caCertPath(std::move(caCertPath)) {}

QSslConfiguration UpdateSecurityContext::resolve()
{
    // Once this is set, the path provider is no longer asked, so later changes to the path or the
    // file have no effect on this object.
    if (m_custom)
        return *m_custom;
    const QString path = m_caCertPath ? m_caCertPath() : QString();
    if (path.trimmed().isEmpty())
        return QSslConfiguration::defaultConfiguration();

    QString error;
    const QList<QSslCertificate> extra = loadCertificates(path, &error);
    // An unreadable file and a file without certificates both end here, told apart by the error
    // text. Requests go on with the default configuration.
    if (extra.isEmpty()) {
        AppLogger::warn(LogChannel::network, QStringLiteral("custom CA load failed: ") + path, error);
        return QSslConfiguration::defaultConfiguration();
    }
    // Setting the list explicitly keeps the system roots: adding to the default configuration
    // alone would switch off the on-demand loading of the system's certificates.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
    m_custom = configuration;
    AppLogger::info(LogChannel::network, QStringLiteral("custom CA loaded: ") + path);
    return configuration;
}

void logTlsHint()
{
    AppLogger::warn(LogChannel::network,
                    QStringLiteral("TLS verify failed. If you are behind a proxy, set FERL_CA_CERT_PATH to a trusted "
                                   "CA certificate file."));
}

} // namespace quorvel
