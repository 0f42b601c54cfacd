/*
 * Builds and paints the start-up failure notice from a LockFailureContent: icon, title, message,
 * framed details and a close button in one centred column. The constructor sets up the whole
 * layout, and preferredWindowSize() later measures that layout to size the window. As the window
 * has no frame, the screen paints its own border and starts window moves from presses on its empty
 * area. The close button only emits closeRequested(); acting on it is left to the receiver.
 */
#include "ui/startup/LockFailureScreen.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace quorvel::ui {

namespace {

// Serves both as the column's upper limit and as the preferred window width.
constexpr int kMaxContentWidth = 520;
constexpr int kSidePadding = 24;
constexpr int kIconSize = 52;
constexpr int kVerticalPadding = 32;

// Outline icons drawn with the painter so that the screen needs no resources: it must work even
// when everything else failed to load.
class OutlineIcon final : public QWidget
{
public:
    OutlineIcon(LockFailureContent::Icon icon, QWidget *parent) : QWidget(parent), m_icon(icon)
    {
        setFixedSize(kIconSize, kIconSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The shapes below are drawn on a 24 by 24 grid. At 52 pixels one unit is about 2.17
        // pixels, so the pen of 2 units is about 4.3 pixels wide.
        const qreal unit = kIconSize / 24.0;
        painter.scale(unit, unit);
        // The round cap matters beyond looks: it makes each drawPoint() below a round dot as wide
        // as the pen.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        if (m_icon == LockFailureContent::Icon::closedPadlock)
            paintPadlock(painter);
        else
            paintErrorCircle(painter);
    }

private:
    static void paintPadlock(QPainter &painter)
    {
        painter.drawRoundedRect(QRectF(5, 10.5, 14, 10.5), 2, 2);
        QPainterPath shackle;
        shackle.moveTo(8, 10.5);
        shackle.lineTo(8, 7.5);
        // Qt measures angles counter-clockwise from three o'clock, so 180 with a sweep of -180
        // runs clockwise from the left end (8, 7.5) over the top to (16, 7.5). The first end meets
        // the line before it, and the next line goes down to the body's top edge at 10.5.
        shackle.arcTo(QRectF(8, 3.5, 8, 8), 180, -180);
        shackle.lineTo(16, 10.5);
        painter.drawPath(shackle);
        // The keyhole, at the middle of the body: 10.5 + 10.5 / 2 = 15.75.
        painter.drawPoint(QPointF(12, 15.75));
    }

    // An exclamation mark in a circle: the line is the stroke and the point is its dot.
    static void paintErrorCircle(QPainter &painter)
    {
        painter.drawEllipse(QRectF(3, 3, 18, 18));
        painter.drawLine(QPointF(12, 7.5), QPointF(12, 13));
        painter.drawPoint(QPointF(12, 16.5));
    }

    LockFailureContent::Icon m_icon;
};

// The theme sets its font in pixels, a desktop's default font in points: scale whichever is set.
QFont scaledFont(QFont font, qreal factor)
{
    // pixelSize() is -1 for a font set in points, and pointSizeF() is -1 for one set in pixels, so
    // scaling the wrong one would give an invalid size.
    if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * factor));
    else
        font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

QLabel *makeText(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    // A press on a label therefore begins a text selection instead of reaching mousePressEvent()
    // and dragging the window.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

LockFailureScreen::LockFailureScreen(const LockFailureContent &content, QWidget *parent)
    : QWidget(parent), m_content(content)
{
    setObjectName(QStringLiteral("lockFailureScreen"));
    setWindowTitle(QStringLiteral("Quorvel"));

    auto *column = new QWidget(this);
    column->setMaximumWidth(kMaxContentWidth);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(kSidePadding, 0, kSidePadding, 0);
    layout->setSpacing(12);

    layout->addWidget(new OutlineIcon(content.icon, column), 0, Qt::AlignHCenter);

    auto *title = makeText(content.title, QStringLiteral("lockFailureTitle"), column);
    QFont titleFont = scaledFont(title->font(), 1.6);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    layout->addWidget(title);

    auto *message = makeText(content.message, QStringLiteral("lockFailureMessage"), column);
    message->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(message);

    auto *detailsFrame = new QFrame(column);
    detailsFrame->setObjectName(QStringLiteral("lockFailureDetailsFrame"));
    // The rule names the frame by its object name because QLabel is a QFrame too: an unqualified
    // border would also be drawn around the label inside.
    detailsFrame->setStyleSheet(QStringLiteral("#lockFailureDetailsFrame { border: 1px solid palette(mid); "
                                               "border-radius: 10px; }"));
    auto *detailsLayout = new QVBoxLayout(detailsFrame);
    detailsLayout->setContentsMargins(12, 10, 12, 10);
    auto *details = makeText(content.details, QStringLiteral("lockFailureDetails"), detailsFrame);
    QFont detailsFont = scaledFont(details->font(), 0.9);
    detailsFont.setWeight(QFont::Medium);
    details->setFont(detailsFont);
    detailsLayout->addWidget(details);
    layout->addWidget(detailsFrame);

    auto *closeButton = new QPushButton(QStringLiteral("Закрыть"), column);
    closeButton->setObjectName(QStringLiteral("lockFailureCloseButton"));
    closeButton->setDefault(true);
    layout->addSpacing(8);
    layout->addWidget(closeButton, 0, Qt::AlignHCenter);
    connect(closeButton, &QPushButton::clicked, this, &LockFailureScreen::closeRequested);

    // Centred, and as wide as the window allows up to the maximum, so that the texts wrap sensibly.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    // The column takes 100 of 102 parts, about 500 pixels of a 510 pixel row, until it reaches its
    // maximum width. From there on, the two stretches share the rest equally and keep it centred.
    row->addWidget(column, 100);
    row->addStretch(1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, kVerticalPadding, 0, kVerticalPadding);
    // Equal stretches above and below centre the row vertically in a window taller than its
    // content.
    outer->addStretch();
    outer->addLayout(row);
    outer->addStretch();
}

// Relies on the layout installed by the constructor; the result includes the outer vertical
// padding.
QSize LockFailureScreen::preferredWindowSize() const
{
    // The texts wrap, so the height follows from the width.
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(kMaxContentWidth)
                                                     : layout()->totalSizeHint().height();
    return {kMaxContentWidth, height};
}

void LockFailureScreen::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The window has no frame of its own; a hairline keeps it apart from a desktop of the same colour.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline covers one pixel more than the rectangle's size, so without the -1 the
    // right and bottom edges would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LockFailureScreen::mousePressEvent(QMouseEvent *event)
{
    // Without a caption, the screen's empty area is where the window is dragged from.
    if (event->button() == Qt::LeftButton && window()->windowHandle() != nullptr) {
        // The window system carries out the move from here on. It needs a native window handle,
        // which is null until the window has been created.
        window()->windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

} // namespace quorvel::ui
