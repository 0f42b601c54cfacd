/*
 * Copies labels field by field to and from phrase tags and image filters. Neither of those is
 * given a scope, so the way back sets it by the source type.
 */
#include "core/features/labels/domain/LabelConversions.h"

namespace quorvel {

Tag tagFromLabel(const Label &label)
{
    // The scope is dropped: an images label passed here would come back from labelFromTag as a
    // phrases label with the same id.
    return Tag(label.id(), label.name(), label.colorValue(), label.createdAt(), label.updatedAt());
}

Label labelFromTag(const Tag &tag)
{
    return Label(tag.id(), tag.name(), tag.colorValue(), tag.createdAt(), tag.updatedAt(), LabelScope::phrases);
}

ImageFilter filterFromLabel(const Label &label)
{
    return ImageFilter(label.id(), label.name(), label.colorValue(), label.createdAt(), label.updatedAt());
}

Label labelFromFilter(const ImageFilter &filter)
{
    return Label(filter.id(), filter.name(), filter.colorValue(), filter.createdAt(), filter.updatedAt(),
                 LabelScope::images);
}

QDateTime normalisedUpdatedAt(const QDateTime &createdAt, const QDateTime &updatedAt)
{
    return updatedAt < createdAt ? createdAt : updatedAt;
}

} // namespace quorvel
