/*
 * Builds a tag editor with a title row, a scrolling body for name and colour, and a cancel/save
 * row kept outside the scroll area. An edit of the name runs nameChanged(), which sets the error
 * text and enables or disables the save button; requestSave() then takes that button state as its
 * verdict, for a click and for Return alike. save() writes the recent colour and, if that works,
 * calls the save handler. The children sit in an inner frame without an outer layout, so this
 * widget answers size queries and resizes the frame itself.
 */
#include "ui/features/labels/presentation/editor/LabelEditorForm.h"

#include "core/settings/SettingsWriter.h"
#include "core/storage/RecordStore.h"
#include "core/theme/TagColors.h"
#include "core/ui_state/ReportedWrite.h"
#include "ui/effects/ScrollEdgeHints.h"
#include "ui/features/labels/presentation/color/ColorPickerSection.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/ThemeScope.h"
#include "ui/widgets/DialogTitleRow.h"
#include "ui/widgets/OverlayScrollBar.h"
#include "ui/widgets/ThemeColorsFollower.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace quorvel::ui {

namespace {

constexpr int sectionSpacing = 16;
constexpr int titleGap = 12;
constexpr int captionGap = 6;

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(AppTypography::font(AppTypography::Style::titleSmall));
    return label;
}

} // namespace

