// quorvel-release-signer: makes the release-signing key and signs the installers of a release.
//
//   quorvel-release-signer keygen --key <file>
//   quorvel-release-signer public-key --key <file>
//   quorvel-release-signer sign --key <file> --version <v> --url-base <url> [--notes <file>]
//                               [--signature-only] <installer>...
//
// The key file holds the 32-byte Ed25519 seed as 64 hexadecimal digits; keep it off the build
// machines. "sign" prints the update server's answer for <base>/latest (or only its "signature"
// object) as JSON on standard output.

#include "ReleaseSigner.h"

#include "core/common/Errors.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QTextStream>

#include <sodium.h>

#include <cstdio>

using quorvel::tools::ReleaseFile;
using quorvel::tools::ReleaseSigner;

namespace {

// Standard output carries nothing but this JSON, so it can be piped or redirected; errors go to
// standard error in main().
void print(const QJsonObject &object)
{
    std::fputs(QJsonDocument(object).toJson(QJsonDocument::Indented).constData(), stdout);
}

// Reads the seed back from its text form. Surrounding white space is trimmed, so the final newline
// that writeNewSeed() adds does no harm, and capital digits are accepted.
QByteArray readSeed(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw quorvel::FileSystemError(QStringLiteral("Cannot read the key file: ") + file.errorString(), path);
    const QByteArray hex = file.readAll().trimmed();
    const QByteArray seed = QByteArray::fromHex(hex);
    // fromHex() skips characters that are not hexadecimal digits instead of failing, so the length
    // alone proves nothing. Encoding the result again and comparing catches this: 64 characters
    // with one "g" among them decode to something whose digits differ from the input.
    if (hex.size() != 64 || seed.toHex() != hex.toLower())
        throw quorvel::ArgumentError(QStringLiteral("The key file must hold 64 hexadecimal digits: ") + path);
    return seed;
}

// Creates a key file and never replaces one, since a lost seed cannot be recovered and its key
// could sign nothing more.
void writeNewSeed(const QString &path)
{
    if (QFile::exists(path))
        throw quorvel::ArgumentError(QStringLiteral("Refusing to overwrite an existing key file: ") + path);
    QByteArray seed = ReleaseSigner::generateSeed();
    QFile file(path);
    // NewOnly makes creation fail if the file already exists, which covers a file that appears
    // after the check above.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw quorvel::FileSystemError(QStringLiteral("Cannot create the key file: ") + file.errorString(), path);
    // Access is narrowed while the file is still empty, before any digit of the key is written.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray line = seed.toHex() + '\n';
    sodium_memzero(seed.data(), static_cast<std::size_t>(seed.size()));
    // Written data may wait in QFile's buffer, so flush() is needed to see a full disk here
    // instead of losing the error when the file closes.
    if (file.write(line) != line.size() || !file.flush())
        throw quorvel::FileSystemError(QStringLiteral("Cannot write the key file: ") + file.errorString(), path);
}

QJsonObject keyDescription(const ReleaseSigner &signer)
{
    return {{QStringLiteral("publicKey"), signer.publicKeyHex()}, {QStringLiteral("fingerprint"), signer.fingerprint()}};
}

// Checks the options in the order they are needed and returns the exit code; every failure found
// here leaves as an exception for main() to print.
int run(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Signs the installers of a release for the update server."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("keygen, public-key or sign"));
    parser.addPositionalArgument(QStringLiteral("installers"), QStringLiteral("installer files (sign)"), QStringLiteral("[files...]"));
    const QCommandLineOption key(QStringLiteral("key"), QStringLiteral("The signing key file."), QStringLiteral("file"));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("The release version, e.g. 1.5.0+12."),
                                     QStringLiteral("version"));
    const QCommandLineOption urlBase(QStringLiteral("url-base"),
                                     QStringLiteral("Where the installers can be downloaded; each name is appended."),
                                     QStringLiteral("url"));
    const QCommandLineOption notes(QStringLiteral("notes"), QStringLiteral("A text file with the release notes."),
                                   QStringLiteral("file"));
    const QCommandLineOption signatureOnly(QStringLiteral("signature-only"),
                                           QStringLiteral("Print only the \"signature\" object."));
    parser.addOptions({key, version, urlBase, notes, signatureOnly});
    // Prints the help or a parse error and ends the process itself, so the code below sees only
    // options that were understood.
    parser.process(app);

    const QStringList arguments = parser.positionalArguments();
    // value(0) gives an empty string when no command was typed, which ends in the "Unknown
    // command" error instead of an out-of-range access.
    const QString command = arguments.value(0);
    if (!parser.isSet(key))
        throw quorvel::ArgumentError(QStringLiteral("--key is required."));
    if (command == QLatin1String("keygen")) {
        writeNewSeed(parser.value(key));
        // The seed is read back from disk, so the printed public key belongs to what was really
        // stored.
        print(keyDescription(ReleaseSigner(readSeed(parser.value(key)))));
        return 0;
    }
    // The other commands need an existing key, so a missing or malformed key file is reported
    // before an unknown command is.
    const ReleaseSigner signer(readSeed(parser.value(key)));
    if (command == QLatin1String("public-key")) {
        print(keyDescription(signer));
        return 0;
    }
    if (command != QLatin1String("sign"))
        throw quorvel::ArgumentError(QStringLiteral("Unknown command; use keygen, public-key or sign."));
    // The command itself is the first positional argument, so two arguments mean one installer.
    if (!parser.isSet(version) || arguments.size() < 2)
        throw quorvel::ArgumentError(QStringLiteral("sign needs --version and at least one installer file."));

    QList<ReleaseFile> files;
    // Starts at 1 to skip the command. All installers are hashed before anything is printed, so
    // one unreadable file leaves standard output empty.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        files.append(ReleaseFile::describe(arguments.at(i)));
    // Leaves before the URL checks, as the signature holds no download addresses; --url-base and
    // --notes play no part in this mode.
    if (parser.isSet(signatureOnly)) {
        print(signer.signature(parser.value(version), files));
        return 0;
    }
    const QUrl base(parser.value(urlBase), QUrl::StrictMode);
    // A relative address such as "files/app" can parse as valid, but it has no host, so the second
    // test turns it away.
    if (!base.isValid() || base.host().isEmpty())
        throw quorvel::ArgumentError(QStringLiteral("--url-base must be an absolute http(s) URL."));
    // Stays empty without --notes; the answer then still has its "notes" field.
    QString releaseNotes;
    if (parser.isSet(notes)) {
        QFile file(parser.value(notes));
        if (!file.open(QIODevice::ReadOnly))
            throw quorvel::FileSystemError(QStringLiteral("Cannot read the notes: ") + file.errorString(),
                                           parser.value(notes));
        releaseNotes = QString::fromUtf8(file.readAll());
    }
    print(signer.serverAnswer(parser.value(version), files, base, releaseNotes));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel-release-signer"));
    // Turns an exception into one line on standard error and exit code 1, so that scripts can tell
    // a failed run from a finished one.
    try {
        return run(app);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "error: %s\n", qPrintable(quorvel::describeException(error)));
        return 1;
    }
}
