/*
 * Fills the phrase and image repositories with a large, lifelike collection of sample data. Tags
 * are created first, then phrases that refer to them by id, and last the photos with their
 * filters. Texts are put together from fixed pools of Russian snippets, and pictures are painted
 * and encoded in memory. One generator with a fixed seed is passed by reference through the random
 * steps, so adding or removing a draw changes what is generated after it.
 */
#include "LargeLibrary.h"

#include "core/bootstrap/AppServices.h"
#include "core/features/images/domain/ImageRepository.h"
#include "core/features/phrases/domain/PhraseRepository.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QStringList>

#include <array>

namespace quorvel {

namespace {

using namespace Qt::StringLiterals;

// The pools hold UTF-8 literals, which pick() decodes. The braces mark slots that fillSlots()
// replaces; a slot with another name would stay in the text as it is.
constexpr std::array greetings = {
    "Здравствуйте!", "Добрый день!", "Доброе утро, коллеги!", "Привет!", "Уважаемый клиент,",
    "Здравствуйте, {имя}!", "Добрый вечер!", "Коллеги, привет!",
};

// Lengths differ on purpose, from two words to a full line, so that phrases built from this pool
// wrap differently.
constexpr std::array sentences = {
    "Спасибо за обращение, мы уже разбираемся с вашим вопросом.",
    "Уточните, пожалуйста, номер заказа — он указан в письме с подтверждением.",
    "Ваш заказ передан в службу доставки, трек-номер придёт отдельным письмом в течение дня.",
    "Возврат оформлен, деньги поступят на карту в течение трёх–пяти рабочих дней.",
    "Созвонимся завтра в 11:00? Пришлю ссылку на встречу.",
    "Напоминаю, что отчёт за неделю нужен до пятницы, 18:00.",
    "Извините за ожидание: в праздничные дни мы отвечаем чуть дольше обычного.",
    "Если вопрос остался, просто ответьте на это письмо — оно придёт тому же специалисту.",
    "Мы проверили платёж: он прошёл, но банк задержал подтверждение.",
    "Счёт на оплату во вложении; реквизиты те же, что в договоре № 4521.",
    "К сожалению, этого товара сейчас нет на складе, ближайшая поставка ожидается через две недели.",
    "Можем предложить замену того же размера и цвета по той же цене.",
    "Пожалуйста, не отвечайте на автоматические уведомления: их никто не читает.",
    "Документы подписаны и отправлены курьером, копии — во вложении.",
    "Передаю вопрос в технический отдел, они свяжутся с вами сегодня до конца дня.",
    "Перезагрузите приложение и попробуйте войти снова; если ошибка повторится, пришлите снимок экрана.",
    "Пароль можно сбросить по ссылке «Забыли пароль?» на странице входа.",
    "Доступ открыт на тридцать дней, после этого подписка продлится автоматически.",
    "Отменить продление можно в личном кабинете, в разделе «Подписки».",
    "Встреча переносится на четверг, время то же.",
    "Повестка: итоги квартала, план на следующий месяц, вопросы по бюджету.",
    "Кто не сможет прийти, напишите заранее, чтобы мы успели перенести обсуждение.",
    "Спасибо всем, кто помог с запуском, без вас мы бы не успели.",
    "Черновик договора готов, посмотрите, пожалуйста, пункты 3.2 и 7.1 — по ним остались вопросы.",
    "Правки приняты, новая версия макета лежит в общей папке.",
    "Цены действительны до конца месяца и не включают доставку.",
    "Доставка по городу бесплатная при заказе от 3 000 рублей.",
    "Самовывоз возможен в будние дни с 10 до 19 часов по адресу: ул. Садовая, д. 12, офис 5.",
    "Гарантия на технику — двенадцать месяцев со дня покупки, чек лучше сохранить.",
    "При получении проверьте упаковку: если она повреждена, составьте акт вместе с курьером.",
    "Мы ценим ваше мнение и будем благодарны за отзыв о работе поддержки.",
    "Всё получилось, спасибо!",
    "Записала, передам.",
    "Да, это можно сделать, но потребуется ещё один день на согласование.",
    "Нет, к сожалению, так не получится: система не позволяет менять заказ после отправки.",
    "Хорошего дня!",
    "Буду на связи до шести вечера, потом — только по телефону.",
    "Прошу прощения за ошибку в прошлом письме, верная сумма — 12 480 рублей.",
    "Обновление выйдет на следующей неделе, об этом мы напишем отдельно.",
    "Старые данные сохранятся, переносить ничего не нужно.",
    "Инструкция по настройке во вложении, на всё уходит минут десять.",
    "Если удобнее по телефону, оставьте номер — перезвоним в течение часа.",
    "Заявка зарегистрирована под номером {номер}, статус можно отслеживать на сайте.",
    "Мы получили ваше резюме и свяжемся с вами после рассмотрения всех откликов.",
    "Собеседование пройдёт онлайн и займёт около сорока минут.",
    "Пожалуйста, подготовьте паспорт, ИНН и СНИЛС — они понадобятся для оформления.",
    "Отпуск согласован, не забудьте передать дела до ухода.",
    "Больничный лист пришлите, когда закроете, мы всё оформим.",
    "Поздравляю с днём рождения! Желаю здоровья, сил и поменьше срочных задач.",
    "С наступающим Новым годом! Пусть он будет спокойнее уходящего.",
};

// Written without closing punctuation, because bulletList() adds the semicolons and the final full
// stop.
constexpr std::array listItems = {
    "паспорт", "копия договора", "заявление на возврат", "чек или выписка из банка", "фотографии товара",
    "номер заказа", "адрес доставки", "удобное время звонка", "контактный телефон", "реквизиты для перевода",
};

constexpr std::array signatures = {
    "С уважением,\nАнна Петрова\nотдел поддержки", "С уважением,\nслужба заботы о клиентах",
    "Спасибо,\nИгорь", "Всего доброго!\nКоманда сервиса", "--\nМария Соколова, менеджер по продажам\n+7 495 000-00-00",
};

// Order matters: someTags() favours the front of the list. There are 70 names, a few of them long
// enough to test wrapping, and addTags() numbers the names when more tags are wanted.
constexpr std::array tagNames = {
    "поддержка",  "доставка",   "работа",      "возвраты",   "оплата",      "договоры",   "встречи",
    "отчёты",     "кадры",      "отпуск",      "поздравления", "праздники", "клиенты",   "партнёры",
    "счета",      "склад",      "гарантия",    "жалобы",     "отзывы",      "рассылка",   "реклама",
    "соцсети",    "сайт",       "приложение",  "пароли",     "доступы",     "подписки",   "тарифы",
    "скидки",     "акции",      "опт",         "розница",    "самовывоз",   "курьеры",    "почта",
    "налоги",     "бухгалтерия", "юристы",     "претензии",  "суд",         "аренда",     "офис",
    "ремонт",     "закупки",    "поставщики",  "логистика",  "таможня",     "экспорт",    "импорт",
    "обучение",   "вебинары",   "конференции", "командировки", "визы",      "билеты",     "гостиницы",
    "семья",      "школа",      "врачи",       "дом",        "машина",      "соседи",     "друзья",
    "шаблоны писем", "ответы на частые вопросы", "очень длинное название тега для проверки переноса",
    "срочно",     "на потом",   "архив",       "разное",
};

// Puts a random name and a six-digit number from 100000 to 999999 into the slots. Both values are
// drawn even when the text has no slot, so the generator moves on with each call. A slot that
// occurs twice in one text gets the same value both times.
QString fillSlots(QString text, QRandomGenerator &random)
{
    static const QStringList names = {u"Ольга"_s, u"Сергей Иванович"_s, u"Дмитрий"_s, u"Екатерина"_s, u"Алексей"_s};
    text.replace(u"{имя}"_s, names.at(int(random.bounded(qsizetype(names.size())))));
    text.replace(u"{номер}"_s, QString::number(100000 + random.bounded(900000)));
    return text;
}

template <std::size_t N>
QString pick(const std::array<const char *, N> &pool, QRandomGenerator &random)
{
    // bounded(N) stays below N, so at() cannot throw for a pool that has entries.
    return fillSlots(QString::fromUtf8(pool.at(random.bounded(quint32(N)))), random);
}

// Sentences are drawn independently, so one can occur twice in a run.
QString sentenceRun(int count, QRandomGenerator &random)
{
    QStringList run;
    for (int i = 0; i < count; ++i) {
        run.append(pick(sentences, random));
    }
    return run.join(u' ');
}

QString bulletList(QRandomGenerator &random)
{
    QStringList lines{u"Для оформления понадобятся:"_s};
    // Three to six items. Repeats are possible, since each item is its own draw.
    const int items = 3 + int(random.bounded(4));
    for (int i = 0; i < items; ++i) {
        lines.append(u"— "_s + pick(listItems, random) + (i + 1 == items ? u"."_s : u";"_s));
    }
    return lines.join(u'\n');
}

// From a one-line answer to a letter of several paragraphs, in the proportions a real collection has.
QString phraseText(QRandomGenerator &random)
{
    // A draw from 0 to 99 picks the kind of text: 35 in 100 are a single sentence, 35 are two to
    // four sentences, 20 are letters with two or three paragraphs and 10 are letters with four to
    // seven.
    const quint32 kind = random.bounded(100U);
    if (kind < 35) {
        return pick(sentences, random);
    }
    if (kind < 70) {
        return sentenceRun(2 + int(random.bounded(3)), random);
    }
    QStringList paragraphs{pick(greetings, random)};
    // Only kinds of 70 and above get here, so 70 to 89 give the short letter and 90 to 99 the long
    // one.
    const int count = kind < 90 ? 2 + int(random.bounded(2)) : 4 + int(random.bounded(4));
    // The count is at least 2, so each letter has a second paragraph, and in one letter out of
    // three that is the bullet list. The greeting and the signature come on top of the count.
    for (int i = 0; i < count; ++i) {
        paragraphs.append(i == 1 && random.bounded(3U) == 0 ? bulletList(random)
                                                             : sentenceRun(1 + int(random.bounded(4)), random));
    }
    paragraphs.append(pick(signatures, random));
    return paragraphs.join(u"\n\n"_s);
}

QList<Tag> addTags(PhraseRepository &phrases, int count)
{
    QList<Tag> tags;
    for (int i = 0; i < count; ++i) {
        const QString base = QString::fromUtf8(tagNames.at(std::size_t(i) % tagNames.size()));
        // The first round uses the plain names and later rounds add a number to keep them
        // distinct: tag 0 is "поддержка" and tag 70 is "поддержка 2", from 70 / 70 + 1.
        const QString name = i < int(tagNames.size()) ? base : base + u' ' + QString::number(i / tagNames.size() + 1);
        // Hues spread by the golden angle, so that neighbouring chips never share a colour.
        const QColor color = QColor::fromHsv(int(i * 137.508) % 360, 150 + (i % 3) * 30, 200);
        // The tag that the repository returns is kept, because the phrases need the id it carries.
        tags.append(phrases.addTag(name, color.rgba()));
    }
    return tags;
}

// Picks up to three different tag ids for one phrase; an empty tag list gives none.
QStringList someTags(const QList<Tag> &tags, QRandomGenerator &random)
{
    QStringList ids;
    if (tags.isEmpty()) {
        return ids;
    }
    const int count = int(random.bounded(4U)); // none to three
    // The index is a uniform draw multiplied by a fraction below 1, so it stays inside the list
    // and leans towards its front: with 70 tags, a draw of 40 and a fraction of 0.5 give tag 20.
    for (int i = 0; i < count; ++i) {
        // Earlier tags are used more often, as in a real collection.
        const int index = int(random.bounded(quint32(tags.size())) * random.generateDouble());
        const QString id = tags.at(index).id();
        // A tag drawn twice is dropped and not drawn again, so the phrase may end up with fewer
        // tags than the count.
        if (!ids.contains(id)) {
            ids.append(id);
        }
    }
    return ids;
}

// Builds phrases in memory without storing them; the caller hands them to the repository. Creation
// times run evenly from 400 days ago towards now, so the list is in order of age.
QList<Phrase> makePhrases(int count, const QList<Tag> &tags, QRandomGenerator &random)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime first = now.addDays(-400);
    const qint64 spanSecs = first.secsTo(now);
    QList<Phrase> phrases;
    phrases.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Multiplying before dividing keeps the fraction: with 800 phrases the steps are half a
        // day. As i stays below count, each creation time lies before now, which the history below
        // relies on.
        const QDateTime created = first.addSecs(spanSecs * i / std::max(count, 1));
        // Most phrases are used rarely, a few every day.
        const qint64 uses = random.bounded(10U) < 7 ? random.bounded(4U) : random.bounded(250U);
        QList<qint64> history;
        // Stores at most 200 times of use while the counter keeps its full value, so a phrase with
        // 240 uses has 200 entries.
        for (qint64 use = 0; use < std::min<qint64>(uses, 200); ++use) {
            const qint64 since = created.toMSecsSinceEpoch();
            // A random moment between creation and now, so no use comes before the phrase existed.
            history.append(since + qint64(random.generateDouble() * double(now.toMSecsSinceEpoch() - since)));
        }
        // The moments are drawn in no order. Sorting also makes last() the latest use, which
        // becomes the update time below.
        std::sort(history.begin(), history.end());
        // Ids are creation times in microseconds, as the repository makes them.
        const QString id = QString::number(created.toMSecsSinceEpoch() * 1000 + i % 1000);
        const QDateTime updated = history.isEmpty() ? created : QDateTime::fromMSecsSinceEpoch(history.last());
        // The second counter is the first plus 0 to 19, so it is never the smaller one.
        phrases.append(Phrase(id, phraseText(random), uses, uses + random.bounded(20U), history,
                              someTags(tags, random), created, updated));
    }
    return phrases;
}

