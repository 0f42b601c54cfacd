/*
 * Picks the message for an empty grid by testing the causes in a fixed order: empty library, then
 * query, then selection.
 */
#include "core/features/home/HomeEmptyState.h"

namespace quorvel {

QString HomeEmptyState::phrasesText(bool anyPhrases, bool hasQuery)
{
    if (!anyPhrases) {
        return QString::fromUtf8("Пока нет фраз. Нажмите + чтобы добавить.");
    }
    if (hasQuery) {
        return QString::fromUtf8("Нет фраз по запросу.");
    }
    // Reached by elimination: phrases exist and there is no query, so the chosen tags are taken as
    // the cause.
    return QString::fromUtf8("Нет фраз с выбранными тегами.");
}

QString HomeEmptyState::imagesText(bool anyImages, bool hasQuery, bool anyFilterSelected)
{
    const QString noImages = QString::fromUtf8("Пока нет изображений. Нажмите + чтобы добавить.");
    if (!anyImages) {
        return noImages;
    }
    if (hasQuery) {
        return QString::fromUtf8("Нет изображений по запросу.");
    }
    if (anyFilterSelected) {
        return QString::fromUtf8("Нет изображений для выбранных фильтров.");
    }
    return noImages;
}

} // namespace quorvel
