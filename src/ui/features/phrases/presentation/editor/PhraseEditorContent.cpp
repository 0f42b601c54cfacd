/*
 * Assembles the phrase editor's form and links its parts to a shared PhraseEditorState, which
 * holds the tag selection and decides whether a text can be saved. The text itself lives in the
 * text box and is passed to the state when a result is needed. Edit mode adds statistics and a
 * meta section; otherwise those parts are not built. Adding a tag, resetting and showing history
 * run as coroutines that can outlive the editor. The last methods work out and apply the size for
 * the host window.
 */
#include "ui/features/phrases/presentation/editor/PhraseEditorContent.h"

#include "core/common/GuardedTask.h"
#include "core/features/phrases/editor/PhraseEditorLayout.h"
#include "core/features/phrases/editor/PhraseEditorState.h"
#include "core/logging/AppLogger.h"
#include "ui/dialogs/BlurDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/dialogs/DiscardChangesGuard.h"
#include "ui/features/phrases/presentation/editor/EmojiMenu.h"
#include "ui/features/phrases/presentation/editor/PhraseEditorHeader.h"
#include "ui/features/phrases/presentation/editor/PhraseMetaSection.h"
#include "ui/features/phrases/presentation/editor/PhraseTagsPanel.h"
#include "ui/features/phrases/presentation/editor/PhraseTextBox.h"
#include "ui/features/phrases/presentation/statistics/PhraseEditorStatsSection.h"
#include "ui/features/phrases/presentation/statistics/UsageHistoryDialog.h"
#include "ui/widgets/SaveButton.h"
#include "ui/widgets/TitleBarIconButton.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <algorithm>

