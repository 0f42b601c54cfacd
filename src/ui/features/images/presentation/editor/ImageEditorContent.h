#pragma once

#include "core/features/images/domain/ImageEditorResult.h"
#include "ui/dialogs/BlurDialogCloser.h"
#include "ui/dialogs/EditorShell.h"
#include "ui/features/images/presentation/editor/ImageEditorRequest.h"

#include <functional>

class QLineEdit;
class QMimeData;
class QPushButton;

namespace quorvel {
class ImageEditorState;
class SnackBarCenter;
}

namespace quorvel::ui {

class ImageDropArea;
class LabelChipsPanel;

// The image editor inside its dialog: the picture (dropped, pasted or picked from a file) on the
// left, the title and the image tags on the right. It keeps its own copies and hands back an
// `ImageEditorResult` on save; the only store work it starts is the caller's tag creation.
class ImageEditorContent final : public EditorShell
{
    Q_OBJECT

public:
    // Where pasted pictures come from; null when the clipboard cannot be read. A seam for tests.
    using ClipboardSource = std::function<const QMimeData *()>;

    // Problems with a picture or the clipboard are said through `notices`, which outlives the editor.
    ImageEditorContent(ImageEditorRequest request, BlurDialogCloser<ImageEditorResult> closer, SnackBarCenter &notices,
                       QWidget *host);
    ~ImageEditorContent() override;

    [[nodiscard]] ImageEditorState &state() const { return *m_state; }
    [[nodiscard]] ImageDropArea *dropArea() const { return m_dropArea; }
    [[nodiscard]] QLineEdit *titleField() const { return m_title; }
    [[nodiscard]] LabelChipsPanel *tagsPanel() const { return m_tags; }
    [[nodiscard]] QPushButton *pickButton() const { return m_pick; }
    [[nodiscard]] QPushButton *pasteButton() const { return m_paste; }
    [[nodiscard]] bool isStacked() const { return m_stacked; }
    [[nodiscard]] bool isShort() const { return m_short; }
    // A preview decode is under way.
    [[nodiscard]] bool isLoadingPreview() const { return m_previewLoads > 0; }
    // Not yet closing: pictures and tags that arrive later are taken only while open.
    [[nodiscard]] bool isOpen() const;

    void setClipboardSource(ClipboardSource source) { m_clipboard = std::move(source); }

    // A new picture, another title or another tag selection than the card (or an empty new image) has.
    [[nodiscard]] bool hasUnsavedChanges() const;

    // The steps behind the buttons and keys, callable on their own.
    void save();
    // Takes a picture from the clipboard; false when there is none or the clipboard fails.
    // Unless silent, the user is told why nothing was taken.
    bool handlePaste(bool silent = false);
    void handlePasteShortcut();
    void handleDrop(const QMimeData &data);
    void pickFile();
    void handlePickedFile(const QString &path);
    QCoro::Task<void> handleAddFilter();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    [[nodiscard]] QSize arrangeForHost() override;

private:
    void buildColumns();
    void restoreDraft();
    void connectParts();
    void showFilters();
    void refreshPreview();
    QCoro::Task<void> loadPreview();
    void applyColumns();
    void focusNextAfterTitle();

    ImageEditorRequest m_request;
    BlurDialogCloser<ImageEditorResult> m_closer;
    SnackBarCenter &m_notices;
    ImageEditorState *m_state;
    // No field shows it; a stored description passes through, trimmed.
    QString m_description;
    ClipboardSource m_clipboard;
    QWidget *m_pictureColumn = nullptr;
    QWidget *m_fieldsColumn = nullptr;
    ImageDropArea *m_dropArea = nullptr;
    QPushButton *m_pick = nullptr;
    QPushButton *m_paste = nullptr;
    QLineEdit *m_title = nullptr;
    LabelChipsPanel *m_tags = nullptr;
    bool m_stacked = false;
    bool m_short = false;
    int m_previewGeneration = 0;
    int m_previewLoads = 0;
};

} // namespace quorvel::ui
