#include "ui/features/phrases/presentation/editor/PhraseEditorContent.h"

#include "core/common/GuardedTask.h"
#include "core/features/phrases/editor/PhraseEditorLayout.h"
#include "core/features/phrases/editor/PhraseEditorState.h"
#include "core/logging/AppLogger.h"
#include "ui/dialogs/BlurDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/features/phrases/presentation/editor/EmojiMenu.h"
#include "ui/features/phrases/presentation/editor/PhraseEditorHeader.h"
#include "ui/features/phrases/presentation/editor/PhraseMetaSection.h"
#include "ui/features/phrases/presentation/editor/PhraseTagsPanel.h"
#include "ui/features/phrases/presentation/editor/PhraseTextBox.h"
#include "ui/features/phrases/presentation/editor/SaveButton.h"
#include "ui/features/phrases/presentation/statistics/PhraseEditorStatsSection.h"
#include "ui/features/phrases/presentation/statistics/UsageHistoryDialog.h"
#include "ui/theme/AppTypography.h"
#include "ui/titlebar/TitleBarIconButton.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>

namespace quorvel::ui {

namespace {

constexpr int horizontalMargin = 24;
constexpr int topMargin = 20;
constexpr int bottomMargin = 16;
constexpr int sectionSpacing = 16;
constexpr int columnSpacing = 20;
// The body never shrinks below this, however small the window.
constexpr int minimumBodyHeight = 160;

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(AppTypography::font(AppTypography::Style::titleSmall));
    // As high as the tags caption with its add button, so that both columns start level.
    label->setMinimumHeight(PhraseTagsPanel::captionHeight);
    return label;
}

} // namespace

PhraseEditorContent::PhraseEditorContent(PhraseEditorRequest request, std::shared_ptr<const Clock> clock,
                                         BlurDialogCloser<PhraseEditorResult> closer, QWidget *host)
    : m_request(std::move(request)), m_closer(std::move(closer)), m_host(host),
      m_state(new PhraseEditorState(m_request.availableTags, m_request.initialTagIds, m_request.meta, std::move(clock),
                                    this))
{
    setObjectName(QStringLiteral("phraseEditor"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(horizontalMargin, topMargin, horizontalMargin - 4, bottomMargin);
    layout->setSpacing(sectionSpacing);
    m_header = new PhraseEditorHeader(m_request.title, m_state->isEditMode(), this);
    layout->addWidget(m_header);
    layout->addWidget(buildBody());
    layout->addWidget(buildActions());
    connectParts();
    onTextChanged();

    m_sizeAnimation.setDuration(PhraseEditorLayout::sizeAnimationMs);
    m_sizeAnimation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_sizeAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const QSize size = value.toSize();
        setFixedWidth(size.width());
        m_body->setFixedHeight(size.height());
    });
    if (m_host != nullptr) {
        m_host->installEventFilter(this);
    }
    applySize(false);
    m_textBox->focusText();
}

PhraseEditorContent::~PhraseEditorContent() = default;

