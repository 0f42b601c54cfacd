#pragma once

#include "core/common/Clock.h"
#include "core/features/phrases/domain/PhraseEditorResult.h"
#include "ui/dialogs/BlurDialogCloser.h"
#include "ui/dialogs/EditorShell.h"
#include "ui/features/phrases/presentation/editor/PhraseEditorRequest.h"

#include <QPointer>
#include <memory>

namespace quorvel {
class PhraseEditorState;
}

namespace quorvel::ui {

class EmojiMenu;
class PhraseEditorStatsSection;
class PhraseMetaSection;
class PhraseTagsPanel;
class PhraseTextBox;

// The phrase editor's content inside its dialog: the text with its emoji menu, the tags and, for
// a stored phrase, the statistics and dates. It keeps its own copies and hands back a result on
// save; the only store work it starts is the caller's tag creation and counter reset.
class PhraseEditorContent final : public EditorShell
{
    Q_OBJECT

public:
    // `host` is where the dialog and its sub-dialogs open; the size follows the host's window.
    PhraseEditorContent(PhraseEditorRequest request, std::shared_ptr<const Clock> clock,
                        BlurDialogCloser<PhraseEditorResult> closer, QWidget *host);
    ~PhraseEditorContent() override;

    [[nodiscard]] PhraseEditorState &state() const { return *m_state; }
    [[nodiscard]] PhraseTextBox *textBox() const { return m_textBox; }
    [[nodiscard]] PhraseTagsPanel *tagsPanel() const { return m_tags; }
    // Only for a stored phrase; null otherwise.
    [[nodiscard]] PhraseMetaSection *metaSection() const { return m_meta; }
    [[nodiscard]] PhraseEditorStatsSection *statsSection() const { return m_stats; }
    [[nodiscard]] bool isStacked() const { return m_stacked; }
    // The open emoji menu, if any.
    [[nodiscard]] EmojiMenu *emojiMenu() const;

    // The text or the tag selection differs from what the editor opened on.
    [[nodiscard]] bool hasUnsavedChanges() const;

    // The steps behind the buttons, callable on their own.
    void save();
    void showEmojiMenu();
    void insertEmoji(const QString &emoji);
    QCoro::Task<void> handleAddTag();
    QCoro::Task<void> handleReset();
    QCoro::Task<void> showHistoryDialog();

protected:
    [[nodiscard]] QSize arrangeForHost() override;
    // The width of the whole dialog and the height of its body: the chrome keeps its own height.
    [[nodiscard]] QSize shownSize() const override;
    void showSize(const QSize &size) override;

private:
    void buildColumns();
    void connectParts();
    void onTextChanged();
    void setColumnsStacked(bool stacked);
    [[nodiscard]] int targetBodyHeight(int width) const;

    PhraseEditorRequest m_request;
    BlurDialogCloser<PhraseEditorResult> m_closer;
    PhraseEditorState *m_state;
    PhraseTextBox *m_textBox = nullptr;
    PhraseTagsPanel *m_tags = nullptr;
    PhraseMetaSection *m_meta = nullptr;
    PhraseEditorStatsSection *m_stats = nullptr;
    QWidget *m_tagsColumn = nullptr;
    QPointer<EmojiMenu> m_emojiMenu;
    bool m_stacked = false;
};

} // namespace quorvel::ui
