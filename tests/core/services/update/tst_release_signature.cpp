/*
 * Checks release signatures, the manifest text format and the rules for file names. Most signature
 * cases run through one table: tampered() signs a text and spoils one part, reasonOf() turns the
 * verifier's result into a string, and failures() compares that with the expected reason. Later
 * tests take ReleaseManifest alone and check that compose() and parse() refuse the same kinds of
 * input. Keys are generated for each run, so no expected value may depend on a particular
 * signature.
 */
#include "ReleaseSigningKey.h"

#include "core/services/update/ReleaseManifest.h"
#include "core/services/update/ReleaseSignature.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QTest>

using namespace quorvel;
using quorvel::test::ReleaseSigningKey;

namespace {

// Has the length of a SHA-256 digest in hex, 64 lower-case characters.
const QString digestA = QString(64, u'a');
// 16 characters repeated four times make 64. It differs from digestA, so swapped files would be
// noticed.
const QString digestB = QStringLiteral("0123456789abcdef").repeated(4);

QString manifest(const QString &body)
{
    return QStringLiteral("morvanek-release-v1\n") + body;
}

QString validManifest()
{
    // The size 12 matters: tampered() looks for " 12 " to change a signed manifest.
    return manifest(QStringLiteral("app ferl\nversion 1.4.2\nfile ") + digestA + QStringLiteral(" 12 ferl-setup-1.4.2.exe\n"));
}

// The ways tampered() can spoil a signature object. Each changes one thing, so a failing row
// points at one check.
enum class Tamper {
    none,
    notAnObject,
    manifestNotText,
    sigMissing,
    keyNotText,
    unknownKey,
    sig63Bytes,
    sig65Bytes,
    sigNotBase64,
    sigUrlSafeAlphabet,
    sigWithoutPadding,
    sigWithLineBreak,
    manifestChangedAfterSigning,
};

// Only the signature exception becomes a reason; another exception type escapes and fails the
// test. The success text has angle brackets so that it cannot be taken for a reason.
QString reasonOf(const QJsonValue &value, const QString &expectedVersion, const QStringList &keys)
{
    try {
        (void)verifyReleaseSignature(value, expectedVersion, keys);
    } catch (const ReleaseSignatureException &error) {
        return error.reason();
    }
    return QStringLiteral("<verified>");
}

} // namespace

// Needed to use the enum as a QTest data column and to fetch it again.
Q_DECLARE_METATYPE(Tamper)

class TestReleaseSignature : public QObject
{
    Q_OBJECT

private:
    // m_key is the trusted signer in most tests; m_otherKey is a valid key that did not sign.
    ReleaseSigningKey m_key;
    ReleaseSigningKey m_otherKey;

