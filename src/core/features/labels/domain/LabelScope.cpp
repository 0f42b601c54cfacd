/*
 * Turns label scopes into stored text and reads them back from text, integers or variants, with
 * phrases as the fallback.
 */
#include "core/features/labels/domain/LabelScope.h"

namespace quorvel {

QString labelScopeValue(LabelScope scope)
{
    return scope == LabelScope::images ? QStringLiteral("images") : QStringLiteral("phrases");
}

LabelScope labelScopeFromValue(const QString &value)
{
    // The match is exact, so "Images" with a capital gives phrases.
    return value == QLatin1String("images") ? LabelScope::images : LabelScope::phrases;
}

LabelScope labelScopeFromValue(qint64 index)
{
    return index == 1 ? LabelScope::images : LabelScope::phrases;
}

LabelScope labelScopeFromValue(const QVariant &value)
{
    // Doubles are not among the cases: 1.0 gives phrases, although the integer 1 gives images.
    switch (value.typeId()) {
    case QMetaType::QString:
        return labelScopeFromValue(value.toString());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return labelScopeFromValue(value.toLongLong());
    default:
        return LabelScope::phrases;
    }
}

} // namespace quorvel
