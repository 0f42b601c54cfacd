#pragma once

#include "core/common/Errors.h"

#include <optional>

namespace quorvel {

// A file that an import cannot take, with what is wrong and, when known, the line where it is, so
// that the notice can tell the user where to look. The message stays the English line of the log.
class ImportFileError : public FormatError
{
public:
    enum class Problem {
        // A quoted cell that never closes; the line is where its quote opens.
        unclosedQuote,
        // The line is the first one that is not UTF-8.
        invalidUtf8,
        // Neither UTF-8 nor the legacy code page an import falls back to.
        unknownEncoding,
    };

    ImportFileError(Problem problem, std::optional<qint64> line, const QString &message)
        : FormatError(message), m_problem(problem), m_line(line)
    {
    }

    [[nodiscard]] Problem problem() const noexcept { return m_problem; }
    // 1-based.
    [[nodiscard]] std::optional<qint64> line() const noexcept { return m_line; }

private:
    Problem m_problem;
    std::optional<qint64> m_line;
};

} // namespace quorvel
