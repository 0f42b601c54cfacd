/*
 * Runs openssl three times in a temporary folder: a self-signed CA, a server key with its request,
 * and the server certificate signed by that CA. The constructor does all the work and leaves
 * either m_valid set or the reason in m_error. serverConfiguration() then loads the resulting PEM
 * files, so check isValid() first. The files vanish with the object, because the folder is a
 * QTemporaryDir.
 */
#include "TestCertificateAuthority.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>

namespace quorvel::test {

TestCertificateAuthority::TestCertificateAuthority()
{
    const auto path = [this](const char *name) { return m_dir.filePath(QString::fromLatin1(name)); };
    QFile extensions(path("server.ext"));
    if (!extensions.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write the extension file");
        return;
    }
    // TLS clients match the host against subjectAltName, so both the name and the loopback address
    // are listed.
    extensions.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n"
                     "basicConstraints=CA:FALSE\n"
                     "keyUsage=digitalSignature,keyEncipherment\n"
                     "extendedKeyUsage=serverAuth\n");
    // Closing writes the buffered text to disk before openssl reads the file.
    extensions.close();

    // With -nodes the private keys are stored unencrypted, so neither openssl nor QSslKey needs a
    // passphrase.
    const QStringList ecKey{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // Order matters: the last step reads ca.pem, ca.key and server.csr from the first two. The &&
    // chain stops at the first failure, so m_error describes that step. The extensions are passed
    // with -extfile because the request itself carries none.
    m_valid = run(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey
                  + QStringList{QStringLiteral("-keyout"), path("ca.key"), QStringLiteral("-out"), path("ca.pem"),
                                QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                                QStringLiteral("/CN=Quorvel Test CA"), QStringLiteral("-addext"),
                                QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                                QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")})
              && run(QStringList{QStringLiteral("req")} + ecKey
                     + QStringList{QStringLiteral("-keyout"), path("server.key"), QStringLiteral("-out"),
                                   path("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost")})
              && run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), path("server.csr"),
                      QStringLiteral("-CA"), path("ca.pem"), QStringLiteral("-CAkey"), path("ca.key"),
                      QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), path("server.pem"),
                      QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), path("server.ext")});
}

bool TestCertificateAuthority::run(const QStringList &arguments)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), arguments);
    // waitForFinished also returns false when openssl cannot be started, not just after the 30
    // seconds.
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        // If the tool is not installed, its error output is empty and errorString() holds the
        // reason.
        m_error = QString::fromLocal8Bit(openssl.readAllStandardError()) + openssl.errorString();
        return false;
    }
    return true;
}

QString TestCertificateAuthority::caCertificatePath() const
{
    return m_dir.filePath(QStringLiteral("ca.pem"));
}

QSslConfiguration TestCertificateAuthority::serverConfiguration() const
{
    QFile certificateFile(m_dir.filePath(QStringLiteral("server.pem")));
    QFile keyFile(m_dir.filePath(QStringLiteral("server.key")));
    certificateFile.open(QIODevice::ReadOnly);
    keyFile.open(QIODevice::ReadOnly);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(certificateFile.readAll(), QSsl::Pem));
    // The algorithm must match the prime256v1 keys made in the constructor; QSslKey would be null
    // for another one.
    configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem));
    // The server does not ask its clients for a certificate; clients still verify the server's.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

} // namespace quorvel::test
