#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace quorvel::ui {

class FlowLayout;
class LabelChip;
class TitleBarIconButton;

// The tags of an editor: a caption "Теги" with an add button over a fixed-height area of
// selectable chips in the tags' own colours (or "Тегов пока нет."). Its owner hands it the tags
// and the selection and follows its toggles; the panel keeps no selection of its own.
class LabelChipsPanel : public QWidget
{
    Q_OBJECT

public:
    struct Choice
    {
        QString id;
        QString name;
        quint32 colorValue = 0;
    };

    static constexpr int areaHeight = 120;
    static constexpr int chipTextPixelSize = 12;
    static constexpr int captionHeight = 28;

    // Object names start with `namePrefix` ("phrase" gives "phraseAddTag", "phraseTagsEmpty").
    explicit LabelChipsPanel(const QString &namePrefix, QWidget *parent = nullptr);

    void setChoices(const QList<Choice> &choices);
    void setSelectedIds(const QStringList &ids);
    // The chips' area; the caption stays above it.
    void setAreaHeight(int height);

    [[nodiscard]] TitleBarIconButton *addButton() const { return m_add; }
    // The chips in the order shown.
    [[nodiscard]] QList<LabelChip *> chips() const;
    [[nodiscard]] LabelChip *chip(const QString &id) const;
    [[nodiscard]] bool showsEmptyHint() const;

Q_SIGNALS:
    void addTagRequested();
    // A click on a chip; the owner decides and hands back the new selection.
    void selectionToggled(const QString &id, bool selected);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void recolorChips();
    void recolor(LabelChip *chip, const Choice &choice) const;

    QList<Choice> m_choices;
    QStringList m_selected;
    TitleBarIconButton *m_add;
    QStackedWidget *m_stack;
    QLabel *m_emptyHint;
    QScrollArea *m_scroll;
    QWidget *m_chipHost;
    FlowLayout *m_flow;
};

} // namespace quorvel::ui
