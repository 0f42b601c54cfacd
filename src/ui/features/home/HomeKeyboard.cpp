#include "ui/features/home/HomeKeyboard.h"

#include "core/bootstrap/AppServices.h"
#include "core/ui_state/DialogOpenFlag.h"
#include "core/ui_state/SearchTextBuffer.h"
#include "ui/features/phrases/presentation/card/PhraseCardUsageOverlay.h"
#include "ui/widgets/grid/CardGridView.h"
#include "ui/widgets/grid/CardRole.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <algorithm>

namespace quorvel::ui {

namespace {

// Text a key types: printable, not blank, and not part of a combination that means something else.
bool typesText(const QKeyEvent &event)
{
    if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != Qt::NoModifier) {
        return false;
    }
    const QString text = event.text();
    if (text.isEmpty()) {
        return false;
    }
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint() && !c.isSpace(); });
}

bool hasNoModifier(const QKeyEvent &event)
{
    return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

HomeKeyboard::HomeKeyboard(AppServices &services, HomeScreen &home, QLineEdit &search, QWidget &page, QWidget &root)
    : QObject(&root), m_services(services), m_home(home), m_search(search), m_page(page), m_root(root)
{
    connect(addShortcut(&root, {QKeySequence(Qt::CTRL | Qt::Key_F)}, Qt::WindowShortcut), &QShortcut::activated, this,
            &HomeKeyboard::focusSearch);
    connect(addShortcut(&root, {QKeySequence(Qt::CTRL | Qt::Key_N)}, Qt::WindowShortcut), &QShortcut::activated, &home,
            &HomeScreen::requestAdd);
    connect(addShortcut(&root, {QKeySequence(Qt::CTRL | Qt::Key_Comma)}, Qt::WindowShortcut), &QShortcut::activated,
            this, &HomeKeyboard::settingsRequested);
    addCardShortcuts(home.phraseGrid());
    addCardShortcuts(home.imageGrid());
    connect(addShortcut(home.phraseGrid(), {QKeySequence(Qt::Key_Escape)}, Qt::WidgetShortcut), &QShortcut::activated,
            this, &HomeKeyboard::pressEscape);

    // A shortcut that is on takes its key before any widget sees it, so while a dialog is open they are all off and
    // the dialog's fields get every key.
    connect(&services.dialogLock(), &DialogOpenFlag::openChanged, this,
            [this](bool open) { setShortcutsEnabled(!open); });

    m_search.installEventFilter(this);
    m_root.installEventFilter(this);
    watchWindow();
}

QShortcut *HomeKeyboard::addShortcut(QWidget *parent, const QList<QKeySequence> &keys, Qt::ShortcutContext context)
{
    auto *shortcut = new QShortcut(parent);
    shortcut->setKeys(keys);
    shortcut->setContext(context);
    // A held key copies, edits or asks once.
    shortcut->setAutoRepeat(false);
    shortcut->setEnabled(!isLocked());
    m_shortcuts.append(shortcut);
    return shortcut;
}

void HomeKeyboard::addCardShortcuts(CardGridView *grid)
{
    // Only while the grid has the focus: the keys act on the card it shows as chosen.
    connect(addShortcut(grid, {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, Qt::WidgetShortcut),
            &QShortcut::activated, this, [this, grid] { pressEnter(grid); });
    connect(addShortcut(grid, {QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_E)}, Qt::WidgetShortcut),
            &QShortcut::activated, this, [this, grid] { runOnChosenCard(grid, HomeScreen::CardAction::edit); });
    connect(addShortcut(grid, {QKeySequence(Qt::Key_Delete)}, Qt::WidgetShortcut), &QShortcut::activated, this,
            [this, grid] { runOnChosenCard(grid, HomeScreen::CardAction::remove); });
}

void HomeKeyboard::setShortcutsEnabled(bool enabled)
{
    for (QShortcut *shortcut : std::as_const(m_shortcuts)) {
        shortcut->setEnabled(enabled);
    }
}

bool HomeKeyboard::isLocked() const
{
    return m_services.dialogLock().isOpen();
}

void HomeKeyboard::watchWindow()
{
    // Keys arrive at the window itself while no widget has the focus, for example after Enter in the search field.
    QWidget *window = m_root.window();
    if (window == m_window) {
        return;
    }
    if (m_window != nullptr && m_window != &m_root) {
        m_window->removeEventFilter(this);
    }
    m_window = window;
    if (window != &m_root) {
        window->installEventFilter(this);
    }
}

bool HomeKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_root && event->type() == QEvent::ParentChange) {
        watchWindow();
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto &key = *static_cast<QKeyEvent *>(event);
    if (watched == &m_search) {
        return handleSearchKey(key);
    }
    // Here come only the keys the widget with the focus let go by, so a text field keeps whatever it types.
    if (watched == &m_root || watched == m_window) {
        return typeIntoSearch(key);
    }
    return false;
}

