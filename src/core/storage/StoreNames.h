#pragma once

#include <QString>

namespace quorvel::stores {

// The named stores of the program, in the order start-up opens them.
inline QString phrasesBox() { return QStringLiteral("phrasesBox"); }
inline QString tagsBox() { return QStringLiteral("tagsBox"); }
inline QString imagesBox() { return QStringLiteral("imagesBox"); }
inline QString imageFiltersBox() { return QStringLiteral("imageFiltersBox"); }
inline QString migrationMetaBox() { return QStringLiteral("migrationMetaBox"); }
inline QString labelsBox() { return QStringLiteral("labelsBox"); }
inline QString settingsBox() { return QStringLiteral("settings"); }

} // namespace quorvel::stores