// m_colorValue is initialised from m_setup, which is declared before it and therefore already
// filled. The parts are built first, because applyThemeColors() and nameChanged() dereference
// pointers that buildBody() and buildActions() set.
LabelEditorForm::LabelEditorForm(LabelEditorSetup setup, std::shared_ptr<RecordStore> settings,
                                 SnackBarCenter &notices, SaveHandler onSave, std::function<void()> onCancel,
                                 QWidget *parent)
    : QWidget(parent), m_setup(std::move(setup)), m_settings(std::move(settings)), m_notices(notices),
      m_onSave(std::move(onSave)),
      m_onCancel(std::move(onCancel)), m_colorValue(m_setup.colorValue)
{
    setObjectName(QStringLiteral("labelEditor"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    // The dialog frame asks a content with a layout of its own for that layout's height; the
    // layout lives on an inner frame, so the frame asks this form, which knows how tall the
    // scrolling body wants to be.
    m_frame = new QWidget(this);
    auto *layout = new QVBoxLayout(m_frame);
    layout->setContentsMargins(margin, 20, margin, 16);
    layout->setSpacing(titleGap);
    m_title = new DialogTitleRow(m_setup.editing ? QStringLiteral("Редактировать тег") : QStringLiteral("Новый тег"),
                                 QStringLiteral("labelEditorClose"), m_frame);
    connect(m_title, &DialogTitleRow::closeRequested, this, [this] { m_onCancel(); });
    layout->addWidget(m_title);

    m_scroll = new QScrollArea(m_frame);
    m_scroll->setObjectName(QStringLiteral("labelEditorScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    // The body has no parent until here; the scroll area takes ownership of it. setWidget() also
    // turns the widget's background filling on, so the reset below has to come after this call.
    m_scroll->setWidget(buildBody());
    new OverlayScrollBar(m_scroll);
    // The scroll area paints its content by default; here the dialog's surface shows through.
    m_body->setAutoFillBackground(false);
    layout->addWidget(m_scroll, 1);
    m_edgeHints = new ScrollEdgeHints(m_scroll, {}, this);

    layout->addWidget(buildActions());
    new ThemeColorsFollower(this, [this] { applyThemeColors(); });
    // The initial text was set before textChanged was connected, so the first check is run by
    // hand. Without it an empty new tag would start with the save button enabled.
    nameChanged();
}

QWidget *LabelEditorForm::buildBody()
{
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("labelEditorBody"));
    auto *layout = new QVBoxLayout(m_body);
    // Room for the floating scroll bar, kept whether it shows or not.
    layout->setContentsMargins(0, 4, OverlayScrollBar::barWidth + 2, 4);
    layout->setSpacing(captionGap);

    layout->addWidget(caption(QStringLiteral("Название"), m_body));
    m_name = new QLineEdit(m_setup.name, m_body);
    m_name->setObjectName(QStringLiteral("labelNameField"));
    m_name->setAccessibleName(QStringLiteral("Название"));
    layout->addWidget(m_name);
    connect(m_name, &QLineEdit::textChanged, this, &LabelEditorForm::nameChanged);
    // Return does not pass through the save button, so a disabled button alone would not stop it;
    // requestSave() checks for that.
    connect(m_name, &QLineEdit::returnPressed, this, &LabelEditorForm::requestSave);

    // The error line keeps its height while empty, so the dialog does not jump as the name changes.
    m_error = new QLabel(m_body);
    m_error->setObjectName(QStringLiteral("labelNameError"));
    m_error->setFont(AppTypography::font(AppTypography::Style::bodySmall));
    m_error->setMinimumHeight(m_error->fontMetrics().height());
    layout->addWidget(m_error);

    // The layout adds its own 6 pixel spacing between the error line and the next caption, so 16 -
    // 6 = 10 more gives the full 16 between the sections.
    layout->addSpacing(sectionSpacing - captionGap);
    layout->addWidget(caption(QStringLiteral("Цвет"), m_body));
    layout->addSpacing(captionGap);
    m_colors = new ColorPickerSection(m_colorValue, QList<Argb>(tagColorPalette.cbegin(), tagColorPalette.cend()),
                                      m_setup.recentColors, m_body);
    // Picking a colour changes only this value; the recent colours are written when the user
    // saves, so cancelling leaves them as they were.
    connect(m_colors, &ColorPickerSection::colorChanged, this, [this](quint32 color) { m_colorValue = color; });
    layout->addWidget(m_colors);
    return m_body;
}

QWidget *LabelEditorForm::buildActions()
{
    m_actions = new QWidget(m_frame);
    auto *layout = new QHBoxLayout(m_actions);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    layout->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), m_actions);
    cancel->setObjectName(QStringLiteral("labelEditorCancel"));
    cancel->setProperty("variant", QStringLiteral("text"));
    connect(cancel, &QPushButton::clicked, this, [this] { m_onCancel(); });
    layout->addWidget(cancel);
    m_save = new QPushButton(QStringLiteral("Сохранить"), m_actions);
    m_save->setObjectName(QStringLiteral("labelEditorSave"));
    connect(m_save, &QPushButton::clicked, this, &LabelEditorForm::requestSave);
    layout->addWidget(m_save);
    return m_actions;
}

void LabelEditorForm::applyThemeColors()
{
    const ColorScheme &scheme = ThemeScope::of(this).scheme;
    QPalette errorPalette = m_error->palette();
    errorPalette.setColor(QPalette::WindowText, AppTheme::color(scheme.error));
    m_error->setPalette(errorPalette);
    // The hints fade into the dialog's own surface.
    for (EdgeFade *fade : {m_edgeHints->topFade(), m_edgeHints->bottomFade()}) {
        // Either edge may have no fade, so both pointers are checked before use.
        if (fade != nullptr) {
            fade->setColor(AppTheme::color(scheme.surface));
        }
    }
}

// Decides both the error line and the save button from the trimmed name. "  " trims to an empty
// name, which disables saving without an error text, while a duplicate disables it and says why.
// With isDuplicate unset, repeated names are accepted.
void LabelEditorForm::nameChanged()
{
    const QString name = m_name->text().trimmed();
    const bool duplicate = m_setup.isDuplicate && m_setup.isDuplicate(name);
    m_error->setText(duplicate ? QStringLiteral("Тег с таким названием уже есть.") : QString());
    m_save->setEnabled(!name.isEmpty() && !duplicate);
}

void LabelEditorForm::requestSave()
{
    // The button's enabled state is the single record of whether the name is acceptable, and
    // nameChanged() keeps it current with each change of the text.
    if (!m_save->isEnabled()) {
        return;
    }
    save(m_name->text().trimmed(), m_colorValue);
}

void LabelEditorForm::save(const QString &name, Argb colorValue)
{
    // The colour is recorded first; when that fails the editor stays open with everything entered, so that the
    // user may try again or cancel.
    const bool recorded =
        writeOrReport(m_notices, QStringLiteral("tag editor failed to record the recent colour"),
                      QStringLiteral("Не удалось сохранить тег."),
                      [this, colorValue] { SettingsWriter(*m_settings).pushRecentColorValue(colorValue); });
    // The handler runs only if the form is still visible after the write, so an editor that has
    // been hidden hands on no result.
    if (recorded && isVisible()) {
        m_onSave(name, colorValue);
    }
}

bool LabelEditorForm::hasUnsavedChanges() const
{
    // The raw text is compared, not the trimmed one, so an added trailing space counts as a
    // change. Choosing another colour and then the first one again does not.
    return m_name->text() != m_setup.name || m_colorValue != m_setup.colorValue;
}

// Adds up the same parts and gaps that the frame's layout uses; a change to that layout must be
// repeated here. At the maximum width of 760 the side margins of 24 leave 712 for the body, and
// the fixed vertical share is 20 + 12 + 12 + 16 = 60 plus the title and the actions.
int LabelEditorForm::heightForWidth(int width) const
{
    const QMargins margins = m_frame->layout()->contentsMargins();
    const int inner = width - margins.left() - margins.right();
    // QWidget returns -1 when its layout has no height that depends on width; the clamp below
    // turns that into 0 instead of shortening the total.
    const int body = m_body->heightForWidth(inner);
    return margins.top() + m_title->sizeHint().height() + titleGap + std::max(body, 0) + titleGap +
           m_actions->sizeHint().height() + margins.bottom();
}

QSize LabelEditorForm::sizeHint() const
{
    return {maximumWidth, heightForWidth(maximumWidth)};
}

QSize LabelEditorForm::minimumSizeHint() const
{
    // The body scrolls, so only the title and the actions must fit.
    const QMargins margins = m_frame->layout()->contentsMargins();
    // Horizontal scrolling is switched off, so the width must hold the wider of the button row and
    // the colour section, or part of it would be out of reach.
    const int width = std::max(m_actions->minimumSizeHint().width(), m_colors->minimumSizeHint().width());
    return {width + margins.left() + margins.right(),
            margins.top() + m_title->sizeHint().height() + 2 * titleGap + m_actions->sizeHint().height() +
                margins.bottom()};
}

void LabelEditorForm::resizeEvent(QResizeEvent *)
{
    // No layout manages the frame, so without this it would not follow the size of the form.
    m_frame->setGeometry(rect());
}

} // namespace quorvel::ui