// A camera-sized picture that decodes like a photograph: smooth light, shapes and fine grain.
QByteArray photo(int index, QRandomGenerator &random)
{
    // The 32-bit format lets the grain loop below treat each row as an array of QRgb.
    // Uncompressed, one picture takes 4000 * 3000 * 4 bytes, about 48 MB.
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 3000);
    // The hue moves on by 47 degrees per picture and wraps at 360: picture 7 starts at 329 and
    // ends at 9, since 329 + 40 = 369.
    sky.setColorAt(0, QColor::fromHsv((index * 47) % 360, 90, 240));
    sky.setColorAt(1, QColor::fromHsv((index * 47 + 40) % 360, 160, 90));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    // Translucent ellipses overlap into many mixed colours. Their centres lie anywhere in the
    // picture, so some are cut off at the edge.
    for (int shape = 0; shape < 40; ++shape) {
        painter.setBrush(QColor::fromHsv(int(random.bounded(360U)), 120, 120 + int(random.bounded(120U)), 140));
        painter.drawEllipse(QPointF(random.bounded(4000.0), random.bounded(3000.0)), 100 + random.bounded(600.0),
                            80 + random.bounded(400.0));
    }
    // Painting must be finished before the pixels are changed directly through scanLine().
    painter.end();
    // Grain goes on every third row and every fifth pixel, with a random start of 0 to 2 so that
    // the dots do not line up in columns. That touches 800,000 of the 12 million pixels, which
    // keeps the loop short.
    for (int y = 0; y < image.height(); y += 3) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = int(random.bounded(3U)); x < image.width(); x += 5) {
            // lighter() takes a percentage, so 96 to 99 darken the pixel a little, 100 keeps it
            // and 101 to 104 brighten it.
            line[x] = QColor(line[x]).lighter(96 + int(random.bounded(9U))).rgb();
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoded into memory, so no temporary file is needed.
    image.save(&buffer, "JPG", 88);
    return bytes;
}

