/*
 * Lays a plain text editor over the whole box and floats two corner buttons above it. Each text
 * change, typed or made by code, runs through one handler that updates the clear button, places
 * both buttons again and then emits textChanged. The emoji button only emits a request; the owner
 * can read the text and caret with editedText() and put the altered text back with
 * setEditedText().
 */
#include "ui/features/phrases/presentation/editor/PhraseTextBox.h"

#include "core/logging/AppLogger.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/widgets/TitleBarIconButton.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

namespace quorvel::ui {

namespace {

constexpr int buttonSide = 30;
constexpr int buttonGlyph = 18;
constexpr int buttonInset = 6;
// Room at the right edge of the text, so that it never runs under the buttons.
constexpr int buttonColumnWidth = buttonSide + 2 * buttonInset;

TitleBarIconButton *cornerButton(char16_t glyph, const QString &toolTip, const QString &name, QWidget *parent)
{
    auto *button = new TitleBarIconButton(glyph, toolTip, parent);
    button->setObjectName(name);
    button->setSide(buttonSide);
    button->setGlyphSize(buttonGlyph);
    return button;
}

} // namespace

// setFamilies() replaces the family list of the style's font, so the application's family has to
// be named again in front of the emoji font.
QFont PhraseTextBox::textFont()
{
    QFont font = AppTypography::font(AppTypography::Style::bodyLarge);
    font.setFamilies({AppTypography::family(), QStringLiteral("Noto Color Emoji")});
    return font;
}

PhraseTextBox::PhraseTextBox(const QString &text, int height, QWidget *parent)
    : QWidget(parent), m_editor(new QPlainTextEdit(this)),
      m_clear(cornerButton(MaterialIcons::close, QStringLiteral("Очистить"), QStringLiteral("phraseTextClear"), this)),
      m_emoji(
          cornerButton(MaterialIcons::emojiEmotions, QStringLiteral("Эмодзи"), QStringLiteral("phraseTextEmoji"), this))
{
    setFixedHeight(height);
    m_editor->setObjectName(QStringLiteral("phraseText"));
    m_editor->setFont(textFont());
    m_editor->setPlaceholderText(QStringLiteral("Введите фразу"));
    // Tab moves the focus on instead of typing a tab character, so the keyboard can leave the box.
    m_editor->setTabChangesFocus(true);
    // The padding is 30 + 2 * 6 = 42 pixels: the button and an inset on either side of it.
    m_editor->setStyleSheet(
        QStringLiteral("QPlainTextEdit#phraseText { padding-right: %1px; }").arg(buttonColumnWidth));
    m_editor->setPlainText(text);
    // The caret starts behind the text, where typing (or an emoji) continues it.
    m_editor->moveCursor(QTextCursor::End);
    // The initial text was set before the handler below is connected, so it emits no textChanged
    // from this box, and the clear button's first state has to be set by hand.
    m_clear->setVisible(!text.isEmpty());

    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        m_clear->setVisible(!m_editor->document()->isEmpty());
        // Showing or hiding the clear button changes where the emoji button belongs, so the
        // buttons are placed again before listeners hear of the change.
        placeButtons();
        Q_EMIT textChanged();
    });
    connect(m_clear, &QAbstractButton::clicked, this, [this] {
        AppLogger::debug(LogChannel::ui, QStringLiteral("phrase editor text cleared"));
        clear();
    });
    connect(m_emoji, &QAbstractButton::clicked, this, &PhraseTextBox::emojiRequested);
}

QString PhraseTextBox::text() const
{
    return m_editor->toPlainText();
}

EditedText PhraseTextBox::editedText() const
{
    const QTextCursor cursor = m_editor->textCursor();
    return {text(), cursor.anchor(), cursor.position()};
}

// A negative start means the end of the text, and a negative end means no selection. Other
// positions are clamped to the text: with 5 characters, start 9 becomes 5, while start 2 with end
// -1 puts a bare caret at 2. Listeners get textChanged during the insertion, before the caret is
// set.
void PhraseTextBox::setEditedText(const EditedText &value)
{
    // Replaced through a cursor rather than set anew, so that the change is one step to undo.
    QTextCursor cursor(m_editor->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(value.text);
    const int length = int(value.text.size());
    cursor.setPosition(std::clamp(value.selectionStart < 0 ? length : value.selectionStart, 0, length));
    cursor.setPosition(std::clamp(value.selectionEnd < 0 ? cursor.anchor() : value.selectionEnd, 0, length),
                       QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
}

void PhraseTextBox::clear()
{
    // Unlike setEditedText(), this also drops the undo history. The focus returns to the text
    // because a click on the clear button may have taken it.
    m_editor->clear();
    focusText();
}

void PhraseTextBox::focusText()
{
    m_editor->setFocus(Qt::OtherFocusReason);
}

void PhraseTextBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeButtons();
}

void PhraseTextBox::placeButtons()
{
    // The editor fills the box and the buttons are its siblings, so they must be raised to stay
    // above it.
    m_editor->setGeometry(rect());
    // The clear button stands above the emoji button; without it the emoji button moves up.
    const int x = width() - buttonInset - buttonSide;
    m_clear->move(x, buttonInset);
    // At a width of 400 both buttons stand at x = 364, the emoji button at y = 38 below the clear
    // button or at y = 6 without it. isVisibleTo() gives the right answer even before the box
    // itself is shown, when isVisible() would be false.
    m_emoji->move(x, m_clear->isVisibleTo(this) ? buttonInset + buttonSide + 2 : buttonInset);
    m_clear->raise();
    m_emoji->raise();
}

} // namespace quorvel::ui
