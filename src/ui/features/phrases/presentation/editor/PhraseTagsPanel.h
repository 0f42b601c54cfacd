#pragma once

#include <QWidget>

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace quorvel {
class PhraseEditorState;
class Tag;
} // namespace quorvel

namespace quorvel::ui {

class FlowLayout;
class LabelChip;
class TitleBarIconButton;

// The editor's tags: a caption with an add button over a fixed-height area of selectable chips in
// the tags' own colours (or "Тегов пока нет."). It follows the editor state's tags and selection.
class PhraseTagsPanel final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int areaHeight = 120;
    static constexpr int chipTextPixelSize = 12;
    static constexpr int captionHeight = 28;

    explicit PhraseTagsPanel(PhraseEditorState *state, QWidget *parent = nullptr);

    [[nodiscard]] TitleBarIconButton *addButton() const { return m_add; }
    // The chips in the order shown.
    [[nodiscard]] QList<LabelChip *> chips() const;
    [[nodiscard]] LabelChip *chip(const QString &tagId) const;
    [[nodiscard]] bool showsEmptyHint() const;

Q_SIGNALS:
    void addTagRequested();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuildChips();
    void recolorChips();
    void recolor(LabelChip *chip, const Tag &tag) const;

    PhraseEditorState *m_state;
    TitleBarIconButton *m_add;
    QStackedWidget *m_stack;
    QLabel *m_emptyHint;
    QScrollArea *m_scroll;
    QWidget *m_chipHost;
    FlowLayout *m_flow;
};

} // namespace quorvel::ui
