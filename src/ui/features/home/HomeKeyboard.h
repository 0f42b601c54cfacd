#pragma once

#include "ui/features/home/HomeScreen.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QLineEdit;
class QShortcut;
class QWidget;

namespace quorvel {
class AppServices;
} // namespace quorvel

namespace quorvel::ui {

class CardGridView;

// The main window without the pointer. Ctrl+F, or typing while no text field has the focus, puts the caret in the
// search field; Escape there clears the search and then leaves the field; Down goes on to the first card, and the
// grid's own keys move from there. On the card the keys chose, Enter copies it as its copy button does (and, once
// the usage question is asked, answers "Учесть", Escape "Не учитывать"), F2 or Ctrl+E edits it and Delete asks to
// delete it. Ctrl+N adds in the mode shown and Ctrl+, asks for the settings.
// While a dialog holds the lock no key of these fires, and a key a text field takes stays with it: typing is only
// picked up once the focused widget has let it go by.
class HomeKeyboard final : public QObject
{
    Q_OBJECT

public:
    // `search` is the title bar's search editor; `page` takes the focus when Escape leaves the field and no grid is
    // shown; the window-wide keys live on `root`, the widget holding the title bar and the screen. All outlive this.
    HomeKeyboard(AppServices &services, HomeScreen &home, QLineEdit &search, QWidget &page, QWidget &root);

Q_SIGNALS:
    // Ctrl+,: the settings dialog, through the title bar's own way to it.
    void settingsRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QShortcut *addShortcut(QWidget *parent, const QList<QKeySequence> &keys, Qt::ShortcutContext context);
    void addCardShortcuts(CardGridView *grid);
    void setShortcutsEnabled(bool enabled);
    void watchWindow();
    [[nodiscard]] bool handleSearchKey(const QKeyEvent &event);
    [[nodiscard]] bool typeIntoSearch(const QKeyEvent &event);
    void focusSearch();
    void leaveSearch();
    [[nodiscard]] bool enterGrid();
    void pressEnter(CardGridView *grid);
    void pressEscape();
    void runOnChosenCard(CardGridView *grid, HomeScreen::CardAction action);
    // The grid of the mode shown, or null while its place shows the empty text.
    [[nodiscard]] CardGridView *shownGrid() const;
    [[nodiscard]] bool isLocked() const;

    AppServices &m_services;
    HomeScreen &m_home;
    QLineEdit &m_search;
    QWidget &m_page;
    QWidget &m_root;
    // Where keys nothing has the focus for arrive.
    QPointer<QWidget> m_window;
    QList<QShortcut *> m_shortcuts;
};

} // namespace quorvel::ui
