#pragma once

#include "core/features/transfer/json/JsonFields.h"

namespace quorvel {

// A phrase file or backup decoded from its bytes once: always a JSON object. Its preview is
// counted from it, and the import later takes its records from the same object.
struct ParsedPhraseFile
{
    json::Json document;
};

} // namespace quorvel
