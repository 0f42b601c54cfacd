#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace quorvel {

// One file of a signed release: its SHA-256 digest (64 lower-case hexadecimal digits) and size.
struct SignedFile
{
    QString sha256;
    qint64 size = 0;

    friend bool operator==(const SignedFile &, const SignedFile &) = default;
};

using SignedFiles = QMap<QString, SignedFile>;

// True for a plain release file name: a letter or digit, then up to 127 of letters, digits and
// "._+-". Such a name can never leave the downloads folder or carry a space.
[[nodiscard]] bool isSafeReleaseFileName(const QString &name);

// The text a release signature covers: a header line, the app name, the version and one line per
// file, each ending with a line feed. Parsing is strict so that exactly one text maps to a release.
class ReleaseManifest
{
public:
    struct Entry
    {
        QString name;
        SignedFile file;
    };

    static constexpr const char *header = "morvanek-release-v1";

    ReleaseManifest(QString appName, QString version, SignedFiles files);

    // Absent when the text deviates from the grammar in any way (CR LF, no final line feed, a
    // duplicate name, an upper-case digest, a size that is not all digits...).
    [[nodiscard]] static std::optional<ReleaseManifest> parse(const QString &text);

    // The manifest text for the given files, in their order. Throws ArgumentError for anything
    // that parse would refuse, so a maker never signs a text the program rejects.
    [[nodiscard]] static QString compose(const QString &appName, const QString &version, const QList<Entry> &files);

    [[nodiscard]] const QString &appName() const noexcept { return m_appName; }
    [[nodiscard]] const QString &version() const noexcept { return m_version; }
    [[nodiscard]] const SignedFiles &files() const noexcept { return m_files; }

private:
    QString m_appName;
    QString m_version;
    SignedFiles m_files;
};

} // namespace quorvel
