/*
 * Builds a column of controls that report the user's choices as signals and store nothing
 * themselves. The owner answers through setValues() and setKeyboardLayoutSearch(), which put
 * stored values back into the same controls. The history slider has a loop of its own: a value
 * between two steps is moved to the nearest step first, and just the step reaches the labels and
 * historyLimitChosen. A limit set by the owner is kept out of that loop, so it does not count as a
 * choice.
 */
#include "ui/features/settings/dialog/ListSettingsSection.h"

#include "ui/features/settings/dialog/QuickFindSettingsRows.h"
#include "ui/features/settings/dialog/SettingsOptionRow.h"
#include "ui/features/settings/dialog/SettingsSection.h"
#include "ui/features/settings/dialog/SettingsSwitch.h"
#include "ui/features/settings/dialog/ToggleWithNoteRow.h"
#include "ui/theme/AppTypography.h"
#include "ui/widgets/SegmentedControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

namespace quorvel::ui {

ListSettingsSection::ListSettingsSection(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("listSettingsSection"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new SettingsSection(this);
    layout->addWidget(frame);

    // The order of the captions is the meaning of the index: 0 is the automatic choice and 3 is
    // three columns. The index goes out unchanged in columnsChosen, and setValues() selects a
    // segment by the same number, so a caption put in between would shift the values after it.
    m_columns = new SegmentedControl(
        {QStringLiteral("Авто"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
        QStringLiteral("columnsControl"));
    frame->addRow(new SettingsOptionRow(QStringLiteral("Колонки"), m_columns, frame));
    connect(m_columns, &SegmentedControl::segmentClicked, this, [this](int index) { Q_EMIT columnsChosen(index); });

    m_autoResort = new ToggleWithNoteRow(QStringLiteral("Авто-пересортировка"),
                                         QStringLiteral("Когда включено — карточки сортируются по частоте."),
                                         QStringLiteral("autoResortRow"), frame);
    frame->addRow(m_autoResort);
    connect(m_autoResort->toggle(), &QAbstractButton::toggled, this, &ListSettingsSection::autoResortChosen);

    m_clearFilters = new ToggleWithNoteRow(QStringLiteral("Сбрасывать фильтры"),
                                           QStringLiteral("После учёта использования очищаются теги и поиск."),
                                           QStringLiteral("clearFiltersRow"), frame);
    frame->addRow(m_clearFilters);
    connect(m_clearFilters->toggle(), &QAbstractButton::toggled, this,
            &ListSettingsSection::clearFiltersOnUsageChosen);

    m_keyboardLayout = new ToggleWithNoteRow(QStringLiteral("Учитывать раскладку клавиатуры"),
                                             QStringLiteral("Поиск найдёт «привет», даже если набрано «ghbdtn»."),
                                             QStringLiteral("keyboardLayoutRow"), frame);
    frame->addRow(m_keyboardLayout);
    connect(m_keyboardLayout->toggle(), &QAbstractButton::toggled, this,
            &ListSettingsSection::keyboardLayoutSearchChosen);

    auto *history = new QWidget;
    auto *historyLayout = new QVBoxLayout(history);
    historyLayout->setContentsMargins(0, 0, 0, 0);
    historyLayout->setSpacing(6);
    m_historyLine = new QLabel(history);
    m_historyLine->setObjectName(QStringLiteral("historyLine"));
    m_historyLine->setProperty("role", QStringLiteral("secondaryText"));
    historyLayout->addWidget(m_historyLine);
    auto *sliderRow = new QHBoxLayout;
    sliderRow->setSpacing(12);
    m_history = new QSlider(Qt::Horizontal, history);
    m_history->setObjectName(QStringLiteral("historySlider"));
    // The slider starts at 0, so this call moves it to 50. The handler for valueChanged is
    // connected further down, after the range is set; connected earlier, it would report that jump
    // as a limit chosen by the user.
    m_history->setRange(historyMin, historyMax);
    m_history->setSingleStep(historyStep);
    m_history->setPageStep(historyStep);
    m_history->setTickInterval(historyStep);
    m_history->setTickPosition(QSlider::TicksBelow);
    m_history->setCursor(Qt::PointingHandCursor);
    sliderRow->addWidget(m_history, 1);
    m_historyValue = new QLabel(history);
    m_historyValue->setObjectName(QStringLiteral("historyValue"));
    m_historyValue->setFont(AppTypography::font(AppTypography::Style::titleSmall));
    // Room for four digits keeps the slider's length steady when the number grows from 50 to 500.
    // The font is set first because the width is measured with it.
    m_historyValue->setMinimumWidth(m_historyValue->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    m_historyValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sliderRow->addWidget(m_historyValue);
    historyLayout->addLayout(sliderRow);
    frame->addRow(new SettingsOptionRow(QStringLiteral("История"), history, frame));

    connect(m_history, &QSlider::valueChanged, this, [this](int value) {
        // Dragging can stop between steps. At 130 the snapped value is 150, so setValue(150)
        // enters this handler again; there 150 snaps to itself, the labels change and one signal
        // goes out. The outer call for 130 then returns without a signal of its own.
        const int snapped = snapHistoryLimit(value);
        if (snapped != value) {
            // Lands on a step; the slider then reports the step itself.
            m_history->setValue(snapped);
            return;
        }
        showHistory(snapped);
        Q_EMIT historyLimitChosen(snapped);
    });

    // The signals of these rows are not passed on by this section; the owner connects to them
    // through quickFindRows().
    m_quickFind = new QuickFindSettingsRows(frame);
    frame->addRow(m_quickFind);
}

void ListSettingsSection::setValues(qint64 columns, bool autoResort, bool clearFiltersOnUsage, qint64 historyLimit)
{
    m_columns->setSelected(int(columns));
    m_autoResort->toggle()->setValue(autoResort);
    m_clearFilters->toggle()->setValue(clearFiltersOnUsage);
    {
        // Without the block, a stored limit of 130 would be snapped to 150 and sent out as the
        // user's choice. Blocked signals also keep the handler from updating the labels, hence the
        // showHistory() call after this block.
        const QSignalBlocker quiet(m_history);
        m_history->setValue(int(std::clamp<qint64>(historyLimit, historyMin, historyMax)));
    }
    showHistory(int(historyLimit));
}

void ListSettingsSection::setKeyboardLayoutSearch(bool on)
{
    m_keyboardLayout->toggle()->setValue(on);
}

// Counts whole steps from historyMin and rounds a half upwards: 74 gives 0.48 steps and stays at
// 50, while 75 gives 0.5 and becomes 100. Clamping comes first, so 20 ends at 50 and 900 at 500.
// The range is exactly nine steps long, so rounding cannot leave it.
int ListSettingsSection::snapHistoryLimit(int value)
{
    const int clamped = std::clamp(value, historyMin, historyMax);
    return historyMin + int(std::lround(double(clamped - historyMin) / historyStep)) * historyStep;
}

QString ListSettingsSection::historyLine(qint64 limit)
{
    return QStringLiteral("Хранить последние ") + QString::number(limit) + QStringLiteral(" копирований");
}

// Changes the two labels together and leaves the slider alone, so both the slider's handler and
// setValues() can call it.
void ListSettingsSection::showHistory(int limit)
{
    m_historyLine->setText(historyLine(limit));
    m_historyValue->setText(QString::number(limit));
}

} // namespace quorvel::ui
