#pragma once

#include <QString>

namespace quorvel {

class RecordStore;

// The preferences of quick find, read from the settings store with their defaults.
struct QuickFindSettings
{
    // The global shortcut in the toolkit's portable text ("Ctrl+Alt+Space").
    QString shortcut;
    bool shortcutEnabled = true;
    // Whether a copy from the palette counts as a use of the phrase: the palette has no usage overlay to ask.
    bool countsUsage = true;

    [[nodiscard]] static QuickFindSettings read(const RecordStore &settings);
};

} // namespace quorvel
