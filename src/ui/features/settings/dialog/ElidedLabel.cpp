/*
 * Keeps the full text apart from the shown one, so each new text or width is elided from the
 * original and not from a string already cut.
 */
#include "ui/features/settings/dialog/ElidedLabel.h"

#include <QResizeEvent>

namespace quorvel::ui {

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent) : QLabel(parent), m_text(text)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setWordWrap(false);
    setToolTip(text);
    refit();
}

void ElidedLabel::setFullText(const QString &text)
{
    m_text = text;
    setToolTip(text);
    refit();
}

QSize ElidedLabel::minimumSizeHint() const
{
    // The zero width lets a layout make the label narrower than its text; the height stays the one
    // QLabel asks for.
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    refit();
}

void ElidedLabel::refit()
{
    const int room = width() - 2 * margin() - contentsMargins().left() - contentsMargins().right();
    setText(fontMetrics().elidedText(m_text, Qt::ElideRight, std::max(0, room)));
}

} // namespace quorvel::ui
