/*
 * Finds the Russian catalogue for Qt's own texts and installs it into the application. install()
 * walks searchFolders() in order and stops at the first folder that has one; a miss in all of them
 * is only logged. The application object must exist before the call.
 */
#include "app/ToolkitTranslations.h"

#include "core/logging/AppLogger.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

namespace quorvel {

QStringList ToolkitTranslations::searchFolders()
{
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))};
}

bool ToolkitTranslations::install()
{
    // Russian whatever the system's language: the program speaks only Russian.
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    for (const QString &folder : searchFolders()) {
        // Tries names built from the locale, such as qtbase_ru.qm.
        if (m_translator.load(russian, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            // Qt keeps only the pointer, so the translator is a member, not a local.
            QCoreApplication::installTranslator(&m_translator);
            AppLogger::info(LogChannel::app, QStringLiteral("toolkit translations loaded from ") +
                                                 QDir::toNativeSeparators(m_translator.filePath()));
            return true;
        }
    }
    AppLogger::warn(LogChannel::app,
                    QStringLiteral("toolkit translations not found in ") + searchFolders().join(QStringLiteral(", ")));
    return false;
}

} // namespace quorvel
