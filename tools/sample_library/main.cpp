// Fills a data folder with a library to look at, and the theme and mode to start with: by default a small one
// (tags, phrases with some counted uses, image filters and generated images); "large" makes one of the size people
// really keep (10,000 phrases up to several paragraphs long, 70 tags, camera-sized photographs).
//   quorvel_sample_library <data folder> [light|dark|system] [phrases|images] [small|large]
// The folder is used the way the program uses FERL_DATA_DIR; existing stores there are extended.
#include "LargeLibrary.h"
#include "core/bootstrap/AppServices.h"
#include "core/bootstrap/StorageBootstrap.h"
#include "core/common/Errors.h"
#include "core/features/images/domain/ImageRepository.h"
#include "core/features/phrases/domain/PhraseRepository.h"
#include "core/settings/SettingsKeys.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreRegistry.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QThread>
#include <cstdio>

using namespace quorvel;

namespace {

// One phrase of the small library. The tag is a position in sampleTags, so reordering that table
// moves phrases to other tags.
struct SamplePhrase
{
    const char *text;
    int tag; // index into the tags, -1 for none
    // How many times fill() counts a use of this phrase once all phrases are stored.
    int uses;
};

// Keep the texts distinct, because fill() finds a phrase again by its text. If two stored rows
// shared a text, with 5 and 2 uses, each of them would be counted 7 times.
const SamplePhrase samplePhrases[] = {
    {"Добрый день! Спасибо за обращение, ответим в течение часа.", 0, 5},
    {"Здравствуйте! Уточните, пожалуйста, номер заказа.", 0, 2},
    {"Ваш заказ передан в службу доставки. Трек-номер придёт письмом.", 1, 0},
    {"Возврат оформлен, деньги поступят на карту в течение 3–5 рабочих дней.", 1, 1},
    {"Созвонимся завтра в 11:00? Пришлю ссылку на встречу.", 2, 0},
    {"Коллеги, напоминаю: отчёт за неделю нужен до пятницы.", 2, 3},
    {"С уважением,\nАнна Петрова\nотдел поддержки", -1, 0},
    {"Извините за ожидание, уже разбираемся с вашим вопросом.", 0, 0},
};

struct SampleTag
{
    const char *name;
    quint32 color;
};

const SampleTag sampleTags[] = {{"поддержка", 0xFF1FB7A8}, {"доставка", 0xFFF59E0B}, {"работа", 0xFF6366F1}};
const SampleTag sampleFilters[] = {{"схемы", 0xFF0EA5E9}, {"мемы", 0xFFEC4899}};

// Draws a gradient with a white circle and returns it as PNG bytes. The index varies both hues and
// the radius, so index 3 gives a radius of 120, well inside the half height of 210.
QByteArray sampleImage(int index)
{
    QImage image(640, 420, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 640, 420);
    // The modulo keeps the hue below 360 for larger indexes: index 4 gives 268 here and 388 % 360
    // = 28 for the other end.
    gradient.setColorAt(0, QColor::fromHsv((index * 67) % 360, 140, 230));
    gradient.setColorAt(1, QColor::fromHsv((index * 67 + 120) % 360, 170, 150));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(Qt::white, 6));
    painter.drawEllipse(QPoint(320, 210), 90 + index * 10, 90 + index * 10);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to derive it from.
    image.save(&buffer, "PNG");
    return bytes;
}

// Adds tags before phrases and filters before images, since each later step needs the ids returned
// by the earlier one.
void fill(const AppServices &services)
{
    PhraseRepository &phrases = *services.phrases();
    QStringList tagIds;
    for (const SampleTag &tag : sampleTags) {
        tagIds << phrases.addTag(QString::fromUtf8(tag.name), tag.color).id();
    }
    for (const SamplePhrase &sample : samplePhrases) {
        // Record ids are creation times in microseconds: keep them apart.
        QThread::usleep(5);
        const QStringList tags = sample.tag >= 0 ? QStringList{tagIds.at(sample.tag)} : QStringList();
        phrases.addPhrase(QString::fromUtf8(sample.text), tags);
    }
    for (const SamplePhrase &sample : samplePhrases) {
        for (int use = 0; use < sample.uses; ++use) {
            // The list is fetched anew for every use, so the phrase handed on was read after the
            // previous increment.
            for (const Phrase &phrase : phrases.getAll()) {
                if (phrase.text() == QString::fromUtf8(sample.text)) {
                    phrases.incrementUsage(phrase, 200);
                }
            }
        }
    }
    ImageRepository &images = *services.images();
    QStringList filterIds;
    for (const SampleTag &filter : sampleFilters) {
        filterIds << images.addFilter(QString::fromUtf8(filter.name), filter.color).id();
    }
    const char *titles[] = {"Схема офиса", "Кот в коробке", "Закат", "Логотип"};
    for (int index = 0; index < 4; ++index) {
        QThread::usleep(5);
        // Filters alternate: images 0 and 2 get the first one, 1 and 3 the second. The loop bound
        // must match the number of titles.
        images.addImage(ImageAttachment::fromBytes(sampleImage(index), QStringLiteral("sample.png")),
                        QString::fromUtf8(titles[index]), std::nullopt, {filterIds.at(index % 2)});
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: quorvel_sample_library <data folder> [light|dark|system] [phrases|images] [small|large]\n");
        return 2;
    }
    // Must come before anything looks up the data folder, so it precedes opening the stores.
    qputenv("FERL_DATA_DIR", args.at(1).toUtf8());
    // Declared outside the try block so that it outlives the services built on it.
    StoreRegistry registry;
    try {
        // Nothing here looks for updates.
        const AppServices services(StorageBootstrap(registry).openStores(), registry,
                                   &AppServices::noUpdates);
        // Only a library without phrases is filled. A further run on the same folder adds no
        // samples but still writes the theme and mode given.
        if (services.phrases()->getAll().isEmpty()) {
            // The size is the fourth argument, so theme and mode must be given to reach it.
            // Anything but "large" means the small library.
            if (args.size() > 4 && args.at(4) == QLatin1String("large")) {
                fillLargeLibrary(services, LargeLibrarySize());
            } else {
                fill(services);
            }
        }
        RecordStore &settings = *services.settings();
        if (args.size() > 2) {
            settings.put(RecordKey(settings::themeModeKey()), RecordValue::fromString(args.at(2)));
        }
        if (args.size() > 3) {
            settings.put(RecordKey(settings::homeViewModeKey()), RecordValue::fromString(args.at(3)));
        }
        // Closing inside the try block means an exception thrown here is also reported and ends
        // with exit code 1.
        registry.closeAll();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "sample library failed: %s\n", qPrintable(describeException(error)));
        return 1;
    }
    return 0;
}
