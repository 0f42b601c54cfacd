/*
 * Builds the chip lists from already sorted labels and the current selection, which decides the
 * chips that show as selected. Both builders put the two fixed chips first and then append one
 * chip per label in the order given; they differ in their tooltips and in what an empty label list
 * yields.
 */
#include "core/features/home/FilterChipRow.h"

namespace quorvel {

namespace {

QList<FilterChip> fixedChips(const TagSelection &selection, const QString &allTooltip, const QString &unlabelledTooltip)
{
    // "All" is lit exactly while the selection is empty.
    return {
        {FilterChip::Kind::all, QString(), QString::fromUtf8("Все"), allTooltip, selection.isEmpty()},
        {FilterChip::Kind::unlabelled, selection.unlabelledMarker(), QString::fromUtf8("Без тега"), unlabelledTooltip,
         selection.includesUnlabelled()},
    };
}

// A template, so that Tag and ImageFilter need no common base, just id(), name() and colorValue().
template <typename Label>
void appendLabelChips(QList<FilterChip> &chips, const QList<Label> &sortedLabels, const TagSelection &selection)
{
    for (const Label &label : sortedLabels) {
        chips.append({FilterChip::Kind::label, label.id(), label.name(), QString(), selection.contains(label.id()),
                      label.colorValue()});
    }
}

} // namespace

QList<FilterChip> FilterChipRow::forTags(const QList<Tag> &sortedTags, const TagSelection &selection)
{
    if (sortedTags.isEmpty()) {
        return {};
    }
    QList<FilterChip> chips =
        fixedChips(selection, QString::fromUtf8("Показать все фразы"), QString::fromUtf8("Показать фразы без тегов"));
    appendLabelChips(chips, sortedTags, selection);
    return chips;
}

QList<FilterChip> FilterChipRow::forImageFilters(const QList<ImageFilter> &sortedFilters, const TagSelection &selection)
{
    QList<FilterChip> chips = fixedChips(selection, QString::fromUtf8("Показать все изображения"),
                                         QString::fromUtf8("Показать изображения без тега"));
    appendLabelChips(chips, sortedFilters, selection);
    return chips;
}

} // namespace quorvel