void addPhotos(ImageRepository &images, int count, QRandomGenerator &random)
{
    const QStringList places = {u"Набережная"_s, u"Горы на рассвете"_s, u"Дача, июль"_s, u"Офис после ремонта"_s,
                                u"Снимок экрана с ошибкой оплаты, который прислал клиент"_s, u"Кот"_s};
    QStringList filterIds;
    for (const QString &name : {u"отпуск"_s, u"работа"_s, u"документы"_s}) {
        // The list's size before the append sets the hue, which gives 0, 120 and 240 for the three
        // filters.
        filterIds.append(images.addFilter(name, QColor::fromHsv(int(filterIds.size()) * 120, 140, 210).rgba()).id());
    }
    for (int index = 0; index < count; ++index) {
        // The first six photos carry the plain titles; after that a number is added, so photo 6 is
        // "Набережная 2".
        const QString title = places.at(index % places.size()) + (index < places.size() ? QString() : u" "_s +
                                                                      QString::number(index / places.size() + 1));
        // Filters go round in turn, one per photo: photo 4 gets the second, as 4 % 3 = 1. Each
        // picture is made and handed over before the next is painted, so only one uncompressed
        // image exists at a time.
        images.addImage(ImageAttachment::fromBytes(photo(index, random), u"photo.jpg"_s), title, std::nullopt,
                        {filterIds.at(index % filterIds.size())});
    }
}

} // namespace

// Both repositories are dereferenced without a check, so the services must already provide them.
// Tags have to come before phrases, because a phrase stores the ids that adding the tags returns.
void fillLargeLibrary(const AppServices &services, const LargeLibrarySize &size)
{
    QRandomGenerator random(20261218);
    PhraseRepository &phrases = *services.phrases();
    const QList<Tag> tags = addTags(phrases, size.tags);
    // The phrases are handed over as one list in a single call, unlike tags and photos, which are
    // added one by one.
    phrases.putPhrases(makePhrases(size.phrases, tags, random));
    addPhotos(*services.images(), size.photos, random);
}

} // namespace quorvel
