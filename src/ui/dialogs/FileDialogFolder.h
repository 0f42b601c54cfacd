#pragma once

#include <QObject>
#include <QString>

class QFileDialog;
class QWidget;

namespace quorvel::ui {

// Where the program's file dialogs open: in the folder of the last file chosen in one of them while the
// window is open, as long as that folder still exists; otherwise in the user's documents folder. Never in
// the working folder, which for a program started from a menu or a dock means nothing to the user.
// One memory per window, kept for the session only: it is where this user was a moment ago, not a setting.
class FileDialogFolder final : public QObject
{
    Q_OBJECT

public:
    // The one way the program makes a file dialog: titled `title`, parented to the window of `parent` (which
    // may be null), opening in that window's folder. A file chosen in it makes its folder the window's.
    [[nodiscard]] static QFileDialog *create(QWidget *parent, const QString &title);

    // The folder a dialog opens in, given the last folder used (empty for none); the home folder when even
    // the documents folder is missing.
    [[nodiscard]] static QString startFolder(const QString &lastFolder, const QString &documentsFolder,
                                             const QString &homeFolder);

    // The memory of the window `widget` belongs to, made on first use; null for a null widget.
    [[nodiscard]] static FileDialogFolder *of(QWidget *widget);

    [[nodiscard]] const QString &lastFolder() const { return m_lastFolder; }
    // The folder a dialog of this window opens in now.
    [[nodiscard]] QString current() const;
    void rememberChosenFile(const QString &path);

private:
    explicit FileDialogFolder(QWidget *window);

    QString m_lastFolder;
};

} // namespace quorvel::ui
