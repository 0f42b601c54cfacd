// A phrase file or backup as the JSON import reads it, and its preview.

#include "FuzzSupport.h"

#include "core/common/Errors.h"
#include "core/features/transfer/json/PhraseJsonReader.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    try {
        const ParsedPhraseFile parsed = PhraseJsonReader::parse(input);
        (void)PhraseJsonReader::preview(parsed);
        (void)PhraseJsonReader::read(parsed, static_cast<qint64>(size % 4));
    } catch (const QuorvelError &) {
    }
    return 0;
}
