/*
 * Converts field by field; the scope is dropped on the way to a tag and set to phrases on the way
 * back.
 */
#include "core/features/phrases/domain/TagConversions.h"

namespace quorvel {

Tag tagFromLabel(const Label &label)
{
    return Tag(label.id(), label.name(), label.colorValue(), label.createdAt(), label.updatedAt());
}

Label labelFromTag(const Tag &tag)
{
    return Label(tag.id(), tag.name(), tag.colorValue(), tag.createdAt(), tag.updatedAt(), LabelScope::phrases);
}

} // namespace quorvel
