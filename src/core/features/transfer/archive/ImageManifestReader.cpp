/*
 * Turns the manifest's JSON text into lists of filters and images and sums them up for a preview.
 * read() parses the bytes once and gives each of the two arrays to its own decoder, which drops
 * elements that are not objects or lack a name or title instead of failing. preview() works on
 * that decoded result, so its counts leave out the dropped elements.
 */
#include "core/features/transfer/archive/ImageManifestReader.h"

#include "core/features/images/domain/ImageFilter.h"
#include "core/features/labels/domain/LabelNames.h"
#include "core/features/transfer/json/JsonFields.h"

#include <QSet>

namespace quorvel {

namespace {

using json::Json;

QList<ImageExportFilter> decodeFilters(const Json *filters)
{
    QList<ImageExportFilter> result;
    if (filters == nullptr || !filters->is_array())
        return result;
    for (const Json &element : *filters) {
        if (!element.is_object())
            continue;
        ImageExportFilter filter;
        filter.name = json::memberText(element, "name").trimmed();
        // Tested before the colour is read, so a nameless filter is skipped even when its colour
        // would raise an error.
        if (filter.name.isEmpty())
            continue;
        filter.id = json::memberText(element, "id");
        const auto color = json::optionalInteger(element, "colorValue");
        // The cast keeps the low 32 bits, so an integer of -1 becomes 4294967295.
        filter.colorValue = color ? static_cast<quint32>(*color) : ImageFilter::defaultColorValue;
        filter.createdAt = json::optionalDate(element, "createdAt");
        filter.updatedAt = json::optionalDate(element, "updatedAt");
        result.append(std::move(filter));
    }
    return result;
}

QList<ImageExportCard> decodeImages(const Json *images)
{
    QList<ImageExportCard> result;
    if (images == nullptr || !images->is_array())
        return result;
    for (const Json &element : *images) {
        if (!element.is_object())
            continue;
        ImageExportCard card;
        card.title = json::memberText(element, "title").trimmed();
        if (card.title.isEmpty())
            continue;
        card.id = json::memberText(element, "id");
        const QString description = json::memberText(element, "description");
        // Only the test trims: a description with spaces around it keeps them, and one of nothing
        // but spaces stays unset.
        if (!description.trimmed().isEmpty())
            card.description = description;
        if (const Json *filterIds = json::member(element, "filterIds"); filterIds != nullptr && filterIds->is_array()) {
            // Ids are appended as they come: repeats stay, and none is matched against the decoded
            // filters.
            for (const Json &id : *filterIds)
                card.filterIds.append(json::textForm(id));
        }
        // Not checked here, so an image whose file name matches no archive entry still gets into
        // the list.
        card.fileName = json::memberText(element, "fileName");
        card.createdAt = json::optionalDate(element, "createdAt");
        card.updatedAt = json::optionalDate(element, "updatedAt");
        result.append(std::move(card));
    }
    return result;
}

} // namespace

ImageManifest ImageManifestReader::read(const QByteArray &bytes)
{
    const Json document = json::parseDocument(bytes);
    ImageManifest manifest;
    if (!document.is_object())
        return manifest;
    manifest.filters = decodeFilters(json::member(document, "filters"));
    manifest.images = decodeImages(json::member(document, "images"));
    if (const Json *exportedAt = json::presentMember(document, "exportedAt"))
        manifest.exportedAt = json::textForm(*exportedAt);
    return manifest;
}

ImageImportPreview ImageManifestReader::preview(const ImageManifest &manifest)
{
    // Names that normalise alike count once: three filters with two distinct normalised names give
    // 2, though manifest.filters still holds all three.
    QSet<QString> names;
    for (const ImageExportFilter &filter : manifest.filters)
        names.insert(normalizeLabelName(filter.name));
    return ImageImportPreview{manifest.images.size(), names.size(), manifest.exportedAt};
}

} // namespace quorvel
