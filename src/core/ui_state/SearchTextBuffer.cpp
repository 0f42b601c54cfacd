/*
 * Holds the search text and stays silent on equal values, so clearing an empty field emits
 * nothing.
 */
#include "core/ui_state/SearchTextBuffer.h"

namespace quorvel {

SearchTextBuffer::SearchTextBuffer(QObject *parent) : QObject(parent) {}

void SearchTextBuffer::setText(const QString &text)
{
    if (text == m_text) {
        return;
    }
    m_text = text;
    Q_EMIT textChanged(m_text);
}

} // namespace quorvel