    QJsonValue tampered(const QString &text, Tamper tamper) const
    {
        QJsonObject object = m_key.signatureFor(text);
        // Ed25519 signing is deterministic, so these are the same bytes that signatureFor() put
        // into the object.
        const QByteArray signature = m_key.sign(text.toUtf8());
        switch (tamper) {
        case Tamper::none: break;
        // The array holds an intact signature object, so only the outer type is wrong.
        case Tamper::notAnObject: return QJsonArray{object};
        case Tamper::manifestNotText: object.insert(QStringLiteral("manifest"), 42); break;
        case Tamper::sigMissing: object.remove(QStringLiteral("sig")); break;
        // The member is still present but is not text, unlike sigMissing, where it is gone.
        case Tamper::keyNotText: object.insert(QStringLiteral("key"), QJsonValue::Null); break;
        // The signature itself stays correct; it just names a key that the test does not trust.
        case Tamper::unknownKey: object.insert(QStringLiteral("key"), m_otherKey.fingerprint()); break;
        case Tamper::sig63Bytes:
            // The shortened bytes are encoded again, so the Base64 is well formed and the length
            // alone is wrong.
            object.insert(QStringLiteral("sig"), QString::fromLatin1(signature.left(63).toBase64()));
            break;
        case Tamper::sig65Bytes:
            // One byte over the 64 of an Ed25519 signature; a verifier that read just the first 64
            // would accept it.
            object.insert(QStringLiteral("sig"), QString::fromLatin1(QByteArray(signature + 'x').toBase64()));
            break;
        case Tamper::sigNotBase64: object.insert(QStringLiteral("sig"), QStringLiteral("not base64 at all!")); break;
        case Tamper::sigUrlSafeAlphabet: {
            // Find a signature whose standard form has '+' or '/', so the URL-safe form differs.
            QByteArray standard = signature.toBase64();
            QByteArray urlSafe = signature.toBase64(QByteArray::Base64UrlEncoding);
            // Without '+' or '/' both forms are equal, so a '-' is forced in to have at least one
            // URL-safe character. The padding is kept, so the alphabet is the only difference
            // unless the replacement was needed.
            if (standard == urlSafe)
                urlSafe.replace(0, 1, "-");
            object.insert(QStringLiteral("sig"), QString::fromLatin1(urlSafe));
            break;
        }
        case Tamper::sigWithoutPadding:
            // 64 bytes encode to 88 characters ending in "==", so 86 remain. A lenient decoder
            // would still recover the right bytes.
            object.insert(QStringLiteral("sig"),
                          QString::fromLatin1(signature.toBase64(QByteArray::OmitTrailingEquals)));
            break;
        case Tamper::sigWithLineBreak: {
            QByteArray encoded = signature.toBase64();
            // Position 40 lies between two groups of four characters. QByteArray's default
            // decoding skips such a character, so this case needs a strict check.
            encoded.insert(40, '\n');
            object.insert(QStringLiteral("sig"), QString::fromLatin1(encoded));
            break;
        }
        case Tamper::manifestChangedAfterSigning: {
            QString changed = text;
            // The new text is still a well-formed manifest, so the refusal must come from the
            // signature and not from the parser.
            changed.replace(QStringLiteral(" 12 "), QStringLiteral(" 13 "));
            object.insert(QStringLiteral("manifest"), changed);
            break;
        }
        }
        return object;
    }

private Q_SLOTS:
    void validSignatureYieldsTheSignedFiles()
    {
        // Two files with different digests and sizes show that each name gets its own values. The
        // "+17" suffix is part of the version and must match as well.
        const QString text = manifest(QStringLiteral("app ferl\nversion 1.4.2+17\nfile ") + digestA
                                      + QStringLiteral(" 12 ferl-setup-1.4.2.exe\nfile ") + digestB
                                      + QStringLiteral(" 7 ferl.msix\n"));
        const SignedFiles files = verifyReleaseSignature(m_key.signatureFor(text), QStringLiteral("1.4.2+17"),
                                                         {m_key.publicKeyHex()});
        QCOMPARE(files.size(), 2);
        QCOMPARE(files.value(QStringLiteral("ferl-setup-1.4.2.exe")), (SignedFile{digestA, 12}));
        QCOMPARE(files.value(QStringLiteral("ferl.msix")), (SignedFile{digestB, 7}));
    }

    void secondTrustedKeyVerifiesAndMalformedKeysAreSkipped()
    {
        // Three entries that cannot match come before the right key, so the search must pass over
        // them without failing.
        const QStringList keys{QString(), m_otherKey.publicKeyHex().toUpper(), QStringLiteral("zz"),
                               m_key.publicKeyHex()};
        QCOMPARE(reasonOf(m_key.signatureFor(validManifest()), QStringLiteral("1.4.2"), keys),
                 QStringLiteral("<verified>"));
        // The same key written in upper case is not a trusted key.
        QCOMPARE(reasonOf(m_key.signatureFor(validManifest()), QStringLiteral("1.4.2"),
                          {m_key.publicKeyHex().toUpper()}),
                 releasesignature::unknownKey);
        // An empty key list must end in a refusal, never in an unchecked success.
        QCOMPARE(reasonOf(m_key.signatureFor(validManifest()), QStringLiteral("1.4.2"), {}),
                 releasesignature::unknownKey);
    }

