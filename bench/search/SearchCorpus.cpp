/*
 * Builds two word lists with their cumulative weights once, then assembles phrases word by word
 * from one seeded generator. phraseText settles the language and the length, then for each
 * position draws a number, an emoji or a weighted word, sometimes damages the word, and may add a
 * mark that decides whether the next word gets a capital. Every random choice comes from m_random,
 * so the order of draws is part of the result: adding, removing or moving one changes the text
 * generated after it.
 */
#include "SearchCorpus.h"

#include <algorithm>
#include <utility>

namespace quorvel::bench {

namespace {

// Most frequent first: the Zipf weights follow the list order.
const char *const russianWords =
    "и в не на я что с по это как а мы вы к но за то из у же от для о все так если до или уже ещё только когда "
    "здравствуйте добрый день спасибо пожалуйста заказ вас вам ваш ваше ваша нас нам наш наши можно нужно будет "
    "оплата оплаты оплату заказа заказу заказом доставка доставки доставку счёт счета документ документы "
    "документов договор договора отправить отправим отправили получить получили проверить проверим ответ "
    "ответить напишите позвоните звонок телефон номер адрес почта почту письмо письмо сообщение ссылка ссылку "
    "файл файлы фото сегодня завтра вчера неделе месяц время минут часов срок сроки дата встреча встречи встречу "
    "совещание проект проекта задача задачи отчёт отчета презентация цена стоимость скидка акция товар товара "
    "товары склад наличии размер цвет клиент клиента менеджер поддержка вопрос вопросы вопросу помощь решение "
    "проблема ошибка хорошо отлично конечно согласен давайте готово готов привет пока удачи хорошего вечера "
    "выходных всё её ёлка уважаемый уважаемая коллеги извините благодарим обращение обращения рассмотрим "
    "сообщим уточните уточнить подтвердите подтверждение возврат возврата обмен гарантия гарантии курьер "
    "самовывоз пункт выдачи трек отслеживания получатель отправитель реквизиты оплатить оплачен оплачено "
    "перевод карта карты наличными чек квитанция бухгалтерия накладная акт сверки подпись печать оригинал "
    "копия скан сканы прикрепляю прикреплен высылаю направляю пересылаю напоминаю напоминание дедлайн "
    "понедельник вторник среда четверг пятница суббота воскресенье утром вечером обеда после перед через "
    "минуту секунду немного подождите ожидайте рабочих дней течение спасибочки приятного приятно было "
    "пообщаться рады помочь обращайтесь всегда любые вопросы остались свяжитесь нами";

const char *const englishWords =
    "the a to and of in is for you your we our it this that with on be will have please thank thanks hello hi "
    "dear team order invoice payment delivery shipping tracking number address email phone call meeting "
    "tomorrow today yesterday week month report project task update status review document documents file "
    "attached link price discount offer product stock size color customer support question issue problem error "
    "fixed solution confirm confirmed send sent receive received check checked available best regards kind "
    "sincerely good great sure ok yes no time date schedule reschedule cancel cancelled refund return account "
    "password login access deadline reminder follow up asap sorry apologies delay delayed shipment package "
    "courier pickup receipt contract signature copy scan draft final version feedback approved pending";

// Weights 1 / rank, accumulated, for drawing by binary search.
std::vector<double> zipfWeights(qsizetype count)
{
    // For three words the sums are 1, 1.5 and 1.833, so each entry is the upper end of its word's
    // share and the last is the total that word() scales its draw to.
    std::vector<double> cumulative;
    double total = 0;
    for (qsizetype rank = 0; rank < count; ++rank) {
        total += 1.0 / double(rank + 1);
        cumulative.push_back(total);
    }
    return cumulative;
}

QString capitalised(const QString &word)
{
    return word.isEmpty() ? word : word.left(1).toUpper() + word.mid(1);
}

} // namespace

// The weights are sized from the lists, which works because the header declares both lists before
// both weight vectors and members are initialised in that order. mt19937 gives the same sequence
// for a seed on every standard library.
SearchCorpus::SearchCorpus(std::uint32_t seed)
    : m_random(seed), m_russian(QString::fromUtf8(russianWords).split(QLatin1Char(' '), Qt::SkipEmptyParts)),
      m_english(QString::fromUtf8(englishWords).split(QLatin1Char(' '), Qt::SkipEmptyParts)),
      m_russianWeights(zipfWeights(m_russian.size())), m_englishWeights(zipfWeights(m_english.size()))
{
}

QList<BenchPhrase> SearchCorpus::phrases(int count)
{
    QList<BenchPhrase> phrases;
    phrases.reserve(count);
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
    for (int i = 0; i < count; ++i) {
        BenchPhrase phrase;
        // Ids restart from the same base on every call while the generator runs on, so a second
        // call returns new texts under the ids of the first.
        const qint64 micros = 1'700'000'000'000'000 + qint64(i) * 1'000'003;
        phrase.id = QString::number(micros);
        phrase.text = phraseText();
        phrase.usageCount = below(20);
        phrase.totalUsageCount = phrase.usageCount + below(50);
        // One tag from 0 to 11; the narrowed search benchmark keeps the even ones, about half of
        // the phrases.
        phrase.tagIds = QStringList{QString::number(below(12))};
        phrase.createdAt = start.addSecs(i);
        phrase.updatedAt = phrase.createdAt;
        phrases.append(std::move(phrase));
    }
    return phrases;
}

QString SearchCorpus::phraseText()
{
    static const QStringList punctuation{QStringLiteral(","), QStringLiteral("."), QStringLiteral("!"),
                                         QStringLiteral("?"), QStringLiteral(":"), QStringLiteral(" —")};
    const bool russian = below(10) < 7;
    // 3 to 37 words, about 20 on average.
    const std::uint32_t length = 3 + below(35);
    QString text;
    bool sentenceStart = true;
    for (std::uint32_t i = 0; i < length; ++i) {
        if (i > 0) {
            text += below(40) == 0 ? QStringLiteral("\n") : QStringLiteral(" ");
        }
        QString next;
        // Out of 100 values, 0 and 1 give a number, 2 gives an emoji and the other 97 a word.
        const std::uint32_t kind = below(100);
        if (kind < 2) {
            // About seven numbers in ten lie below 100000; the others have ten digits, from
            // 9000000000 up, which need a type wider than 32 bits.
            next = QString::number(below(10) < 7 ? below(100000) : 9'000'000'000u + below(999'999'999u));
        } else if (kind < 3) {
            next = QString::fromUtf8("🙂");
        } else {
            // A Russian phrase takes about 88 words in 100 from the Russian list, an English one
            // about 8, so either kind can contain foreign words.
            next = word(russian ? below(100) < 88 : below(100) < 8);
            if (below(100) < 2) {
                next = typo(next);
            }
        }
        text += sentenceStart ? capitalised(next) : next;
        sentenceStart = false;
        if (below(100) < 12) {
            const QString &mark = punctuation.at(below(std::uint32_t(punctuation.size())));
            text += mark;
            sentenceStart = mark != QStringLiteral(",") && mark != QStringLiteral(" —");
        }
    }
    return text;
}

QString SearchCorpus::word(bool russian)
{
    const QStringList &words = russian ? m_russian : m_english;
    const std::vector<double> &weights = russian ? m_russianWeights : m_englishWeights;
    // Scaled by hand rather than through a standard distribution, whose output differs between libraries.
    const double draw = double(m_random()) / 4294967296.0 * weights.back();
    // Finds the first sum not below the draw: with sums 1, 1.5 and 1.833, a draw of 1.2 selects
    // the second word. The generator's value divided by 2^32 stays under 1, so the draw does not
    // pass the last sum.
    const auto at = std::lower_bound(weights.begin(), weights.end(), draw) - weights.begin();
    return words.at(std::min<qsizetype>(at, words.size() - 1));
}

// The slips of fast typing: two neighbouring letters swapped, a letter doubled, a letter left out.
QString SearchCorpus::typo(const QString &word)
{
    if (word.size() < 2) {
        return word;
    }
    QString result = word;
    // Stops one short of the last letter so that at + 1 exists for the swap. For "order" and at =
    // 1 the three slips give "odrer", "orrder" and "oder"; swapping two equal letters changes
    // nothing.
    const auto at = qsizetype(below(std::uint32_t(result.size()) - 1));
    switch (below(3)) {
    case 0:
        std::swap(result[at], result[at + 1]);
        break;
    case 1:
        result.insert(at, result.at(at));
        break;
    default:
        result.remove(at, 1);
    }
    return result;
}

} // namespace quorvel::bench
