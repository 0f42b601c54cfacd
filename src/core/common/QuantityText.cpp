#include "core/common/QuantityText.h"

#include <QStringList>

namespace quorvel {

QString QuantityText::grouped(qint64 number)
{
    // Not the locale's separator: the Russian locale groups with a no-break space, and the texts use a plain one.
    const QString digits = QString::number(number < 0 ? -number : number);
    QString result;
    result.reserve(digits.size() + digits.size() / 3 + 1);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            result.append(u' ');
        }
        result.append(digits.at(i));
    }
    return number < 0 ? u'-' + result : result;
}

const QString &QuantityText::form(qint64 number, const Forms &forms)
{
    const qint64 magnitude = number < 0 ? -number : number;
    const qint64 lastTwo = magnitude % 100;
    const qint64 last = magnitude % 10;
    // 11 to 14 end in 1 to 4 but take the general form.
    if (lastTwo >= 11 && lastTwo <= 14) {
        return forms.many;
    }
    if (last == 1) {
        return forms.one;
    }
    if (last >= 2 && last <= 4) {
        return forms.few;
    }
    return forms.many;
}

QString QuantityText::of(qint64 number, const Forms &forms)
{
    return grouped(number) + u' ' + form(number, forms);
}

QString QuantityText::phrases(qint64 count)
{
    static const Forms forms{QStringLiteral("фраза"), QStringLiteral("фразы"), QStringLiteral("фраз")};
    return of(count, forms);
}

QString QuantityText::images(qint64 count)
{
    static const Forms forms{QStringLiteral("изображение"), QStringLiteral("изображения"),
                             QStringLiteral("изображений")};
    return of(count, forms);
}

} // namespace quorvel
