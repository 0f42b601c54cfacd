// A phrase table as the CSV import reads it, its preview, and the row splitter on its own.

#include "FuzzSupport.h"

#include "core/common/Errors.h"
#include "core/features/transfer/csv/CsvRowSplitter.h"
#include "core/features/transfer/csv/PhraseCsvReader.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    (void)CsvRowSplitter::split(QString::fromUtf8(input));
    try {
        (void)PhraseCsvReader::preview(PhraseCsvReader::read(input));
    } catch (const QuorvelError &) {
    }
    return 0;
}
