#pragma once

#include "core/common/Clock.h"
#include "core/features/phrases/domain/PhraseEditorResult.h"
#include "ui/dialogs/BlurDialogCloser.h"
#include "ui/features/phrases/presentation/editor/PhraseEditorRequest.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <memory>

class QBoxLayout;
class QPushButton;
class QScrollArea;

namespace quorvel {
class PhraseEditorState;
}

namespace quorvel::ui {

class EmojiMenu;
class PhraseEditorHeader;
class PhraseEditorStatsSection;
class PhraseMetaSection;
class PhraseTagsPanel;
class PhraseTextBox;
class SaveButton;

// The phrase editor's content inside its dialog: the text with its emoji menu, the tags and, for
// a stored phrase, the statistics and dates. It keeps its own copies and hands back a result on
// save; the only store work it starts is the caller's tag creation and counter reset.
class PhraseEditorContent final : public QWidget
{
    Q_OBJECT

public:
    // `host` is where the dialog and its sub-dialogs open; the size follows the host's window.
    PhraseEditorContent(PhraseEditorRequest request, std::shared_ptr<const Clock> clock,
                        BlurDialogCloser<PhraseEditorResult> closer, QWidget *host);
    ~PhraseEditorContent() override;

    [[nodiscard]] PhraseEditorState &state() const { return *m_state; }
    [[nodiscard]] PhraseEditorHeader *header() const { return m_header; }
    [[nodiscard]] PhraseTextBox *textBox() const { return m_textBox; }
    [[nodiscard]] PhraseTagsPanel *tagsPanel() const { return m_tags; }
    // Only for a stored phrase; null otherwise.
    [[nodiscard]] PhraseMetaSection *metaSection() const { return m_meta; }
    [[nodiscard]] PhraseEditorStatsSection *statsSection() const { return m_stats; }
    [[nodiscard]] QScrollArea *body() const { return m_body; }
    [[nodiscard]] QPushButton *cancelButton() const;
    [[nodiscard]] SaveButton *saveButton() const { return m_save; }
    [[nodiscard]] bool isStacked() const { return m_stacked; }
    // The size is easing towards the one the window asks for.
    [[nodiscard]] bool isResizing() const { return m_sizeAnimation.state() == QAbstractAnimation::Running; }
    // The open emoji menu, if any.
    [[nodiscard]] EmojiMenu *emojiMenu() const;

    // The steps behind the buttons, callable on their own.
    void save();
    void showEmojiMenu();
    void insertEmoji(const QString &emoji);
    QCoro::Task<void> handleAddTag();
    QCoro::Task<void> handleReset();
    QCoro::Task<void> showHistoryDialog();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildBody();
    QWidget *buildActions();
    void connectParts();
    void onTextChanged();
    void applySize(bool animated);
    void setColumnsStacked(bool stacked);
    [[nodiscard]] int chromeHeight() const;
    [[nodiscard]] int targetBodyHeight(int width) const;

    PhraseEditorRequest m_request;
    BlurDialogCloser<PhraseEditorResult> m_closer;
    QPointer<QWidget> m_host;
    PhraseEditorState *m_state;
    PhraseEditorHeader *m_header = nullptr;
    PhraseTextBox *m_textBox = nullptr;
    PhraseTagsPanel *m_tags = nullptr;
    PhraseMetaSection *m_meta = nullptr;
    PhraseEditorStatsSection *m_stats = nullptr;
    QScrollArea *m_body = nullptr;
    QWidget *m_bodyContent = nullptr;
    QBoxLayout *m_columns = nullptr;
    QWidget *m_tagsColumn = nullptr;
    QPushButton *m_cancel = nullptr;
    SaveButton *m_save = nullptr;
    QPointer<EmojiMenu> m_emojiMenu;
    QVariantAnimation m_sizeAnimation;
    bool m_stacked = false;
};

} // namespace quorvel::ui
