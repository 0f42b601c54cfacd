#pragma once

#include <memory>

namespace quorvel {

class ExportImportService;
class ImageExportImportService;
class ImageRepository;
class LabelRepository;
class PhraseRepository;
class RecordStore;

// What the storage bootstrap hands to the root component. Everything here is created once and
// lives until the process ends.
struct AppDependencies
{
    std::shared_ptr<PhraseRepository> phraseRepository;
    std::shared_ptr<ImageRepository> imageRepository;
    std::shared_ptr<ExportImportService> exportImportService;
    std::shared_ptr<ImageExportImportService> imageExportImportService;
    std::shared_ptr<RecordStore> settingsBox;
    // Null in legacy mode, when the labels store could not be opened.
    std::shared_ptr<LabelRepository> labelRepository;
};

} // namespace quorvel
