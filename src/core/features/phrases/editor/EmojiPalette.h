#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

// The emoji the phrase editor offers, in menu order. The palette is one string cut into what a
// reader sees as single characters, so that a skin tone, a variation selector or a joined
// sequence (a runner facing right, a mending heart) stays one tile and is inserted whole.
class EmojiPalette
{
public:
    EmojiPalette() = delete;

    [[nodiscard]] static const QString &text();
    // The palette cut into user-perceived characters; duplicates are kept.
    [[nodiscard]] static const QStringList &entries();

    // Cuts any text into extended grapheme clusters.
    [[nodiscard]] static QStringList splitGraphemes(const QString &text);
};

} // namespace quorvel
