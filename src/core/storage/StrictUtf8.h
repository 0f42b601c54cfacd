#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace quorvel {

// UTF-8 to UTF-16 that refuses malformed input (bad or missing continuation bytes, overlong
// forms, encoded surrogates, code points above U+10FFFF) instead of replacing it, keeps a leading
// byte-order mark, and allocates exactly the size of the result.
class StrictUtf8
{
public:
    [[nodiscard]] static std::optional<QString> decode(QByteArrayView bytes);
};

} // namespace quorvel
