#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

namespace quorvel {

// The toolkit's own texts in Russian: file dialogs ("Look in", "File name", "Open"), the context menu of
// text fields, standard buttons. Installed into the application for as long as this object lives.
class ToolkitTranslations
{
public:
    ToolkitTranslations() = default;
    ToolkitTranslations(const ToolkitTranslations &) = delete;
    ToolkitTranslations &operator=(const ToolkitTranslations &) = delete;

    // Looks in the folders below, in order, and installs the first Russian catalogue found; writes which
    // one to the log, or that none was found (the toolkit then speaks English). Call once.
    bool install();

    // Qt's translations folder, where Debian's qt6-translations-l10n puts qtbase_ru.qm, then the folder
    // "translations" beside the program, where a Windows deployment puts it.
    [[nodiscard]] static QStringList searchFolders();

private:
    QTranslator m_translator;
};

} // namespace quorvel
