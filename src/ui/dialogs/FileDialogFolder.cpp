/*
 * Creates file dialogs that open in a remembered folder. The memory is a named child object of the
 * window, found again by that name and destroyed with the window. A chosen file reaches it through
 * the dialog's signal, and the stored folder is checked again each time a dialog is created.
 */
#include "ui/dialogs/FileDialogFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWidget>

namespace quorvel::ui {

namespace {

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

FileDialogFolder::FileDialogFolder(QWidget *window) : QObject(window)
{
    setObjectName(QStringLiteral("fileDialogFolder"));
}

QFileDialog *FileDialogFolder::create(QWidget *parent, const QString &title)
{
    QWidget *window = parent != nullptr ? parent->window() : nullptr;
    // Without a parent there is no memory: the dialog opens in the documents or home folder and
    // its choice is not kept.
    FileDialogFolder *memory = of(window);
    auto *dialog = new QFileDialog(window, title);
    dialog->setDirectory(
        memory != nullptr
            ? memory->current()
            : startFolder({}, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()));
    if (memory != nullptr)
        connect(dialog, &QFileDialog::fileSelected, memory, &FileDialogFolder::rememberChosenFile);
    return dialog;
}

QString FileDialogFolder::startFolder(const QString &lastFolder, const QString &documentsFolder,
                                      const QString &homeFolder)
{
    if (isFolder(lastFolder))
        return lastFolder;
    if (isFolder(documentsFolder))
        return documentsFolder;
    return homeFolder;
}

FileDialogFolder *FileDialogFolder::of(QWidget *widget)
{
    if (widget == nullptr)
        return nullptr;
    QWidget *window = widget->window();
    // The constructor sets this same name and parent, which is how later calls find the object
    // instead of making a second one.
    if (auto *existing =
            window->findChild<FileDialogFolder *>(QStringLiteral("fileDialogFolder"), Qt::FindDirectChildrenOnly))
        return existing;
    return new FileDialogFolder(window);
}

QString FileDialogFolder::current() const
{
    return startFolder(m_lastFolder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                       QDir::homePath());
}

void FileDialogFolder::rememberChosenFile(const QString &path)
{
    if (path.isEmpty())
        return;
    // Keeps the folder without the file name: "/a/b.txt" is stored as "/a".
    m_lastFolder = QFileInfo(path).absolutePath();
}

} // namespace quorvel::ui
