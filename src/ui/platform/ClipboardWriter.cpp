/*
 * Reports whether a write arrived by comparing what the clipboard holds afterwards with what was
 * handed over.
 */
#include "ui/platform/ClipboardWriter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <optional>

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

bool ClipboardWriter::writeItem(QMimeData *item)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        // The item belongs to this function from the call on, so it is freed on failure too.
        delete item;
        return false;
    }
    // Copied out first, because setMimeData() takes ownership of the item.
    const QList<QUrl> urls = item->urls();
    const std::optional<QString> text = item->hasText() ? std::optional<QString>(item->text()) : std::nullopt;
    clipboard->setMimeData(item, QClipboard::Clipboard);
    const QMimeData *held = clipboard->mimeData(QClipboard::Clipboard);
    return held != nullptr && held->urls() == urls && (!text || held->text() == *text);
}

} // namespace quorvel::ui
