/*
 * Breaks a message into at most three lines, sizes itself to fit them, and paints the card with
 * its shadow and border. layoutText() is the centre: it fills m_lines and m_textWidth, from which
 * sizeHint(), placeCloseButton() and paintEvent() work. It runs on construction and when the width
 * limit changes. Card positions are counted from cardRect(), since the widget also includes the
 * shadow's margins.
 */
#include "ui/notifications/CompactNoticeCard.h"

#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QToolButton>

#include <cmath>

namespace quorvel::ui {

namespace {

// Used for both the margins and the painting, so the room kept free matches the shadow drawn.
const SoftShadow::Spec cardShadow{12.0, QPointF(0, 4), 0};

// 13 * 1.25 gives 16.25 pixels per line; sizeHint() and paintEvent() both rely on it, so the text
// fits the height reserved.
qreal lineBoxHeight()
{
    return CompactNoticeCard::fontPixelSize * CompactNoticeCard::lineHeight;
}

} // namespace

CompactNoticeCard::CompactNoticeCard(const QString &message, int maxWidth, std::function<void()> closeAction,
                                     bool showClose, QWidget *parent)
    : QWidget(parent), m_message(message), m_maxWidth(maxWidth), m_closeAction(std::move(closeAction))
{
    setObjectName(showClose ? QStringLiteral("persistentNoticeCard") : QStringLiteral("autoNoticeCard"));
    setAccessibleName(message);
    if (showClose) {
        m_closeButton = new QToolButton(this);
        m_closeButton->setObjectName(QStringLiteral("noticeCloseButton"));
        m_closeButton->setFixedSize(closeButtonSize, closeButtonSize);
        m_closeButton->setIconSize(QSize(closeIconSize, closeIconSize));
        m_closeButton->setAutoRaise(true);
        m_closeButton->setFocusPolicy(Qt::NoFocus);
        connect(m_closeButton, &QToolButton::clicked, this, [this] {
            // Calling an empty std::function would throw, so a card made without an action ignores
            // the click.
            if (m_closeAction) {
                m_closeAction();
            }
        });
        updateCloseIcon();
    }
    // Runs after the button is made, because the room for text depends on whether there is one.
    layoutText();
}

// The shadow is shifted down by 4, so the room moves with it: a reach of 20 would give 16 above
// and 24 below.
QMargins CompactNoticeCard::shadowMargins()
{
    const int reach = int(SoftShadow::extent(cardShadow));
    return {reach, reach - int(cardShadow.offset.y()), reach, reach + int(cardShadow.offset.y())};
}

QFont CompactNoticeCard::textFont() const
{
    return AppTypography::font(fontPixelSize, QFont::Medium);
}

void CompactNoticeCard::setMaxWidth(int maxWidth)
{
    if (maxWidth == m_maxWidth) {
        return;
    }
    m_maxWidth = maxWidth;
    layoutText();
}

void CompactNoticeCard::layoutText()
{
    const int closeRoom = m_closeButton != nullptr ? closeGap + closeButtonSize : 0;
    // With a limit of 400 or more, the text gets 400 - 22 = 378 pixels, or 350 beside a close
    // button. The lower bound of 1 keeps the width positive in a very narrow window.
    const qreal available = std::max(1, std::min(maxCardWidth, m_maxWidth) - 2 * horizontalPadding - closeRoom);
    QString text = m_message;
    // QTextLayout breaks lines at the line separator character, not at a plain newline.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);

    QTextLayout layout(text, textFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    m_lines.clear();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(available);
        // The third line is built separately, because it may have to stand for all the text that
        // is left.
        if (m_lines.size() == maxLines - 1) {
            m_lines.append(lastLine(text, line.textStart(), available));
            break;
        }
        // A line that ends at a hard break includes the separator, which must not be drawn.
        m_lines.append(text.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator));
    }
    layout.endLayout();
    // As wide as the longest unbroken line would be, within the room there is: text that wraps
    // fills the whole width.
    const QFontMetricsF metrics(textFont());
    qreal widest = 0;
    for (const QString &segment : text.split(QChar::LineSeparator)) {
        widest = std::max(widest, metrics.horizontalAdvance(segment));
    }
    m_textWidth = std::min(available, std::ceil(widest));
    updateGeometry();
    resize(sizeHint());
    // A hidden widget gets its resize event only once it is shown, so the button is also placed
    // directly.
    placeCloseButton();
    update();
}