    void fingerprintIsTheStartOfTheKeyDigest()
    {
        // The digest is taken over the raw key bytes, not over their hex text.
        const QByteArray key = QByteArray::fromHex(m_key.publicKeyHex().toLatin1());
        const QString expected =
            QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16));
        QCOMPARE(releaseKeyFingerprint(key), expected);
        QCOMPARE(m_key.fingerprint().size(), 16);
    }

    // Each row gives the text to sign, the version the server claims, the tampering and the reason
    // expected from the verifier.
    void failures_data()
    {
        using namespace releasesignature;
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expectedVersion");
        QTest::addColumn<Tamper>("tamper");
        QTest::addColumn<QString>("reason");
        const QString ok = validManifest();
        const QString v = QStringLiteral("1.4.2");
        // Builds one file line with its line feed. The digest defaults to a valid one, so a row
        // spells out just the field it breaks.
        const auto fileLine = [](const QString &size, const QString &name, const QString &digest = digestA) -> QString {
            return QStringLiteral("file ") + digest + u' ' + size + u' ' + name + u'\n';
        };
        const QString head = QStringLiteral("app ferl\nversion 1.4.2\n");

        // The next four rows break the shape of the signature object, which is reported as
        // notSigned.
        QTest::newRow("signature is an array") << ok << v << Tamper::notAnObject << notSigned;
        QTest::newRow("manifest is a number") << ok << v << Tamper::manifestNotText << notSigned;
        QTest::newRow("sig missing") << ok << v << Tamper::sigMissing << notSigned;
        QTest::newRow("key null") << ok << v << Tamper::keyNotText << notSigned;
        QTest::newRow("unknown key fingerprint") << ok << v << Tamper::unknownKey << unknownKey;
        // In the next six rows the key is known but the sig text does not decode strictly to 64
        // bytes.
        QTest::newRow("63-byte signature") << ok << v << Tamper::sig63Bytes << damagedSignature;
        QTest::newRow("65-byte signature") << ok << v << Tamper::sig65Bytes << damagedSignature;
        QTest::newRow("not base64") << ok << v << Tamper::sigNotBase64 << damagedSignature;
        QTest::newRow("url-safe alphabet") << ok << v << Tamper::sigUrlSafeAlphabet << damagedSignature;
        QTest::newRow("padding left out") << ok << v << Tamper::sigWithoutPadding << damagedSignature;
        QTest::newRow("line break inside") << ok << v << Tamper::sigWithLineBreak << damagedSignature;
        // The one row where object, encoding and length are all right and the cryptographic check
        // itself must fail.
        QTest::newRow("manifest changed after signing") << ok << v << Tamper::manifestChangedAfterSigning
                                                        << badSignature;

        // From here on Tamper::none is used: the odd text is itself signed by the trusted key, so
        // the refusal comes from its content and not from the signature.
        QString crlf = ok;
        crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        QTest::newRow("CR LF line ends") << crlf << v << Tamper::none << damagedManifest;
        // Drops the last line feed, which is a required part of the format.
        QTest::newRow("no final line feed") << ok.chopped(1) << v << Tamper::none << damagedManifest;
        QTest::newRow("text after the final line feed")
            << ok + QStringLiteral("extra") << v << Tamper::none << damagedManifest;
        // Both lines are identical, so even a harmless repeat is refused; a name must lead to one
        // digest and one size.
        QTest::newRow("same file twice")
            << manifest(head + fileLine(QStringLiteral("12"), QStringLiteral("a.exe"))
                        + fileLine(QStringLiteral("12"), QStringLiteral("a.exe")))
            << v << Tamper::none << damagedManifest;
        QTest::newRow("size 12a") << manifest(head + fileLine(QStringLiteral("12a"), QStringLiteral("a.exe"))) << v
                                  << Tamper::none << damagedManifest;
        // Twenty nines are about 1.0e20, while an unsigned 64-bit number ends near 1.8e19.
        QTest::newRow("size beyond 64 bits")
            << manifest(head + fileLine(QStringLiteral("99999999999999999999"), QStringLiteral("a.exe"))) << v
            << Tamper::none << damagedManifest;
        // digestB contains letters, so upper case really changes it. One spelling per digest keeps
        // plain text comparison possible.
        QTest::newRow("upper-case digest")
            << manifest(head + fileLine(QStringLiteral("12"), QStringLiteral("a.exe"), digestB.toUpper())) << v
            << Tamper::none << damagedManifest;
        QTest::newRow("short digest")
            << manifest(head + fileLine(QStringLiteral("12"), QStringLiteral("a.exe"), digestB.left(63))) << v
            << Tamper::none << damagedManifest;
        // The space is the field separator, so this line has five fields instead of four.
        QTest::newRow("name with a space")
            << manifest(head + fileLine(QStringLiteral("12"), QStringLiteral("ferl setup.exe"))) << v << Tamper::none
            << damagedManifest;
        // One over the limit; safeFileNames_data has the accepted 128 beside it.
        QTest::newRow("name of 129 characters")
            << manifest(head + fileLine(QStringLiteral("12"), QString(129, u'a'))) << v << Tamper::none
            << damagedManifest;
        QTest::newRow("name starting with a dot")
            << manifest(head + fileLine(QStringLiteral("12"), QStringLiteral(".hidden.exe"))) << v << Tamper::none
            << damagedManifest;
        // Splitting at single spaces would give an empty field between the digest and the size.
        QTest::newRow("two spaces between fields")
            << manifest(head + QStringLiteral("file ") + digestA + QStringLiteral("  12 a.exe\n")) << v
            << Tamper::none << damagedManifest;
        // The lines around the empty one are valid, so a parser that skipped empty lines would
        // accept this text.
        QTest::newRow("empty line among files")
            << manifest(head + fileLine(QStringLiteral("12"), QStringLiteral("a.exe")) + u'\n'
                        + fileLine(QStringLiteral("3"), QStringLiteral("b.exe")))
            << v << Tamper::none << damagedManifest;
        QTest::newRow("no file line") << manifest(head) << v << Tamper::none << damagedManifest;
        // Everything after the first line is valid, so the format name alone decides.
        QTest::newRow("other header")
            << QStringLiteral("morvanek-release-v2\n") + head + fileLine(QStringLiteral("1"), QStringLiteral("a.exe"))
            << v << Tamper::none << damagedManifest;
        QTest::newRow("app line without a space")
            << manifest(QStringLiteral("appferl\nversion 1.4.2\n") + fileLine(QStringLiteral("1"), QStringLiteral("a.exe")))
            << v << Tamper::none << damagedManifest;

        // The last three rows are well formed and correctly signed, but for something other than
        // what was asked for, hence another reason than damagedManifest.
        QTest::newRow("other app")
            << manifest(QStringLiteral("app other\nversion 1.4.2\n") + fileLine(QStringLiteral("1"), QStringLiteral("a.exe")))
            << v << Tamper::none << wrongRelease;
        // Keeps a genuine manifest of one release from vouching for another.
        QTest::newRow("signed 1.4.2, server says 1.4.3") << ok << QStringLiteral("1.4.3") << Tamper::none
                                                         << wrongRelease;
        // The manifest must hold the bare number, which is why UpdateServerFixture strips the
        // prefix before signing.
        QTest::newRow("manifest keeps the v")
            << manifest(QStringLiteral("app ferl\nversion v1.4.2\n") + fileLine(QStringLiteral("1"), QStringLiteral("a.exe")))
            << v << Tamper::none << wrongRelease;
    }
    void failures()
    {
        QFETCH(QString, text);
        QFETCH(QString, expectedVersion);
        QFETCH(Tamper, tamper);
        QFETCH(QString, reason);
        // Only the signer's own key is trusted here, so the fingerprint of m_otherKey counts as
        // unknown.
        QCOMPARE(reasonOf(tampered(text, tamper), expectedVersion, {m_key.publicKeyHex()}), reason);
    }

    void exceptionTextNamesItsKind()
    {
        const ReleaseSignatureException error(releasesignature::fileNotSigned);
        // Pins the full user-visible text: the exception's name, a colon and the localised reason.
        QCOMPARE(error.message(), QStringLiteral("ReleaseSignatureException: файла нет в подписи"));
        QCOMPARE(describeException(error), error.message());
    }

    void safeFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("installer") << QStringLiteral("Ferl-Setup-1.4.3.exe") << true;
        QTest::newRow("plus and underscore") << QStringLiteral("ferl_setup+2.exe") << true;
        // This row and the next mark both sides of the length limit.
        QTest::newRow("128 characters") << QString(128, u'a') << true;
        QTest::newRow("129 characters") << QString(129, u'a') << false;
        QTest::newRow("space") << QStringLiteral("ferl setup.exe") << false;
        // Path separators could lead a download out of its target folder, so "/" and "\" are both
        // covered.
        QTest::newRow("path") << QStringLiteral("../ferl-setup.exe") << false;
        QTest::newRow("backslash") << QStringLiteral("a\\ferl-setup.exe") << false;
        // In a regular expression "$" also matches before a final line feed, so a check built on
        // it would miss this name.
        QTest::newRow("trailing line feed") << QStringLiteral("ferl-setup.exe\n") << false;
        QTest::newRow("empty") << QString() << false;
        // The first four letters are Cyrillic; being a letter is not enough, it has to be ASCII.
        QTest::newRow("non-ascii letter") << QStringLiteral("ферл.exe") << false;
    }
    void safeFileNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(isSafeReleaseFileName(name), safe);
    }

    void composedManifestParsesBack()
    {
        // A size of 0 is valid in a manifest, and the two entries differ in all fields.
        const QList<ReleaseManifest::Entry> files{{QStringLiteral("ferl-setup-2.0.0.exe"), {digestA, 1234}},
                                                  {QStringLiteral("notes.txt"), {digestB, 0}}};
        const QString text = ReleaseManifest::compose(QStringLiteral("ferl"), QStringLiteral("2.0.0+5"), files);
        QVERIFY(text.endsWith(u'\n'));
        const auto parsed = ReleaseManifest::parse(text);
        // Stops the test here if parsing failed, since the lines below dereference the result.
        QVERIFY(parsed);
        QCOMPARE(parsed->appName(), QStringLiteral("ferl"));
        QCOMPARE(parsed->version(), QStringLiteral("2.0.0+5"));
        QCOMPARE(parsed->files().value(QStringLiteral("ferl-setup-2.0.0.exe")), (SignedFile{digestA, 1234}));
        QCOMPARE(parsed->files().value(QStringLiteral("notes.txt")), (SignedFile{digestB, 0}));
    }

    // Texts compose() could never make; the first one came from the fuzzer.
    void parseRefusesWhatComposeWouldRefuse_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("version");
        // A carriage return does not end a line in this format, so without a check of its own it
        // would become part of the value.
        QTest::newRow("carriage return in the version") << QStringLiteral("ferl") << QStringLiteral("1\r.0.0");
        QTest::newRow("carriage return ending the app") << QStringLiteral("ferl\r") << QStringLiteral("1.0.0");
        QTest::newRow("empty version") << QStringLiteral("ferl") << QString();
        QTest::newRow("empty app") << QString() << QStringLiteral("1.0.0");
    }
    void parseRefusesWhatComposeWouldRefuse()
    {
        QFETCH(QString, app);
        QFETCH(QString, version);
        // The text is put together by hand because compose() is expected to throw for such values.
        const auto manifest = [](const QString &appName, const QString &appVersion) -> QString {
            return QStringLiteral("morvanek-release-v1\napp ") + appName + QStringLiteral("\nversion ") + appVersion +
                   QStringLiteral("\nfile ") + digestA + QStringLiteral(" 1234 a.exe\n");
        };
        // The control case: the same template with good values parses, so the refusal below is due
        // to the app or the version and not to the rest of the text.
        QVERIFY(ReleaseManifest::parse(manifest(QStringLiteral("ferl"), QStringLiteral("1.0.0"))));
        QVERIFY(!ReleaseManifest::parse(manifest(app, version)));
    }

    void composeRefusesWhatParseWouldReject_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("digest");
        // Each row has one bad field and two good ones.
        QTest::newRow("unsafe name") << QStringLiteral("1.0.0") << QStringLiteral("a b.exe") << digestA;
        QTest::newRow("upper-case digest") << QStringLiteral("1.0.0") << QStringLiteral("a.exe") << digestB.toUpper();
        // Written out unchecked, this version would start a second line and alter the structure of
        // the manifest.
        QTest::newRow("line break in version") << QStringLiteral("1.0.0\nfile") << QStringLiteral("a.exe") << digestA;
    }
    void composeRefusesWhatParseWouldReject()
    {
        QFETCH(QString, version);
        QFETCH(QString, name);
        QFETCH(QString, digest);
        // Bad input must be refused before signing, not discovered by those who receive the
        // release.
        QVERIFY_THROWS_EXCEPTION(ArgumentError,
                                 (void)ReleaseManifest::compose(QStringLiteral("ferl"), version, {{name, {digest, 1}}}));
        // The repeated name is independent of the row, so it is checked again on each run.
        QVERIFY_THROWS_EXCEPTION(ArgumentError,
                                 (void)ReleaseManifest::compose(QStringLiteral("ferl"), QStringLiteral("1.0.0"),
                                                                {{QStringLiteral("a.exe"), {digestA, 1}},
                                                                 {QStringLiteral("a.exe"), {digestA, 1}}}));
    }
};

// Runs without a GUI application, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestReleaseSignature)
#include "tst_release_signature.moc"
