#pragma once

#include "core/services/update/UpdateTypes.h"

#include <QString>

#include <optional>

namespace quorvel {

// The unit names byte counts are shown with: the update dialog speaks Russian ("Б", "КБ"), the
// settings footer uses the Latin ones ("B", "KB").
enum class ByteUnits { russian, latin };

// What the update dialog and the settings footer write about the update flow.
class UpdateTexts
{
public:
    UpdateTexts() = delete;

    // Divides by 1024 up to three times while the value is at least 1024; one decimal when
    // divided and below 10, else a whole number; then the unit: 1536 is "1.5 КБ".
    [[nodiscard]] static QString formatBytes(qint64 bytes, ByteUnits units);

    // "Обновление v" + the latest version (empty when there is no release info).
    [[nodiscard]] static QString dialogTitle(const QString &latestVersion);
    // "Сейчас установлена v<current>, новая — v<latest>."
    [[nodiscard]] static QString dialogSubtitle(const QString &currentVersion, const QString &latestVersion);
    // Shown instead of the version subtitle when a packaged copy is moved to the installer.
    [[nodiscard]] static QString migrationSubtitle();
    [[nodiscard]] static QString downloadErrorMessage(UpdateDownloadError error);
    // Whether the dialog offers "Скачать снова" after this error.
    [[nodiscard]] static bool offersRetry(UpdateDownloadError error);

    // The dialog's amount under the progress bar: received, or "received / total"; empty while
    // nothing is known.
    [[nodiscard]] static QString dialogProgressLabel(std::optional<qint64> received, std::optional<qint64> total);
    // The footer's: as the dialog's in Latin units, with the rounded percentage when the total
    // is above zero.
    [[nodiscard]] static QString footerProgressLabel(std::optional<qint64> received, std::optional<qint64> total);
};

} // namespace quorvel
