#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace quorvel {

// An image handed to the image repository, as bytes or as a file path; never stored.
class ImageAttachment
{
public:
    [[nodiscard]] static ImageAttachment fromBytes(QByteArray bytes, QString fileName);
    // The file name is the last segment of the path, "\" and "/" both separating; empty for an empty path.
    [[nodiscard]] static ImageAttachment fromPath(QString path);

    [[nodiscard]] const std::optional<QString> &path() const noexcept { return m_path; }
    [[nodiscard]] const std::optional<QByteArray> &bytes() const noexcept { return m_bytes; }
    // Always set; the stored file takes its extension from it.
    [[nodiscard]] const QString &fileName() const noexcept { return m_fileName; }

    [[nodiscard]] bool hasBytes() const noexcept { return m_bytes && !m_bytes->isEmpty(); }
    [[nodiscard]] bool hasPath() const noexcept { return m_path && !m_path->isEmpty(); }

    friend bool operator==(const ImageAttachment &a, const ImageAttachment &b) = default;

private:
    ImageAttachment(std::optional<QString> path, std::optional<QByteArray> bytes, QString fileName);

    std::optional<QString> m_path;
    std::optional<QByteArray> m_bytes;
    QString m_fileName;
};

} // namespace quorvel
