#pragma once

#include <QString>

class QMimeData;

namespace quorvel::ui {

// Plain text or a whole item onto the system clipboard, with an answer whether it got there. Another program may hold the clipboard
// open (on Windows it then refuses every write); the toolkit only logs that, so the writer reads the text back.
class ClipboardWriter
{
public:
    ClipboardWriter() = delete;

    [[nodiscard]] static bool writeText(const QString &text);
    // Hands `item` to the clipboard and reads back its file references and text, which every item the program
    // writes carries one of.
    [[nodiscard]] static bool writeItem(QMimeData *item);
};

} // namespace quorvel::ui
