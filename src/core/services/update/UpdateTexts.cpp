/*
 * Builds the Russian sentences and the byte amounts that the update dialog and the settings footer
 * show. The functions compute their results from their arguments alone, so they can be called in
 * any order. Both progress labels go through formatBytes, which picks the unit table, the scale
 * and the rounding; a download error is mapped once to a sentence and once to the choice of
 * offering a retry.
 */
#include "core/services/update/UpdateTexts.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quorvel {

QString UpdateTexts::formatBytes(qint64 bytes, ByteUnits units)
{
    static const std::array<QString, 4> russian = {QStringLiteral("Б"), QStringLiteral("КБ"), QStringLiteral("МБ"),
                                                   QStringLiteral("ГБ")};
    static const std::array<QString, 4> latin = {QStringLiteral("B"), QStringLiteral("KB"), QStringLiteral("MB"),
                                                 QStringLiteral("GB")};
    double value = double(bytes);
    int divisions = 0;
    // Three divisions at most, because the unit tables end at index 3: 5 * 1024^4 bytes stays in
    // the last unit as "5120 ГБ". A negative count never enters the loop and is shown in bytes.
    while (value >= 1024 && divisions < 3) {
        value /= 1024;
        ++divisions;
    }
    // Halves round away from zero, and the point is always ".", whatever the locale.
    QString number;
    // The test uses the value before rounding: 10239 bytes is 9.999 and gives "10.0 КБ", while
    // 10240 gives "10 КБ". The unit is fixed by then as well, so 1048575 bytes reads "1024 КБ".
    if (divisions > 0 && value < 10) {
        number = QString::number(std::round(value * 10) / 10, 'f', 1);
    } else {
        number = QString::number(std::round(value), 'f', 0);
    }
    const auto &names = units == ByteUnits::russian ? russian : latin;
    return number + u' ' + names.at(std::size_t(divisions));
}

QString UpdateTexts::dialogTitle(const QString &latestVersion)
{
    return QStringLiteral("Обновление v") + latestVersion;
}

QString UpdateTexts::dialogSubtitle(const QString &currentVersion, const QString &latestVersion)
{
    return QStringLiteral("Сейчас установлена v") + currentVersion + QStringLiteral(", новая — v") + latestVersion +
           u'.';
}

QString UpdateTexts::migrationSubtitle()
{
    return QStringLiteral("Переход на новый способ установки и обновления.");
}

QString UpdateTexts::downloadErrorMessage(UpdateDownloadError error)
{
    switch (error) {
    case UpdateDownloadError::none:
        return {};
    case UpdateDownloadError::missingAsset:
        return QStringLiteral("Файл установщика пока не опубликован. Попробуйте позже.");
    case UpdateDownloadError::unauthorized:
        return QStringLiteral("Нет доступа к обновлению.");
    case UpdateDownloadError::notFound:
        return QStringLiteral("Файл обновления не найден.");
    case UpdateDownloadError::network:
        return QStringLiteral("Нет подключения к интернету.");
    case UpdateDownloadError::timeout:
        return QStringLiteral("Слишком долгое подключение. Попробуйте снова.");
    case UpdateDownloadError::io:
        return QStringLiteral("Не удалось сохранить файл обновления.");
    case UpdateDownloadError::checksum:
        return QStringLiteral("Файл обновления повреждён при загрузке. Попробуйте ещё раз.");
    // These four have no sentence of their own and leave the switch for the general one below,
    // which also serves a value outside the enum.
    case UpdateDownloadError::inProgress:
    case UpdateDownloadError::server:
    case UpdateDownloadError::tls:
    case UpdateDownloadError::unknown:
        break;
    }
    return QStringLiteral("Не удалось скачать обновление.");
}

// Lists the exceptions, so a newly added error offers a retry unless it is excluded here.
bool UpdateTexts::offersRetry(UpdateDownloadError error)
{
    // An installer that is not published yet cannot be fetched again by asking.
    return error != UpdateDownloadError::none && error != UpdateDownloadError::missingAsset;
}

QString UpdateTexts::dialogProgressLabel(std::optional<qint64> received, std::optional<qint64> total)
{
    // Without a received count the label stays empty even if the total is known.
    if (!received.has_value()) {
        return {};
    }
    QString label = formatBytes(*received, ByteUnits::russian);
    if (total.has_value()) {
        label += QStringLiteral(" / ") + formatBytes(*total, ByteUnits::russian);
    }
    return label;
}

QString UpdateTexts::footerProgressLabel(std::optional<qint64> received, std::optional<qint64> total)
{
    if (!received.has_value()) {
        return {};
    }
    const QString amount = formatBytes(*received, ByteUnits::latin);
    // A total of zero or less is treated as unknown, which also keeps the division below from
    // having a zero divisor.
    if (!total.has_value() || *total <= 0) {
        return amount;
    }
    // The clamp matters when more arrives than was announced: 1536 of 1024 bytes gives "1.5 KB /
    // 1.0 KB (100%)". Within the range only rounding applies: 1024 of 1536 is 66.67 and shows as
    // 67%.
    const double percent = std::clamp(double(*received) / double(*total) * 100, 0.0, 100.0);
    return amount + QStringLiteral(" / ") + formatBytes(*total, ByteUnits::latin) + QStringLiteral(" (") +
           QString::number(qint64(std::round(percent))) + QStringLiteral("%)");
}

} // namespace quorvel
