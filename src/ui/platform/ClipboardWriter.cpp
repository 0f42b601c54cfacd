#include "ui/platform/ClipboardWriter.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quorvel::ui {

bool ClipboardWriter::writeText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    clipboard->setText(text, QClipboard::Clipboard);
    return clipboard->text(QClipboard::Clipboard) == text;
}

} // namespace quorvel::ui
