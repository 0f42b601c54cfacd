#pragma once

#include "ui/dialogs/BlurDialog.h"
#include "ui/theme/BundledFonts.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <cstdio>

namespace quorvel::test {

// Lets animations run and dialogs fade in or out before a picture is taken.
inline void settle(int ms = 400)
{
    QTest::qWait(ms);
}

// Closes every dialog open over `host` and lets them fade out.
inline void closeDialogs(QWidget *host)
{
    for (ui::BlurDialog *dialog : host->findChildren<ui::BlurDialog *>()) {
        dialog->dismiss();
    }
    settle();
}

// What a picture program starts with: the application with the bundled fonts, and the folder
// it writes its PNG files into (its first argument, else the current folder).
class PreviewProgram
{
public:
    PreviewProgram(int &argc, char **argv)
        : m_application(argc, argv), m_folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath())
    {
        ui::loadBundledFonts();
    }

    [[nodiscard]] const QDir &folder() const { return m_folder; }

    // Saves `name`.png and says so on standard output.
    bool save(const QImage &picture, const QString &name)
    {
        const QString path = m_folder.filePath(name + QStringLiteral(".png"));
        const bool saved = picture.save(path);
        std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(path));
        m_failed = m_failed || !saved;
        return saved;
    }

    // Lets the window settle, then saves what it shows.
    bool save(QWidget &window, const QString &name, int settleMs = 400)
    {
        settle(settleMs);
        return save(window.grab().toImage(), name);
    }

    // What main() returns: 0 when every picture was saved.
    [[nodiscard]] int exitCode() const { return m_failed ? 1 : 0; }

private:
    QApplication m_application;
    QDir m_folder;
    bool m_failed = false;
};

} // namespace quorvel::test