QString CompactNoticeCard::lastLine(const QString &text, int start, qreal width) const
{
    // The last line runs to the next hard break; whatever follows is cut, and shown to be cut.
    const QFontMetricsF metrics(textFont());
    const int lineBreak = text.indexOf(QChar::LineSeparator, start);
    const QString segment = text.mid(start, lineBreak < 0 ? -1 : lineBreak - start);
    // A break at the very end of the text hides nothing, so it does not call for an ellipsis.
    const bool moreFollows = lineBreak >= 0 && lineBreak + 1 < text.size();
    QString shown = metrics.elidedText(segment, Qt::ElideRight, width);
    // elidedText() leaves a segment that fits unchanged, so text after the break would vanish
    // without a sign. Characters are dropped until the ellipsis fits too; if none fit, the
    // ellipsis stands alone.
    if (moreFollows && shown == segment) {
        const QChar ellipsis(0x2026);
        QString cut = segment;
        while (!cut.isEmpty() && metrics.horizontalAdvance(cut + ellipsis) > width) {
            cut.chop(1);
        }
        shown = cut + ellipsis;
    }
    return shown;
}

// One line beside a close button is 20 + 18 = 38 high, as the button is taller than the text; two
// lines without one are 33 + 18 = 51. The shadow margins come on top.
QSize CompactNoticeCard::sizeHint() const
{
    const int closeRoom = m_closeButton != nullptr ? closeGap + closeButtonSize : 0;
    const qreal textHeight = std::max<qreal>(1, m_lines.size()) * lineBoxHeight();
    const qreal contentHeight = std::max<qreal>(textHeight, m_closeButton != nullptr ? closeButtonSize : 0);
    const QSize card(int(std::ceil(m_textWidth)) + 2 * horizontalPadding + closeRoom,
                     int(std::ceil(contentHeight)) + 2 * verticalPadding);
    const QMargins margins = shadowMargins();
    return card.grownBy(margins);
}

QRect CompactNoticeCard::cardRect() const
{
    return rect().marginsRemoved(shadowMargins());
}

void CompactNoticeCard::updateCloseIcon()
{
    if (m_closeButton == nullptr) {
        return;
    }
    const AppTheme &theme = ThemeScope::of(this);
    m_closeButton->setIcon(
        MaterialIcons::icon(MaterialIcons::close, AppTheme::color(theme.scheme.onInverseSurface, closeIconOpacity)));
}

void CompactNoticeCard::changeEvent(QEvent *event)
{
    // The icon is made with a fixed colour, so it has to be made again; the other colours are read
    // at each paint.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        updateCloseIcon();
    }
    QWidget::changeEvent(event);
}

void CompactNoticeCard::paintEvent(QPaintEvent *)
{
    const ColorScheme &scheme = ThemeScope::of(this).scheme;
    const QRectF card(cardRect());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_shadow.paint(painter, card, cornerRadius, cardShadow, AppTheme::color(scheme.shadow, shadowOpacity));

    QPainterPath path;
    // Half a pixel inwards, the one-pixel border falls on whole pixels and stays inside the card.
    path.addRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.fillPath(path, AppTheme::color(scheme.inverseSurface));
    painter.setPen(QPen(AppTheme::color(scheme.onInverseSurface, borderOpacity), 1.0));
    painter.drawPath(path);

    painter.setFont(textFont());
    painter.setPen(AppTheme::color(scheme.onInverseSurface));
    const QFontMetricsF metrics(textFont());
    // Splits the spare line height evenly above and below the glyphs. drawText() takes the
    // baseline, hence the ascent added below.
    const qreal leading = (lineBoxHeight() - metrics.height()) / 2;
    qreal top = card.top() + verticalPadding;
    for (const QString &line : m_lines) {
        painter.drawText(QPointF(card.left() + horizontalPadding, top + leading + metrics.ascent()), line);
        top += lineBoxHeight();
    }
}

void CompactNoticeCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCloseButton();
}

void CompactNoticeCard::placeCloseButton()
{
    if (m_closeButton != nullptr) {
        const QRect card = cardRect();
        m_closeButton->move(card.left() + horizontalPadding + int(std::ceil(m_textWidth)) + closeGap,
                            card.top() + verticalPadding);
    }
}

} // namespace quorvel::ui
