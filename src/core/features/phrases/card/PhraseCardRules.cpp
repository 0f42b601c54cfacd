/*
 * Works out a phrase card's badge colour, copy notice and layout from plain numbers and text,
 * without keeping state. copySnackMessage shortens the text with copyPreview and wraps the result
 * through copySnackWithPreview. textLayout and actionColumn each compare the height they are given
 * with their own limit, so one can be compact while the other is not.
 */
#include "core/features/phrases/card/PhraseCardRules.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

Argb PhraseCardRules::usageColor(qint64 count, qint64 minPositiveCount, qint64 maxCount)
{
    constexpr Argb green = 0xFF43A047;
    // Equal bounds leave here too, which keeps the division below from dividing by zero.
    if (count <= 0 || minPositiveCount >= maxCount) {
        return green;
    }
    // With bounds 1 and 11, a count of 6 gives r = 0.5; the tests are strict, so it falls into the
    // r < 0.65 step.
    const double r = double(count - minPositiveCount) / double(maxCount - minPositiveCount);
    if (r < 0.2) {
        return green;
    }
    if (r < 0.35) {
        return 0xFF7CB342;
    }
    if (r < 0.5) {
        return 0xFFFDD835;
    }
    if (r < 0.65) {
        return 0xFFFFB300;
    }
    if (r < 0.8) {
        return 0xFFFB8C00;
    }
    return 0xFFE53935;
}

QString PhraseCardRules::copyPreview(const QString &text)
{
    QString preview = text.simplified();
    if (preview.size() <= previewLimit) {
        return preview;
    }
    // One unit is kept for the ellipsis: 63 units of text and "…" make 64.
    qsizetype cut = previewLimit - 1;
    // Cutting between the halves of a surrogate pair would leave a broken character before the ellipsis.
    if (preview.at(cut - 1).isHighSurrogate()) {
        --cut;
    }
    preview.truncate(cut);
    preview.append(u'…');
    return preview;
}

QString PhraseCardRules::copySnackMessage(const QString &text)
{
    const QString preview = copyPreview(text);
    if (preview.isEmpty()) {
        return QStringLiteral("Скопировано.");
    }
    return copySnackWithPreview(preview);
}

QString PhraseCardRules::copySnackWithPreview(const QString &preview)
{
    return QStringLiteral("Скопировано: «") + preview + u'»';
}

QString PhraseCardRules::copyFailedMessage()
{
    return QStringLiteral("Не удалось скопировать: буфер обмена занят другой программой.");
}

PhraseCardRules::TextLayout PhraseCardRules::textLayout(double height, double styleFontSize, double styleLineHeight,
                                                        double textScale, qsizetype tagCount)
{
    TextLayout layout;
    layout.compact = height < compactTextHeight;
    // The scale applies to the fallback size as well, so 16 at a scale of 1.5 gives 24.
    layout.fontSize = (styleFontSize > 0 ? styleFontSize : defaultFontSize) * textScale;
    if (layout.compact) {
        layout.lineHeight = compactLineHeight;
    } else {
        layout.lineHeight = styleLineHeight > 0 ? styleLineHeight : defaultLineHeight;
    }
    double reserve = layout.compact ? 34 : 40;
    if (tagCount >= 3) {
        reserve += 12;
    }
    // Height 200, two tags, scale 1 and no style values give (200 - 40) / (1.3 * 16) = 7.69, so
    // seven lines. A height below the reserve gives a negative number, which the clamp lifts to
    // two.
    const double lines = std::floor((height - reserve) / (layout.lineHeight * layout.fontSize));
    layout.maxLines = int(std::clamp(lines, double(minTextLines), double(maxTextLines)));
    return layout;
}

PhraseCardRules::ActionColumn PhraseCardRules::actionColumn(double height)
{
    ActionColumn column;
    column.compact = height < compactActionHeight;
    if (column.compact) {
        column.iconSize = 22;
        // Height 118 gives (118 - 16) / 3 = 34; the limits take over below 106 and above 124.
        column.buttonSide = std::clamp((height - 16) / 3, 30.0, 36.0);
        column.buttonGap = 1;
        column.badgeIconSize = 12;
        column.badgeFontSize = 10;
    }
    return column;
}

} // namespace quorvel
