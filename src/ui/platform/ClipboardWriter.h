#pragma once

#include <QString>

namespace quorvel::ui {

// Plain text onto the system clipboard, with an answer whether it got there. Another program may hold the clipboard
// open (on Windows it then refuses every write); the toolkit only logs that, so the writer reads the text back.
class ClipboardWriter
{
public:
    ClipboardWriter() = delete;

    [[nodiscard]] static bool writeText(const QString &text);
};

} // namespace quorvel::ui