QWidget *PhraseEditorContent::buildBody()
{
    m_body = new QScrollArea(this);
    m_body->setObjectName(QStringLiteral("phraseEditorBody"));
    m_body->setFrameShape(QFrame::NoFrame);
    // The text box, not the scrolling body around it, is the first to take the keyboard.
    m_body->setFocusPolicy(Qt::NoFocus);
    m_body->setWidgetResizable(true);
    m_body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_body->setVerticalScrollBarPolicy(m_state->isEditMode() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    m_body->setStyleSheet(
        QStringLiteral("QScrollArea#phraseEditorBody { background: transparent; }"
                       "QScrollArea#phraseEditorBody > QWidget > QWidget { background: transparent; }"));

    m_bodyContent = new QWidget;
    m_columns = new QBoxLayout(QBoxLayout::LeftToRight, m_bodyContent);
    m_columns->setContentsMargins(0, 0, m_state->isEditMode() ? 12 : 4, 0);
    m_columns->setSpacing(columnSpacing);

    auto *textColumn = new QWidget(m_bodyContent);
    auto *text = new QVBoxLayout(textColumn);
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(8);
    text->addWidget(caption(QStringLiteral("Текст фразы"), textColumn));
    m_textBox = new PhraseTextBox(m_request.initialText,
                                  m_state->isEditMode() ? PhraseEditorLayout::storedPhraseTextHeight
                                                        : PhraseEditorLayout::newPhraseTextHeight,
                                  textColumn);
    text->addWidget(m_textBox);
    if (m_state->isEditMode()) {
        text->addSpacing(8);
        m_stats = new PhraseEditorStatsSection(m_state, textColumn);
        text->addWidget(m_stats);
    }
    text->addStretch();

    m_tagsColumn = new QWidget(m_bodyContent);
    auto *tags = new QVBoxLayout(m_tagsColumn);
    tags->setContentsMargins(0, 0, 0, 0);
    tags->setSpacing(16);
    m_tags = new PhraseTagsPanel(m_state, m_tagsColumn);
    tags->addWidget(m_tags);
    if (m_state->isEditMode()) {
        m_meta = new PhraseMetaSection(m_state, bool(m_request.onResetTotalUsage), m_tagsColumn);
        tags->addWidget(m_meta);
    }
    tags->addStretch();

    m_columns->addWidget(textColumn, 1);
    m_columns->addWidget(m_tagsColumn, 0);
    m_body->setWidget(m_bodyContent);
    return m_body;
}

QWidget *PhraseEditorContent::buildActions()
{
    auto *actions = new QWidget(this);
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 4, 0);
    row->setSpacing(8);
    row->addStretch();
    m_cancel = new QPushButton(QStringLiteral("Отмена"), actions);
    m_cancel->setObjectName(QStringLiteral("phraseEditorCancel"));
    m_cancel->setProperty("variant", QStringLiteral("text"));
    row->addWidget(m_cancel);
    m_save = new SaveButton(QStringLiteral("Сохранить"), actions);
    m_save->setObjectName(QStringLiteral("phraseEditorSave"));
    row->addWidget(m_save);
    return actions;
}

QPushButton *PhraseEditorContent::cancelButton() const
{
    return m_cancel;
}

EmojiMenu *PhraseEditorContent::emojiMenu() const
{
    return m_emojiMenu;
}

void PhraseEditorContent::connectParts()
{
    connect(m_header, &PhraseEditorHeader::closeRequested, this, [this] { m_closer.dismiss(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_closer.dismiss(); });
    connect(m_save, &QPushButton::clicked, this, &PhraseEditorContent::save);
    connect(m_textBox, &PhraseTextBox::textChanged, this, &PhraseEditorContent::onTextChanged);
    connect(m_textBox, &PhraseTextBox::emojiRequested, this, &PhraseEditorContent::showEmojiMenu);
    connect(m_tags, &PhraseTagsPanel::addTagRequested, this,
            [this] { runGuarded(handleAddTag(), QStringLiteral("phrase editor add tag")); });
    if (m_meta != nullptr) {
        connect(m_meta, &PhraseMetaSection::historyRequested, this,
                [this] { runGuarded(showHistoryDialog(), QStringLiteral("phrase editor history")); });
        connect(m_meta, &PhraseMetaSection::resetRequested, this,
                [this] { runGuarded(handleReset(), QStringLiteral("phrase editor reset usage")); });
    }
}

void PhraseEditorContent::onTextChanged()
{
    const QString text = m_textBox->text();
    m_save->setEnabled(m_state->result(text).has_value());
    if (m_meta != nullptr) {
        m_meta->setText(text);
    }
}

void PhraseEditorContent::save()
{
    const std::optional<PhraseEditorResult> result = m_state->result(m_textBox->text());
    if (!result) {
        return;
    }
    AppLogger::info(LogChannel::ui, QStringLiteral("phrase editor saved length=") +
                                        QString::number(result->text.size()) + QStringLiteral(" tags=") +
                                        QString::number(result->tagIds.size()));
    m_closer.close(*result);
}

void PhraseEditorContent::showEmojiMenu()
{
    AppLogger::debug(LogChannel::ui, QStringLiteral("phrase editor emoji menu opened"));
    QWidget *button = m_textBox->emojiButton();
    if (button == nullptr || !button->isVisible() || button->window() == nullptr) {
        return;
    }
    if (m_emojiMenu != nullptr) {
        m_emojiMenu->close();
    }
    m_emojiMenu = new EmojiMenu(this);
    m_emojiMenu->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_emojiMenu, &EmojiMenu::emojiChosen, this, &PhraseEditorContent::insertEmoji);
    m_emojiMenu->popupAt(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
}

void PhraseEditorContent::insertEmoji(const QString &emoji)
{
    m_textBox->setEditedText(quorvel::insertEmoji(m_textBox->editedText(), emoji));
    AppLogger::debug(LogChannel::ui, QStringLiteral("phrase editor emoji inserted: ") + emoji);
    m_textBox->focusText();
}

QCoro::Task<void> PhraseEditorContent::handleAddTag()
{
    if (!m_request.onCreateTag) {
        co_return;
    }
    const QPointer<PhraseEditorContent> self(this);
    const CreateTagAction createTag = m_request.onCreateTag;
    QCoro::Task<std::optional<Tag>> creating = createTag();
    const std::optional<Tag> tag = co_await std::move(creating);
    if (self == nullptr || !tag) {
        co_return;
    }
    m_state->addCreatedTag(*tag);
}

QCoro::Task<void> PhraseEditorContent::handleReset()
{
    if (!m_request.onResetTotalUsage || m_host == nullptr) {
        co_return;
    }
    const QPointer<PhraseEditorContent> self(this);
    const std::function<QCoro::Task<void>()> reset = m_request.onResetTotalUsage;
    ConfirmRequest question;
    question.name = QStringLiteral("resetStatistics");
    question.title = QStringLiteral("Сбросить статистику?");
    question.text = QStringLiteral("Будет обнулён счётчик использования за всё время.");
    question.confirmText = QStringLiteral("Сбросить");
    QCoro::Task<bool> asking = ConfirmDialog::ask(m_host, std::move(question));
    const bool confirmed = co_await std::move(asking);
    if (!confirmed) {
        co_return;
    }
    QCoro::Task<void> resetting = reset();
    co_await std::move(resetting);
    if (self != nullptr) {
        m_state->applyReset();
    }
}

QCoro::Task<void> PhraseEditorContent::showHistoryDialog()
{
    if (m_host == nullptr) {
        co_return;
    }
    QCoro::Task<void> dialog = UsageHistoryDialog::open(m_host, m_state->history());
    co_await std::move(dialog);
}

bool PhraseEditorContent::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize) {
        applySize(isVisible());
    }
    return QWidget::eventFilter(watched, event);
}

