/*
 * Assembles the editor frame and keeps its size in step with the host window. The constructor
 * makes the scrolling body, setHeader() puts the header above it and finishFrame() adds the
 * buttons below. followHost() then starts watching the host; each resize asks the derived editor
 * for a target size, which is applied at once or through the animation.
 */
#include "ui/dialogs/EditorShell.h"

#include "ui/theme/AppTypography.h"
#include "ui/widgets/EditorHeader.h"
#include "ui/widgets/LabelChipsPanel.h"
#include "ui/widgets/SaveButton.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace quorvel::ui {

namespace {

constexpr int horizontalMargin = 24;
constexpr int topMargin = 20;
constexpr int bottomMargin = 16;
constexpr int sectionSpacing = 16;
constexpr int columnSpacing = 20;
// Keeps the columns and the buttons clear of the body's scroll bar.
constexpr int scrollBarRoom = 4;

} // namespace

EditorShell::EditorShell(const QString &namePrefix, QWidget *host)
    : m_namePrefix(namePrefix), m_host(host), m_body(new QScrollArea(this)), m_bodyContent(new QWidget),
      m_columns(new QBoxLayout(QBoxLayout::LeftToRight, m_bodyContent))
{
    setObjectName(namePrefix + QStringLiteral("Editor"));
    auto *layout = new QVBoxLayout(this);
    // The right margin gives up the scroll bar's room: 24 - 4 = 20. The columns and the button row
    // add the 4 back themselves, so their content still ends 24 from the edge while the scroll bar
    // can sit closer to it.
    layout->setContentsMargins(horizontalMargin, topMargin, horizontalMargin - scrollBarRoom, bottomMargin);
    layout->setSpacing(sectionSpacing);

    const QString bodyName = namePrefix + QStringLiteral("EditorBody");
    m_body->setObjectName(bodyName);
    m_body->setFrameShape(QFrame::NoFrame);
    // The fields, not the scrolling body around them, take the keyboard.
    m_body->setFocusPolicy(Qt::NoFocus);
    m_body->setWidgetResizable(true);
    m_body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_body->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The rules are tied to the body's object name, so that scroll areas inside the columns keep
    // their own background.
    m_body->setStyleSheet(QStringLiteral("QScrollArea#%1 { background: transparent; }"
                                         "QScrollArea#%1 > QWidget > QWidget { background: transparent; }")
                              .arg(bodyName));
    m_columns->setContentsMargins(0, 0, scrollBarRoom, 0);
    m_columns->setSpacing(columnSpacing);
    m_body->setWidget(m_bodyContent);
    layout->addWidget(m_body, 1);
}

void EditorShell::setHeader(EditorHeader *header)
{
    m_header = header;
    // The body is already in the layout, so the header has to be inserted at index 0. The cast
    // holds because the constructor installed a QVBoxLayout.
    static_cast<QBoxLayout *>(layout())->insertWidget(0, header);
    connect(header, &EditorHeader::closeRequested, this, &EditorShell::dismissRequested);
}

void EditorShell::finishFrame()
{
    m_actions = new QWidget(this);
    auto *row = new QHBoxLayout(m_actions);
    row->setContentsMargins(0, 0, scrollBarRoom, 0);
    row->setSpacing(8);
    row->addStretch();
    m_cancel = new QPushButton(QStringLiteral("Отмена"), m_actions);
    m_cancel->setObjectName(m_namePrefix + QStringLiteral("EditorCancel"));
    m_cancel->setProperty("variant", QStringLiteral("text"));
    row->addWidget(m_cancel);
    m_save = new SaveButton(QStringLiteral("Сохранить"), m_actions);
    m_save->setObjectName(m_namePrefix + QStringLiteral("EditorSave"));
    row->addWidget(m_save);
    layout()->addWidget(m_actions);
    connect(m_cancel, &QPushButton::clicked, this, &EditorShell::dismissRequested);
}

// Must come after setHeader() and finishFrame() when the editor measures with chromeHeight(). It
// also calls the virtual arrangeForHost(), which the base constructor could not do, as the derived
// part does not exist yet.
void EditorShell::followHost()
{
    m_sizeAnimation.setDuration(sizeAnimationMs);
    m_sizeAnimation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_sizeAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { showSize(value.toSize()); });
    if (m_host != nullptr) {
        m_host->installEventFilter(this);
    }
    applySize(false);
}

int EditorShell::chromeHeight() const
{
    const QMargins margins = layout()->contentsMargins();
    // Three stacked parts have two gaps: 20 + 16 + 2 * 16 = 68, plus the header and the button
    // row. Both must exist by now.
    return margins.top() + margins.bottom() + 2 * sectionSpacing + m_header->sizeHint().height() +
           m_actions->sizeHint().height();
}

QLabel *EditorShell::fieldCaption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(AppTypography::font(AppTypography::Style::titleSmall));
    label->setMinimumHeight(LabelChipsPanel::captionHeight);
    return label;
}

QSize EditorShell::shownSize() const
{
    return size();
}

void EditorShell::showSize(const QSize &size)
{
    setFixedSize(size);
}

bool EditorShell::eventFilter(QObject *watched, QEvent *event)
{
    // A frame not yet on screen takes its new size at once. The event is only observed here and
    // still reaches the host.
    if (watched == m_host && event->type() == QEvent::Resize) {
        applySize(isVisible());
    }
    return QWidget::eventFilter(watched, event);
}

void EditorShell::applySize(bool animated)
{
    const QSize target = arrangeForHost();
    // Stopped in both cases: a running animation would otherwise overwrite a size set directly.
    m_sizeAnimation.stop();
    if (!animated) {
        showSize(target);
        return;
    }
    // Starting from the size shown now lets a resize that arrives midway carry on without a jump.
    m_sizeAnimation.setStartValue(shownSize());
    m_sizeAnimation.setEndValue(target);
    m_sizeAnimation.start();
}

} // namespace quorvel::ui
