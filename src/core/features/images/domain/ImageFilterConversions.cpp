/*
 * Copies the shared fields in both directions; the label's scope is dropped on the way in and set
 * to images on the way back.
 */
#include "core/features/images/domain/ImageFilterConversions.h"

namespace quorvel {

ImageFilter filterFromLabel(const Label &label)
{
    return ImageFilter(label.id(), label.name(), label.colorValue(), label.createdAt(), label.updatedAt());
}

Label labelFromFilter(const ImageFilter &filter)
{
    return Label(filter.id(), filter.name(), filter.colorValue(), filter.createdAt(), filter.updatedAt(),
                 LabelScope::images);
}

} // namespace quorvel
