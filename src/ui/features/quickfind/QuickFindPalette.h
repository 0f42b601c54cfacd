#pragma once

#include "core/features/phrases/domain/Phrase.h"
#include "core/features/quickfind/QuickFindSearch.h"
#include "ui/platform/ForegroundWindowMemory.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;

namespace quorvel {
class AppServices;
}

namespace quorvel::ui {

class ThemeScope;

// A small window over every other: a search field over the phrases that match it, the best few first. Enter copies
// the chosen phrase, counts the use when the settings say so, and gives the focus back to the window that had it;
// Escape, or a click elsewhere, only closes. Built once when the program starts and only shown afterwards, so that
// the shortcut opens it at once.
class QuickFindPalette final : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize paletteSize{560, 420};

    // `services` outlives the palette. The palette is a window of its own; it takes its colours from the theme of
    // `themeSource` (the program's window) and follows its changes.
    explicit QuickFindPalette(AppServices &services, QWidget *themeSource = nullptr);
    ~QuickFindPalette() override;

    // Shows the palette with an empty field in the middle of the screen that holds the pointer, over everything,
    // with the focus in the field. Opening it while it is open only brings it forward.
    void open();

    [[nodiscard]] QLineEdit *field() const { return m_field; }
    [[nodiscard]] QListWidget *results() const { return m_results; }
    [[nodiscard]] QLabel *statusLine() const { return m_status; }
    // The phrases listed, in the order shown.
    [[nodiscard]] const QList<Phrase> &shownPhrases() const { return m_shown; }

Q_SIGNALS:
    void opened();
    // The text of `phrase` is on the clipboard.
    void phraseCopied(const Phrase &phrase, bool counted);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void moveSelection(int step);
    void copyCurrent();
    bool countUse(const Phrase &phrase);
    // Hides the palette; `giveFocusBack` returns the focus to the window that had it before.
    void dismiss(bool giveFocusBack);
    void followTheme();
    void placeOnPointerScreen();

    AppServices &m_services;
    QuickFindSearch m_search;
    ForegroundWindowMemory m_previousWindow;
    QPointer<QWidget> m_themeSource;
    ThemeScope *m_scope;
    QLineEdit *m_field;
    QListWidget *m_results;
    QLabel *m_empty;
    QLabel *m_status;
    QList<Phrase> m_shown;
};

} // namespace quorvel::ui
