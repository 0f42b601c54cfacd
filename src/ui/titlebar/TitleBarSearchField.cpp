/*
 * Edits a search text that lives in a shared buffer, and paints the frame, glow and icon around a
 * borderless line edit. Typing goes to the buffer, and changes of the buffer come back through
 * syncFromBuffer, which is also how the clear button empties the editor. The dialog flag disables
 * the field and takes its focus while a dialog is open. Focus, text and enabled state all affect
 * the painted frame, so a change in one of them asks for a repaint.
 */
#include "ui/titlebar/TitleBarSearchField.h"

#include "core/ui_state/DialogOpenFlag.h"
#include "core/ui_state/SearchTextBuffer.h"
#include "ui/theme/AppTheme.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"
#include "ui/titlebar/DialogLockFade.h"
#include "ui/widgets/TitleBarIconButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace quorvel::ui {

namespace {

constexpr int compactHeight = 26;
constexpr int regularHeight = 28;
constexpr int iconSize = 16;
constexpr int clearSide = 22;
constexpr qreal borderWidth = 1.0;
constexpr qreal highlightedBorderWidth = 1.6;
constexpr int glowRings = 3;
constexpr qreal glowOpacity = 0.10;

// The editor draws nothing of its own: the field paints the frame around it.
const QString editorStyle =
    QStringLiteral("QLineEdit { border: none; background: transparent; padding: 0px; margin: 0px; min-height: 0px; }");

} // namespace

TitleBarSearchField::TitleBarSearchField(SearchTextBuffer &text, const DialogOpenFlag &dialogFlag, bool compact,
                                         QWidget *parent)
    : QWidget(parent), m_text(&text), m_compact(compact)
{
    setObjectName(QStringLiteral("titleBarSearchField"));
    setFixedHeight(compact ? compactHeight : regularHeight);
    // The hint names what is searched; the tip names the way here from anywhere in the window.
    setToolTip(QStringLiteral("Поиск (Ctrl+F)"));
    auto *layout = new QHBoxLayout(this);
    // The left margin keeps room for the painted icon: 8 before it, 16 for it and 4 after, 28 in
    // all. The layout knows nothing of the icon, so paintEvent must use the same 8 and iconSize.
    layout->setContentsMargins(8 + iconSize + 4, 0, 2, 0);
    layout->setSpacing(2);

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("titleBarSearchEditor"));
    m_edit->setStyleSheet(editorStyle);
    m_edit->setFrame(false);
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setText(text.text());
    // The focus belongs to the editor, not to this widget, so the filter is how the frame learns
    // of it.
    m_edit->installEventFilter(this);
    layout->addWidget(m_edit, 1);

    m_clear = new TitleBarIconButton(MaterialIcons::close, QStringLiteral("Очистить поиск"), this);
    m_clear->setObjectName(QStringLiteral("titleBarSearchClear"));
    m_clear->setSide(clearSide);
    m_clear->setGlyphSize(iconSize);
    layout->addWidget(m_clear, 0, Qt::AlignVCenter);

    // textEdited fires for the user's edits but not for setText, so text arriving from the buffer
    // is not sent back to it.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &value) {
        // The guarded pointer turns null if the buffer is destroyed first; typing then stays in
        // the editor.
        if (m_text != nullptr) {
            m_text->setText(value);
        }
        update();
    });
    // The search runs live; Enter only ends the editing.
    connect(m_edit, &QLineEdit::returnPressed, this, [this] { m_edit->clearFocus(); });
    connect(m_clear, &QAbstractButton::clicked, this, [this] {
        if (m_text != nullptr) {
            m_text->clear();
        }
    });
    connect(&text, &SearchTextBuffer::textChanged, this, &TitleBarSearchField::syncFromBuffer);
    connect(&dialogFlag, &DialogOpenFlag::openChanged, this, &TitleBarSearchField::onDialogOpenChanged);
    m_fade = new DialogLockFade(this, dialogFlag);
    // The signal tells only of later changes, so a field built while a dialog is open has to start
    // disabled.
    setEnabled(!dialogFlag.isOpen());
}

