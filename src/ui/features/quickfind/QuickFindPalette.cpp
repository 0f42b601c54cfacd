/*
 * Runs a frameless search window that copies the chosen phrase to the clipboard and then gets out
 * of the way. Typing refreshes m_shown and the list widget together, and copying uses the current
 * row as an index into m_shown, so the two must be filled in the same order. The text field keeps
 * the keyboard focus throughout; an event filter on it turns the navigation keys into list
 * actions. The window is built once and then only shown and hidden, so open() has to reset
 * whatever the last use left behind.
 */
#include "ui/features/quickfind/QuickFindPalette.h"

#include "core/bootstrap/AppServices.h"
#include "core/features/phrases/card/PhraseCardRules.h"
#include "core/features/phrases/domain/PhraseRepository.h"
#include "core/features/quickfind/QuickFindSettings.h"
#include "core/logging/AppLogger.h"
#include "core/settings/SettingsReader.h"
#include "core/ui_state/SnackBarCenter.h"
#include "ui/features/quickfind/QuickFindRowDelegate.h"
#include "ui/platform/ClipboardWriter.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/ThemeScope.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <limits>

namespace quorvel::ui {

namespace {

constexpr int margin = 14;

// The list shows one line per phrase; line breaks and runs of blanks would only waste it.
QString oneLine(const QString &text)
{
    return text.simplified();
}

} // namespace

QuickFindPalette::QuickFindPalette(AppServices &services, QWidget *themeSource)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_services(services),
      m_themeSource(themeSource), m_scope(new ThemeScope(this, ThemeScope::of(themeSource)))
{
    setObjectName(QStringLiteral("quickFindPalette"));
    setWindowTitle(QStringLiteral("Быстрый поиск"));
    setFixedSize(paletteSize);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin - 4);
    layout->setSpacing(10);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("quickFindField"));
    m_field->setPlaceholderText(QStringLiteral("Найти фразу"));
    m_field->setClearButtonEnabled(true);
    m_field->setFont(AppTypography::font(AppTypography::Style::titleMedium));
    m_field->setMinimumHeight(44);
    // Lets eventFilter see the arrow, page, Enter and Escape keys before the field does.
    m_field->installEventFilter(this);
    layout->addWidget(m_field);

    m_results = new QListWidget(this);
    m_results->setObjectName(QStringLiteral("quickFindResults"));
    m_results->setFrameShape(QFrame::NoFrame);
    // A click on a row must not take the focus from the field, or the keys handled in eventFilter
    // would stop working.
    m_results->setFocusPolicy(Qt::NoFocus);
    m_results->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_results->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_results->setUniformItemSizes(true);
    m_results->setMouseTracking(true);
    m_results->setItemDelegate(new QuickFindRowDelegate(m_results));
    m_results->viewport()->setAutoFillBackground(false);
    m_results->setAutoFillBackground(false);
    m_results->setCursor(Qt::PointingHandCursor);
    // The mouse press has already made the clicked row current, so a click can share the path of
    // the Enter key.
    connect(m_results, &QListWidget::itemClicked, this, [this] { copyCurrent(); });
    layout->addWidget(m_results, 1);

    m_empty = new QLabel(QStringLiteral("Ничего не найдено"), this);
    m_empty->setObjectName(QStringLiteral("quickFindEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setProperty("role", QStringLiteral("secondaryText"));
    m_empty->hide();
    layout->addWidget(m_empty, 1);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("quickFindHint"));
    m_status->setProperty("role", QStringLiteral("secondaryText"));
    m_status->setFont(AppTypography::font(AppTypography::Style::bodySmall));
    layout->addWidget(m_status);

    connect(m_field, &QLineEdit::textChanged, this, &QuickFindPalette::refresh);
    // The library changes while the palette is hidden too; the list is brought up to date only when it is seen.
    connect(&m_services.phrases()->phrasesListenable(), &ListListenableBase::changed, this, [this] {
        if (isVisible()) {
            refresh();
        }
    });
    // Without a scope around themeSource there is nothing to follow, and the palette keeps the
    // theme it was built with.
    if (ThemeScope *source = ThemeScope::find(themeSource)) {
        connect(source, &ThemeScope::themeChanged, this, &QuickFindPalette::followTheme);
    }
    // Polished, laid out and given its native window now, so that the first opening costs no more than any other.
    ensurePolished();
    layout->activate();
    refresh();
    create();
}

QuickFindPalette::~QuickFindPalette() = default;

// Opening an already visible palette only brings it forward: the typed text, the position and the
// remembered window stay. The previous window must be remembered before activateWindow(),
// otherwise the palette itself could be taken for it.
void QuickFindPalette::open()
{
    if (!isVisible()) {
        m_previousWindow.remember();
        m_field->clear();
        // Needed beside clear(), which emits textChanged only if there was text. With an empty
        // field, changes made to the library while the palette was hidden would otherwise not
        // appear.
        refresh();
        placeOnPointerScreen();
    }
    show();
    raise();
    activateWindow();
    m_field->setFocus(Qt::ShortcutFocusReason);
    AppLogger::info(LogChannel::ui, QStringLiteral("quick find shown"));
    Q_EMIT opened();
}

