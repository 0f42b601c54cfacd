#pragma once

namespace quorvel {

// What the user chose in an import preview: add the file's content to the library (all of it, or
// only what the library does not hold yet), or make it the whole library.
enum class ImportAction { append, appendSkippingDuplicates, replace };

} // namespace quorvel