void TitleBarSearchField::setHintText(const QString &hint)
{
    m_edit->setPlaceholderText(hint);
    m_edit->setAccessibleName(hint);
}

QString TitleBarSearchField::hintText() const
{
    return m_edit->placeholderText();
}

bool TitleBarSearchField::isHighlighted() const
{
    return m_edit->hasFocus() || !m_edit->text().trimmed().isEmpty();
}

qreal TitleBarSearchField::lockOpacity() const
{
    return m_fade->opacity();
}

QSize TitleBarSearchField::sizeHint() const
{
    return {320, m_compact ? compactHeight : regularHeight};
}

void TitleBarSearchField::onDialogOpenChanged(bool open)
{
    // Disabling a focused widget can make Qt hand the focus to another one. Clearing it first
    // leaves nothing to hand on.
    if (open) {
        m_edit->clearFocus();
    }
    setEnabled(!open);
}

void TitleBarSearchField::syncFromBuffer(const QString &text)
{
    // setText moves the cursor to the end. Without this check, typing in the middle of the text
    // would throw the cursor to the end as soon as the buffer echoed the change.
    if (m_edit->text() != text) {
        m_edit->setText(text);
    }
    update();
}

bool TitleBarSearchField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void TitleBarSearchField::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void TitleBarSearchField::paintEvent(QPaintEvent * /*event*/)
{
    const AppTheme &theme = ThemeScope::of(this);
    const ColorScheme &scheme = theme.scheme;
    const bool highlighted = isHighlighted();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const qreal width = highlighted ? highlightedBorderWidth : borderWidth;
    // The pen straddles its path, so the frame moves in by half the pen's width, plus 1: by 1.5
    // for the plain border and by 1.8 for the highlighted one. Otherwise the outer half of the
    // stroke would be clipped at the widget's edge.
    const QRectF frame = QRectF(rect()).adjusted(width / 2 + 1, width / 2 + 1, -width / 2 - 1, -width / 2 - 1);
    const qreal radius = frame.height() / 2;
    if (highlighted && isEnabled()) {
        // A soft glow: a few widening rings that fade outwards.
        for (int ring = glowRings; ring >= 1; --ring) {
            QPainterPath glow;
            // The radius grows with the rectangle, so the ring keeps an even distance from the
            // frame.
            glow.addRoundedRect(frame.adjusted(-ring * 0.5, -ring * 0.5, ring * 0.5, ring * 0.5), radius + ring * 0.5,
                                radius + ring * 0.5);
            // Ring 3 lies 1.5 outside the frame with opacity 0.1, ring 1 lies 0.5 outside with
            // 0.3.
            painter.setPen(QPen(AppTheme::color(scheme.primary, glowOpacity * (glowRings + 1 - ring)), 1.0));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(glow);
        }
    }
    QPainterPath path;
    path.addRoundedRect(frame, radius, radius);
    // The fill comes before the outline, or it would cover the inner half of the stroke.
    painter.fillPath(path,
                     AppTheme::color(scheme.isDark() ? scheme.surfaceContainerHighest : theme.windowBackground.rgba()));
    painter.setPen(QPen(highlighted ? AppTheme::color(scheme.primary) : AppTheme::color(scheme.outline), width));
    painter.drawPath(path);

    QRectF iconRect(0, 0, iconSize, iconSize);
    // The icon spans x 8 to 24, inside the margin the layout leaves free.
    iconRect.moveCenter(QPointF(8 + iconSize / 2.0, frame.center().y()));
    MaterialIcons::paint(painter, iconRect, MaterialIcons::search,
                         highlighted ? AppTheme::color(scheme.primary) : AppTheme::color(scheme.onSurfaceVariant));
}

} // namespace quorvel::ui
