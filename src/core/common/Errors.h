#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

namespace quorvel {

// The error kinds that core raises. Each carries the fixed English message that the log shows;
// the UI action that started the work catches them and shows its own Russian text.
class QuorvelError : public std::runtime_error
{
public:
    explicit QuorvelError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

    [[nodiscard]] const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

// A caller passed a value that the operation does not accept ("Tag name cannot be empty.").
class ArgumentError : public QuorvelError
{
public:
    using QuorvelError::QuorvelError;
};

// Bytes or text that do not follow their format (a damaged record, malformed JSON).
class FormatError : public QuorvelError
{
public:
    using QuorvelError::QuorvelError;
};

// An operation that the object's state does not allow (a closed store).
class StateError : public QuorvelError
{
public:
    using QuorvelError::QuorvelError;
};

// A failed file-system operation, with the path it touched and the OS error code when known.
class FileSystemError : public QuorvelError
{
public:
    FileSystemError(const QString &message, const QString &path, std::optional<int> osErrorCode = std::nullopt)
        : QuorvelError(describe(message, path, osErrorCode)), m_path(path), m_osErrorCode(osErrorCode)
    {
    }

    [[nodiscard]] const QString &path() const noexcept { return m_path; }
    [[nodiscard]] std::optional<int> osErrorCode() const noexcept { return m_osErrorCode; }

private:
    static QString describe(const QString &message, const QString &path, std::optional<int> code)
    {
        QString text = message;
        if (!path.isEmpty())
            text += QStringLiteral(", path = '") + path + u'\'';
        if (code)
            text += QStringLiteral(" (OS Error: errno = ") + QString::number(*code) + u')';
        return text;
    }

    QString m_path;
    std::optional<int> m_osErrorCode;
};

// The text form of any exception, for log lines.
[[nodiscard]] inline QString describeException(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const QuorvelError *>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

} // namespace quorvel
