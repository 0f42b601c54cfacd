#pragma once

#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>

namespace quorvel::test {

// A throw-away certificate authority and a server certificate it signed for "localhost" and
// 127.0.0.1, made with the openssl command-line tool in a temporary folder.
class TestCertificateAuthority
{
public:
    TestCertificateAuthority();

    [[nodiscard]] bool isValid() const noexcept { return m_valid; }
    [[nodiscard]] const QString &error() const noexcept { return m_error; }
    [[nodiscard]] QString caCertificatePath() const;
    // The TLS settings of a server that presents the signed certificate.
    [[nodiscard]] QSslConfiguration serverConfiguration() const;

private:
    bool run(const QStringList &arguments);

    QTemporaryDir m_dir;
    bool m_valid = false;
    QString m_error;
};

} // namespace quorvel::test
