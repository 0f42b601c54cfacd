#pragma once

namespace quorvel {

// What the user chose in an import preview: add the file's content to the library, or make it the
// whole library.
enum class ImportAction { append, replace };

} // namespace quorvel
