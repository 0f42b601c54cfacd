#pragma once

#include <QString>

namespace quorvel {

// A number with its noun as Russian says it: "1 фраза", "2 фразы", "5 фраз", with the thousands set apart by a space
// ("13 006 фраз").
class QuantityText
{
public:
    // The three forms of a noun: after 1 (and 21, 101, ...), after 2 to 4 (and 22, ...), after the rest.
    struct Forms
    {
        QString one;
        QString few;
        QString many;
    };

    [[nodiscard]] static QString grouped(qint64 number);
    [[nodiscard]] static const QString &form(qint64 number, const Forms &forms);
    [[nodiscard]] static QString of(qint64 number, const Forms &forms);

    [[nodiscard]] static QString phrases(qint64 count);
    [[nodiscard]] static QString images(qint64 count);
};

} // namespace quorvel
