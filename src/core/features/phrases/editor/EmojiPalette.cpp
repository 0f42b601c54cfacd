/*
 * Keeps the palette as one string and cuts it at grapheme boundaries on the first call of
 * entries(); later calls return the same list.
 */
#include "core/features/phrases/editor/EmojiPalette.h"

#include <QTextBoundaryFinder>

namespace quorvel {

const QString &EmojiPalette::text()
{
    // The zero-width joiners are written as escapes: invisible in an editor, they are what keeps
    // a joined sequence one character.
    static const QString palette = QStringLiteral(
        "🥺🙏🏻🙏😔🙌🫶❤️🤗🥰😊🌸✨💫😓💔🤝😭🏃😍💚"
        "🌷🙈☺️🤦\u200D♀️😢😅😐🥲❤️\u200D🩹☀️❄️🫂🥹😇🥳😩"
        "😳🤯🫣🤔🫠😬😐😵\u200D💫👏👍👌👀🏃\u200D♀️🏃\u200D♂️"
        "🏃\u200D♀️\u200D➡️🏃\u200D➡️🏃\u200D♂️\u200D➡️🌹🌺🌼🌻🌞🌝🌑"
        "🌟🌤⛅️🌥🌨❄️☃️⛄️🍏🍎🍐🍊🍋🍋\u200D🟩🍌🍉🍍🥭"
        "🍑🍒🍈🫐🍓🍇🥥🥝🍅🍆🥑🫛🥦🥬🧅🧄🫒🥕🌽🫑🌶🥒"
        "🥔🫜🍠🫚🥐🥯🍞🥖🥓🧇🥞🧈🍳🥚🧀🥨🥩🍗🍖🦴🌭🍔"
        "🍟🍕🥗🫔🌯🧆🥙🥪🫓🥘🫕🥫🍝🍜🍲🫙🍛🍘🍚🍙🍤🦪"
        "🍱🥟🍣🍥🥠🥮🍢🍡🍧🍨🍦🍫🍬🍭🍮🎂🍰🧁🥧🍿🍩🍪"
        "🌰🥜🫘🍯🥛🧋🥤🧃🍵☕️🫖🍼🫗🍶🍺🍻🍻🥂🍷🍷🥃"
        "🍸🍹🥡🥣🍽🍴🥄🧊🍾🧉🥢🧂🚗🚀✈️🛩🏠🏡🏘📲📱"
        "🎁🛍🛒🩷❤️🧡💛💚🩵💙💜❣️❤️\u200D🔥🤍🩶💕💞💓"
        "💗💖💘💝❌⭕️🚫");
    return palette;
}

const QStringList &EmojiPalette::entries()
{
    static const QStringList list = splitGraphemes(text());
    return list;
}

QStringList EmojiPalette::splitGraphemes(const QString &text)
{
    QStringList result;
    // Boundaries are UTF-16 positions, not character counts. A heart with variation selector,
    // joiner and fire takes 2 + 1 + 2 = 5 units and comes out as one entry. toNextBoundary returns
    // -1 when no boundary is left, which ends the loop; an empty text gives an empty list.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        if (end > start) {
            result.append(text.mid(start, end - start));
        }
        start = end;
    }
    return result;
}

} // namespace quorvel