namespace quorvel::ui {

namespace {

// The body never shrinks below this, however small the window.
constexpr int minimumBodyHeight = 160;
// A stored phrase's body always shows its scroll bar; the columns keep clear of it.
constexpr int scrollBarMargin = 12;

} // namespace

// A draft, if given, takes the place of the initial text and tags on screen, but the initial
// values remain the baseline for unsaved changes. The columns have to exist before connectParts(),
// which connects to the widgets made there.
PhraseEditorContent::PhraseEditorContent(PhraseEditorRequest request, std::shared_ptr<const Clock> clock,
                                         BlurDialogCloser<PhraseEditorResult> closer, QWidget *host)
    : EditorShell(QStringLiteral("phrase"), host), m_request(std::move(request)), m_closer(std::move(closer)),
      m_state(new PhraseEditorState(m_request.availableTags,
                                    m_request.draft ? m_request.draft->tagIds : m_request.initialTagIds, m_request.meta,
                                    std::move(clock), this))
{
    setHeader(new PhraseEditorHeader(m_request.title, m_state->isEditMode(), this));
    if (m_state->isEditMode()) {
        body()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        columns()->setContentsMargins(0, 0, scrollBarMargin, 0);
    }
    buildColumns();
    finishFrame();
    connectParts();
    // The text box got its text before the signal was connected, so the save button and the meta
    // section are brought up to date by hand once.
    onTextChanged();
    followHost();
    m_textBox->focusText();
    DiscardChangesGuard::install(m_closer.dialog(), host, [this] { return hasUnsavedChanges(); });
}

PhraseEditorContent::~PhraseEditorContent() = default;

void PhraseEditorContent::buildColumns()
{
    QWidget *content = bodyContent();
    auto *textColumn = new QWidget(content);
    auto *text = new QVBoxLayout(textColumn);
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(8);
    text->addWidget(fieldCaption(QStringLiteral("Текст фразы"), textColumn));
    m_textBox = new PhraseTextBox(m_request.draft ? m_request.draft->text : m_request.initialText,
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

    m_tagsColumn = new QWidget(content);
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

    // The text column takes the spare width, while the tags column keeps the width set in
    // setColumnsStacked().
    columns()->addWidget(textColumn, 1);
    columns()->addWidget(m_tagsColumn, 0);
}

EmojiMenu *PhraseEditorContent::emojiMenu() const
{
    return m_emojiMenu;
}

void PhraseEditorContent::connectParts()
{
    connect(this, &EditorShell::dismissRequested, this, [this] { m_closer.dismiss(); });
    connect(saveButton(), &QPushButton::clicked, this, &PhraseEditorContent::save);
    connect(m_textBox, &PhraseTextBox::textChanged, this, &PhraseEditorContent::onTextChanged);
    connect(m_textBox, &PhraseTextBox::emojiRequested, this, &PhraseEditorContent::showEmojiMenu);
    connect(m_tags, &PhraseTagsPanel::addTagRequested, this,
            [this] { runGuarded(handleAddTag(), QStringLiteral("phrase editor add tag")); });
    // The meta section exists in edit mode only, so its users test the pointer first.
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
    // An empty result means the current text can't be saved. save() asks the state again and
    // returns on the same condition, so it doesn't depend on the button having been disabled.
    saveButton()->setEnabled(m_state->result(text).has_value());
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
    // The log entry holds the text's length and the number of tags, not the phrase itself.
    AppLogger::info(LogChannel::ui, QStringLiteral("phrase editor saved length=") +
                                        QString::number(result->text.size()) + QStringLiteral(" tags=") +
                                        QString::number(result->tagIds.size()));
    m_closer.close(*result);
}

// Tags are compared as sets, so choosing a, b instead of b, a is no change. A restored draft that
// differs from the initial values counts as unsaved from the start.
bool PhraseEditorContent::hasUnsavedChanges() const
{
    const QStringList &selected = m_state->selectedTagIds();
    const QSet<QString> chosen(selected.cbegin(), selected.cend());
    const QSet<QString> initial(m_request.initialTagIds.cbegin(), m_request.initialTagIds.cend());
    return m_textBox->text() != m_request.initialText || chosen != initial;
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
    // The menu deletes itself on closing, so each request builds a new one. popupAt() expects
    // global coordinates, hence the mapping of the button's corner below.
    m_emojiMenu = new EmojiMenu(this);
    m_emojiMenu->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_emojiMenu, &EmojiMenu::emojiChosen, this, &PhraseEditorContent::insertEmoji);
    m_emojiMenu->popupAt(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
}

void PhraseEditorContent::insertEmoji(const QString &emoji)
{
    // The namespace is spelled out because the plain name would find this method instead of the
    // free function that places the emoji in the text.
    m_textBox->setEditedText(quorvel::insertEmoji(m_textBox->editedText(), emoji));
    AppLogger::debug(LogChannel::ui, QStringLiteral("phrase editor emoji inserted: ") + emoji);
    m_textBox->focusText();
}

QCoro::Task<void> PhraseEditorContent::handleAddTag()
{
    if (!m_request.onCreateTag) {
        co_return;
    }
    // The editor may be destroyed while the tag is being created. The guarded pointer reveals that
    // after the wait, and the action is copied into the coroutine because m_request would be gone
    // with the editor.
    const QPointer<PhraseEditorContent> self(this);
    const CreateTagAction createTag = m_request.onCreateTag;
    QCoro::Task<std::optional<Tag>> creating = createTag();
    const std::optional<Tag> tag = co_await std::move(creating);
    // The pointer is tested before m_state is touched. An empty tag means none was created, and
    // the selection stays as it was.
    if (self == nullptr || !tag) {
        co_return;
    }
    m_state->addCreatedTag(*tag);
}

QCoro::Task<void> PhraseEditorContent::handleReset()
{
    if (!m_request.onResetTotalUsage || host() == nullptr) {
        co_return;
    }
    const QPointer<PhraseEditorContent> self(this);
    // Copied so that a confirmed reset can still run if the editor closes while the question is
    // open. Until the last check the code after the first wait uses local values only.
    const std::function<QCoro::Task<bool>()> resetCounters = m_request.onResetTotalUsage;
    ConfirmRequest question;
    question.name = QStringLiteral("resetStatistics");
    question.title = QStringLiteral("Сбросить статистику?");
    question.text = QStringLiteral("Будет обнулён счётчик использования за всё время.");
    question.confirmText = QStringLiteral("Сбросить");
    QCoro::Task<bool> asking = ConfirmDialog::ask(host(), std::move(question));
    const bool confirmed = co_await std::move(asking);
    if (!confirmed) {
        co_return;
    }
    QCoro::Task<bool> resetting = resetCounters();
    const bool reset = co_await std::move(resetting);
    // The shown counters change only after the action reports success, and only if there is still
    // an editor to show them.
    if (reset && self != nullptr) {
        m_state->applyReset();
    }
}

QCoro::Task<void> PhraseEditorContent::showHistoryDialog()
{
    if (host() == nullptr) {
        co_return;
    }
    // Nothing of the editor is used after the wait, so no guarded pointer is needed here.
    QCoro::Task<void> dialog = UsageHistoryDialog::open(host(), m_state->history());
    co_await std::move(dialog);
}

void PhraseEditorContent::setColumnsStacked(bool stacked)
{
    m_stacked = stacked;
    columns()->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (stacked) {
        // setFixedWidth() sets both the minimum and the maximum, so both have to be released when
        // the columns stack; otherwise the tags would stay narrow under a full-width text.
        m_tagsColumn->setMinimumWidth(0);
        m_tagsColumn->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        m_tagsColumn->setFixedWidth(PhraseEditorLayout::tagsColumnWidth);
    }
}

// The wanted height is limited by the room in the host, but the minimum is applied last and wins:
// wanting 500 with room for 400 gives 400, with room for 100 it gives 160.
int PhraseEditorContent::targetBodyHeight(int width) const
{
    // What the host can give the body, the dialog's own margins and chrome taken off.
    const int room =
        host() != nullptr ? host()->height() - 2 * BlurDialog::verticalInset - chromeHeight() : QWIDGETSIZE_MAX;
    int wanted = 0;
    if (m_state->isEditMode()) {
        wanted = PhraseEditorLayout::editBodyHeight(host() != nullptr ? host()->window()->height() : 0);
    } else {
        const QMargins margins = layout()->contentsMargins();
        const int innerWidth = width - margins.left() - margins.right();
        QWidget *content = bodyContent();
        // Pending layout changes, such as a new column direction, are applied first so that the
        // measurement doesn't use old geometry.
        content->layout()->activate();
        wanted = content->hasHeightForWidth() ? content->heightForWidth(innerWidth) : content->sizeHint().height();
    }
    return std::max(minimumBodyHeight, std::min(wanted, room));
}

QSize PhraseEditorContent::arrangeForHost()
{
    const int windowWidth = host() != nullptr ? host()->window()->width() : 0;
    const int width = PhraseEditorLayout::dialogWidth(windowWidth);
    // The direction is set before the height is measured, because stacked columns need a different
    // height from columns side by side.
    setColumnsStacked(PhraseEditorLayout::isStacked(width));
    return {width, targetBodyHeight(width)};
}

// The pair mixes two measures, the width of the whole editor and the height of the body alone.
// showSize() and arrangeForHost() use the same meaning, so the three must change together.
QSize PhraseEditorContent::shownSize() const
{
    return {width(), body()->height()};
}

void PhraseEditorContent::showSize(const QSize &size)
{
    setFixedWidth(size.width());
    body()->setFixedHeight(size.height());
}

} // namespace quorvel::ui
