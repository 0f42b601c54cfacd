#pragma once

#include <QByteArray>

namespace quorvel {

// How deep arrays and objects may nest in an import file. The files this program writes nest four
// levels. The decoded values are walked and turned back into text recursively, so a file nested
// thousands of levels deep would exhaust the stack; it is refused before it is decoded.
inline constexpr int maxJsonNesting = 64;

// Throws FormatError("JSON nested too deeply ...") when the arrays and objects of the JSON text in
// `bytes` nest deeper than `limit` (the top-level value is one level). Brackets inside strings do
// not count. Malformed text is left to the decoder.
void requireJsonNestingWithin(const QByteArray &bytes, int limit = maxJsonNesting);

} // namespace quorvel
