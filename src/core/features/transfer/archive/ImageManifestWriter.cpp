/*
 * Builds the JSON manifest of an image export and returns it as encoded bytes. write() fills the
 * root object with the format fields, then the filters, then the images, which go through
 * imageObject(). The ordered JSON type keeps keys as inserted, so the order of the assignments is
 * the order in the output.
 */
#include "core/features/transfer/archive/ImageManifestWriter.h"

#include "core/features/transfer/json/JsonWriting.h"

namespace quorvel {

namespace {

using json::OrderedJson;
using json::toStd;

OrderedJson imageObject(const ManifestImage &image)
{
    const ImageCard &card = image.card;
    OrderedJson object = OrderedJson::object();
    object["id"] = toStd(card.id());
    object["title"] = toStd(card.title());
    // A missing description is written as an explicit null, so the key is there for every image.
    // Both branches are wrapped because the conditional needs one common type.
    object["description"] = card.description() ? OrderedJson(toStd(*card.description())) : OrderedJson(nullptr);
    object["filterIds"] = json::textList(card.filterIds());
    // Comes from the caller, not from the card, and has to match the name under which the image
    // goes into the archive.
    object["fileName"] = toStd(image.fileName);
    object["createdAt"] = json::dateValue(card.createdAt());
    object["updatedAt"] = json::dateValue(card.updatedAt());
    return object;
}

} // namespace

QByteArray ImageManifestWriter::write(const QString &exportedAt, const QList<ImageFilter> &filters,
                                      const QList<ManifestImage> &images)
{
    OrderedJson root = OrderedJson::object();
    root["version"] = 1;
    root["type"] = "images";
    root["exportedAt"] = toStd(exportedAt);
    OrderedJson filterList = OrderedJson::array();
    for (const ImageFilter &filter : filters) {
        filterList.push_back(json::labelObject(filter.id(), filter.name(), filter.colorValue(), filter.createdAt(),
                                               filter.updatedAt()));
    }
    root["filters"] = std::move(filterList);
    OrderedJson imageList = OrderedJson::array();
    for (const ManifestImage &image : images)
        imageList.push_back(imageObject(image));
    root["images"] = std::move(imageList);
    return json::encodeIndented(root);
}

} // namespace quorvel