// Centres the palette in the available area, which leaves out task bars and docks. A pointer on no
// screen falls back to the primary one; with no screen at all the window stays where it is.
void QuickFindPalette::placeOnPointerScreen()
{
    const QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

// Runs the search for the current text and rebuilds the rows from its result. Row i of m_results
// always stands for m_shown.at(i); sorting or filtering the widget alone would make copyCurrent
// take the wrong phrase.
void QuickFindPalette::refresh()
{
    m_shown = m_search.find(m_services.phrases()->phrasesListenable().value(), m_field->text());
    m_results->clear();
    for (const Phrase &phrase : std::as_const(m_shown)) {
        auto *item = new QListWidgetItem(oneLine(phrase.text()), m_results);
        item->setData(QuickFindRowDelegate::usageRole, phrase.usageCount());
        item->setToolTip(phrase.text());
    }
    // The first match is selected at once, so Enter copies it without any arrow key.
    if (!m_shown.isEmpty()) {
        m_results->setCurrentRow(0);
    }
    // Exactly one of the list and the empty label is visible, so they take turns in the same
    // stretched space.
    m_results->setVisible(!m_shown.isEmpty());
    m_empty->setVisible(m_shown.isEmpty());
    // Set on each refresh so that the message of a failed copy gives way to the key hints.
    m_status->setText(QStringLiteral("↑↓ — выбор   Enter — копировать   Esc — закрыть"));
}

// Moves without wrapping around. With 5 rows and row 3 current, a step of 1 gives 4 and another
// stays at 4, while a step of -10 gives -7 and is clamped to 0.
void QuickFindPalette::moveSelection(int step)
{
    const int count = m_results->count();
    // Without rows the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (count == 0) {
        return;
    }
    m_results->setCurrentRow(std::clamp(m_results->currentRow() + step, 0, count - 1));
}

// The clipboard comes first, and only a successful write leads on to counting, closing and the
// signal. A use that could not be counted still closes the palette and is reported with counted =
// false.
void QuickFindPalette::copyCurrent()
{
    const int row = m_results->currentRow();
    if (row < 0 || row >= m_shown.size()) {
        return;
    }
    // A copy, not a reference: the palette is still visible while the use is counted, and a change
    // of the library then calls refresh(), which replaces m_shown.
    const Phrase phrase = m_shown.at(row);
    if (!ClipboardWriter::writeText(phrase.text())) {
        AppLogger::warn(LogChannel::ui, QStringLiteral("quick find copy failed id=") + phrase.id(),
                        QStringLiteral("the clipboard did not take the text"));
        // The palette stays, so that the user sees why nothing was pasted and may try again.
        m_status->setText(PhraseCardRules::copyFailedMessage());
        return;
    }
    // The order of the operands matters: countUse writes to the repository and must not run when
    // the setting is off.
    const bool counted = QuickFindSettings::read(*m_services.settings()).countsUsage && countUse(phrase);
    AppLogger::info(LogChannel::ui, QStringLiteral("quick find copy id=") + phrase.id() + QStringLiteral(" counted=") +
                                        (counted ? QStringLiteral("true") : QStringLiteral("false")));
    // Hidden and with the focus handed back before phraseCopied goes out, so its receivers do not
    // run behind an open palette.
    dismiss(true);
    Q_EMIT phraseCopied(phrase, counted);
}

// Returns true only if the repository took the increment. A std::exception is caught, logged and
// shown as a notification, so that copyCurrent can go on to close the palette.
bool QuickFindPalette::countUse(const Phrase &phrase)
{
    // Clamped before the narrowing to int: a stored limit of 0 becomes 1, and 3000000000 becomes
    // 2147483647 instead of overflowing.
    const qint64 limit =
        std::clamp<qint64>(SettingsReader(*m_services.settings()).historyLimit(), 1, std::numeric_limits<int>::max());
    try {
        m_services.phrases()->incrementUsage(phrase, int(limit));
        return true;
    } catch (const std::exception &error) {
        // The text is on the clipboard all the same; only the count is lost, and the main window says so.
        AppLogger::error(LogChannel::storage, QStringLiteral("quick find count usage failed id=") + phrase.id(), error);
        m_services.notifications().showAuto(QStringLiteral("Не удалось учесть использование."));
    }
    return false;
}

// Hides first, so that the deactivation caused by restoring the other window finds the palette
// invisible and event() does not dismiss it a second time.
void QuickFindPalette::dismiss(bool giveFocusBack)
{
    hide();
    if (giveFocusBack) {
        m_previousWindow.restore();
    }
}

bool QuickFindPalette::event(QEvent *event)
{
    // A click into another window closes the palette, as a menu would; the focus is already where the user put it.
    if (event->type() == QEvent::WindowDeactivate && isVisible()) {
        dismiss(false);
    }
    return QWidget::event(event);
}

// Returning true consumes the key, so the field does not see it. Other keys fall through and edit
// the search text as usual.
bool QuickFindPalette::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Down:
            moveSelection(1);
            return true;
        case Qt::Key_Up:
            moveSelection(-1);
            return true;
        case Qt::Key_PageDown:
            // Goes through the same clamp as a single step, so a jump past either end stops at the
            // last or first row.
            moveSelection(int(QuickFindSearch::maxResults));
            return true;
        case Qt::Key_PageUp:
            moveSelection(-int(QuickFindSearch::maxResults));
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            copyCurrent();
            return true;
        case Qt::Key_Escape:
            dismiss(true);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Paints the background and a one-pixel frame by hand; the half-pixel inset centres the pen on the
// outermost pixels.
void QuickFindPalette::paintEvent(QPaintEvent *)
{
    const ColorScheme &scheme = m_scope->theme().scheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), AppTheme::color(scheme.surface));
    painter.setPen(QPen(AppTheme::color(scheme.outline), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

// Copies the source's present theme into the palette's own scope, then asks for a repaint, because
// paintEvent reads its colours from that scope.
void QuickFindPalette::followTheme()
{
    m_scope->setTheme(ThemeScope::of(m_themeSource));
    update();
}

} // namespace quorvel::ui
