#pragma once

#include <QCoro/QCoroTask>

#include <memory>

class QWidget;

namespace quorvel {
class ImageRepository;
class PhraseRepository;
class RecordStore;
class SnackBarCenter;
} // namespace quorvel

namespace quorvel::ui {

// Opens the tag manager over `host`, on the image tags when `imagesMode` is set (the main screen
// shows images), else on the phrase tags. Completes when the manager is closed; it never closes
// by itself. Failed writes are said through `notices`.
[[nodiscard]] QCoro::Task<void> showLabelManagerDialog(QWidget *host, std::shared_ptr<ImageRepository> images,
                                                      bool imagesMode, std::shared_ptr<PhraseRepository> phrases,
                                                      std::shared_ptr<RecordStore> settings,
                                                      SnackBarCenter &notices);

} // namespace quorvel::ui