void PhraseEditorContent::setColumnsStacked(bool stacked)
{
    m_stacked = stacked;
    m_columns->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (stacked) {
        m_tagsColumn->setMinimumWidth(0);
        m_tagsColumn->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        m_tagsColumn->setFixedWidth(PhraseEditorLayout::tagsColumnWidth);
    }
}

int PhraseEditorContent::chromeHeight() const
{
    const QMargins margins = layout()->contentsMargins();
    return margins.top() + margins.bottom() + 2 * sectionSpacing + m_header->sizeHint().height() +
           m_save->parentWidget()->sizeHint().height();
}

int PhraseEditorContent::targetBodyHeight(int width) const
{
    // What the host can give the body, the dialog's own margins and chrome taken off.
    const int room =
        m_host != nullptr ? m_host->height() - 2 * BlurDialog::verticalInset - chromeHeight() : QWIDGETSIZE_MAX;
    int wanted = 0;
    if (m_state->isEditMode()) {
        wanted = PhraseEditorLayout::editBodyHeight(m_host != nullptr ? m_host->window()->height() : 0);
    } else {
        const QMargins margins = layout()->contentsMargins();
        const int innerWidth = width - margins.left() - margins.right();
        m_bodyContent->layout()->activate();
        wanted = m_bodyContent->hasHeightForWidth() ? m_bodyContent->heightForWidth(innerWidth)
                                                    : m_bodyContent->sizeHint().height();
    }
    return std::max(minimumBodyHeight, std::min(wanted, room));
}

void PhraseEditorContent::applySize(bool animated)
{
    const int windowWidth = m_host != nullptr ? m_host->window()->width() : 0;
    const int width = PhraseEditorLayout::dialogWidth(windowWidth);
    setColumnsStacked(PhraseEditorLayout::isStacked(width));
    const QSize target(width, targetBodyHeight(width));
    m_sizeAnimation.stop();
    if (!animated) {
        setFixedWidth(target.width());
        m_body->setFixedHeight(target.height());
        return;
    }
    m_sizeAnimation.setStartValue(QSize(this->width(), m_body->height()));
    m_sizeAnimation.setEndValue(target);
    m_sizeAnimation.start();
}

} // namespace quorvel::ui