bool HomeKeyboard::handleSearchKey(const QKeyEvent &event)
{
    if (!hasNoModifier(event)) {
        return false;
    }
    if (event.key() == Qt::Key_Escape) {
        if (!m_search.text().isEmpty()) {
            m_services.searchText().clear();
        } else {
            leaveSearch();
        }
        return true;
    }
    if (event.key() == Qt::Key_Down) {
        return enterGrid();
    }
    return false;
}

bool HomeKeyboard::typeIntoSearch(const QKeyEvent &event)
{
    if (isLocked() || !typesText(event) || !m_search.isEnabled() || !m_search.isVisible()) {
        return false;
    }
    const QWidget *focus = QApplication::focusWidget();
    if (focus != nullptr && focus->testAttribute(Qt::WA_InputMethodEnabled)) {
        return false;
    }
    // The letter adds to the search there is, as if the caret had been at its end all along.
    m_search.setFocus(Qt::OtherFocusReason);
    m_search.end(false);
    QKeyEvent typed(QEvent::KeyPress, event.key(), event.modifiers(), event.text(), event.isAutoRepeat(),
                    event.count());
    QCoreApplication::sendEvent(&m_search, &typed);
    return true;
}

void HomeKeyboard::focusSearch()
{
    // As from a shortcut: the text there is selected, so that typing starts a new search.
    m_search.setFocus(Qt::ShortcutFocusReason);
    m_search.selectAll();
}

void HomeKeyboard::leaveSearch()
{
    if (CardGridView *grid = shownGrid()) {
        grid->setFocus(Qt::OtherFocusReason);
    } else {
        m_page.setFocus(Qt::OtherFocusReason);
    }
}

bool HomeKeyboard::enterGrid()
{
    CardGridView *grid = shownGrid();
    if (grid == nullptr || grid->model() == nullptr || grid->model()->rowCount() == 0) {
        return false;
    }
    grid->setFocus(Qt::OtherFocusReason);
    grid->setKeyboardCurrent(0);
    return true;
}

void HomeKeyboard::pressEnter(CardGridView *grid)
{
    // Enter answers the question on the card it was asked on; on another chosen card it copies that one, which
    // moves the question there as a click on its copy button would.
    PhraseCardUsageOverlay *overlay = m_home.usageOverlay();
    const int row = grid->focusRingRow();
    const bool onOverlayCard =
        row < 0 || grid->model()->index(row, 0).data(CardIdRole).toString() == overlay->phraseId();
    if (grid == m_home.phraseGrid() && overlay->isOpen() && overlay->isVisible() && onOverlayCard) {
        overlay->press(PhraseCardUsageOverlay::Button::count);
        return;
    }
    runOnChosenCard(grid, HomeScreen::CardAction::copy);
}

void HomeKeyboard::pressEscape()
{
    PhraseCardUsageOverlay *overlay = m_home.usageOverlay();
    if (overlay->isOpen() && overlay->isVisible()) {
        overlay->press(PhraseCardUsageOverlay::Button::skip);
    }
}

void HomeKeyboard::runOnChosenCard(CardGridView *grid, HomeScreen::CardAction action)
{
    // A card only the pointer chose shows no ring; the keys do nothing to a card the user cannot see is chosen.
    const int row = grid->focusRingRow();
    if (row >= 0) {
        m_home.runCardAction(grid->model()->index(row, 0), action);
    }
}

CardGridView *HomeKeyboard::shownGrid() const
{
    CardGridView *grid = m_home.frame().viewMode == HomeViewMode::images ? m_home.imageGrid() : m_home.phraseGrid();
    return grid->isVisible() ? grid : nullptr;
}

} // namespace quorvel::ui
