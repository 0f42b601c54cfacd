#include "core/features/transfer/json/JsonNesting.h"

#include "core/common/Errors.h"

namespace quorvel {

void requireJsonNestingWithin(const QByteArray &bytes, int limit)
{
    // A scan of the bytes, not of a decoded tree, so that nothing recursive ever sees a hostile
    // file. In well-formed JSON a bracket outside a string always opens or closes a level, and a
    // string ends at the first quote that no backslash escapes.
    int depth = 0;
    bool inString = false;
    const char *const end = bytes.constEnd();
    for (const char *at = bytes.constBegin(); at != end; ++at) {
        const char c = *at;
        if (inString) {
            if (c == '\\') {
                if (++at == end)
                    break;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case '[':
        case '{':
            if (++depth > limit)
                throw FormatError(QStringLiteral("JSON nested too deeply (more than ") + QString::number(limit) +
                                  QStringLiteral(" levels)"));
            break;
        case ']':
        case '}':
            if (depth > 0)
                --depth;
            break;
        default: break;
        }
    }
}

} // namespace quorvel
