// The shipped change log as the viewer parses it, and each version's date written out in Russian
// and in English.

#include "FuzzSupport.h"

#include "core/features/changelog/ChangelogParser.h"

#include <QLocale>

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QList<ChangelogEntry> entries = ChangelogParser::parse(QString::fromUtf8(fuzz::bytes(data, size)));
    for (const ChangelogEntry &entry : entries) {
        (void)ChangelogParser::formatDate(entry.date, russian);
        (void)ChangelogParser::formatDate(entry.date, english);
    }
    return 0;
}
