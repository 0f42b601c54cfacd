// A phrase table as the CSV import reads it (UTF-8 or Windows-1251, any of the separators), its
// preview, and the row splitter and the separator detection on their own.

#include "FuzzSupport.h"
#include "core/common/Errors.h"
#include "core/features/transfer/csv/CsvLayout.h"
#include "core/features/transfer/csv/CsvRowSplitter.h"
#include "core/features/transfer/csv/PhraseCsvReader.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const QString text = QString::fromUtf8(input);
    (void)CsvLayout::detectSeparator(text);
    try {
        (void)CsvRowSplitter::split(text);
    } catch (const QuorvelError &) {
    }
    try {
        (void)PhraseCsvReader::preview(PhraseCsvReader::read(input));
    } catch (const QuorvelError &) {
    }
    return 0;
}
