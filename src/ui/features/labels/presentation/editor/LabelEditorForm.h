#pragma once

#include "core/theme/ColorMath.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace quorvel {
class RecordStore;
class SnackBarCenter;
} // namespace quorvel

namespace quorvel::ui {

class ColorPickerSection;
class DialogTitleRow;
class ScrollEdgeHints;

// What one tag editor starts from.
struct LabelEditorSetup
{
    // An existing tag is edited; otherwise a new one is made.
    bool editing = false;
    QString name;
    Argb colorValue = 0;
    // Read once when the editor opens.
    QList<Argb> recentColors;
    // True for a name another tag already carries; unset where names may repeat.
    std::function<bool(const QString &name)> isDuplicate;
};

// The content of the tag editor and the image-tag editor: the name, the colour section and the
// two actions. It stores nothing but the recently used colours; on "Сохранить" it records the
// colour there first and then hands the trimmed name and the current colour on. The current
// colour is the tag's own until the user chooses one, then the chosen (opaque) one.
class LabelEditorForm final : public QWidget
{
    Q_OBJECT

public:
    using SaveHandler = std::function<void(const QString &name, Argb colorValue)>;

    static constexpr int maximumWidth = 760;
    static constexpr int margin = 24;

    // A failed write of the recent colours is said through `notices`, which outlives the form.
    LabelEditorForm(LabelEditorSetup setup, std::shared_ptr<RecordStore> settings, SnackBarCenter &notices,
                    SaveHandler onSave, std::function<void()> onCancel, QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *nameField() const { return m_name; }
    [[nodiscard]] QLabel *errorLabel() const { return m_error; }
    [[nodiscard]] QPushButton *saveButton() const { return m_save; }
    [[nodiscard]] ColorPickerSection *colorSection() const { return m_colors; }
    [[nodiscard]] Argb colorValue() const { return m_colorValue; }
    // The name or the colour differs from what the editor opened with.
    [[nodiscard]] bool hasUnsavedChanges() const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QWidget *buildBody();
    [[nodiscard]] QWidget *buildActions();
    void applyThemeColors();
    void nameChanged();
    void requestSave();
    void save(const QString &name, Argb colorValue);

    LabelEditorSetup m_setup;
    std::shared_ptr<RecordStore> m_settings;
    SnackBarCenter &m_notices;
    SaveHandler m_onSave;
    std::function<void()> m_onCancel;
    Argb m_colorValue;
    QWidget *m_frame;
    DialogTitleRow *m_title;
    QScrollArea *m_scroll;
    ScrollEdgeHints *m_edgeHints;
    QWidget *m_body = nullptr;
    QLineEdit *m_name = nullptr;
    QLabel *m_error = nullptr;
    ColorPickerSection *m_colors = nullptr;
    QWidget *m_actions = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace quorvel::ui
