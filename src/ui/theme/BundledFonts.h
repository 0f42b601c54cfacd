#pragma once

#include <QStringList>

namespace quorvel::ui {

// Registers the fonts compiled into the program (Roboto and the Material icon font) with the font
// database. Call once after the application object exists and before any widget is built.
// Returns the families that were registered; a font that fails to load is left out.
QStringList loadBundledFonts();

} // namespace quorvel::ui
