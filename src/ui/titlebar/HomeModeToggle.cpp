/*
 * Shows two checkable segments as one pill-shaped switch and keeps their highlight equal to the
 * view mode in the settings store. A tap goes through choose, which writes the mode; the store
 * listener then calls syncFromStore, which reads it back and sets the highlight. The same read
 * gives the first state at construction. An open dialog blocks the write in choose, while
 * DialogLockFade dims the whole switch from the same flag.
 */
#include "ui/titlebar/HomeModeToggle.h"

#include "core/settings/SettingsKeys.h"
#include "core/settings/SettingsReader.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreListenable.h"
#include "core/ui_state/DialogOpenFlag.h"
#include "core/ui_state/ReportedWrite.h"
#include "ui/theme/AppTheme.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/ThemeScope.h"
#include "ui/titlebar/DialogLockFade.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace quorvel::ui {

namespace {

constexpr int compactHeight = 26;
constexpr int regularHeight = 28;
// Applied on both sides of the label: a 60 px text gives a 78 px wide segment.
constexpr int horizontalPadding = 9;
constexpr int labelPixelSize = 12;

// One half of the switch; the switch draws the outline around both.
class ModeSegment final : public QAbstractButton
{
public:
    ModeSegment(const QString &text, const QString &toolTip, Qt::Edge side, QWidget *parent)
        : QAbstractButton(parent), m_side(side)
    {
        setText(text);
        setToolTip(toolTip);
        setAccessibleName(text);
        setCheckable(true);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        // The bar's centre leaves little room: the labels are small, and the bold one of the chosen
        // mode is measured for both states so the switch keeps its width.
        setFont(AppTypography::font(labelPixelSize, QFont::Medium));
    }

    // The height is the one the switch has fixed on the segment; only the width is computed here.
    [[nodiscard]] QSize sizeHint() const override
    {
        QFont bold = font();
        bold.setWeight(QFont::DemiBold);
        return {QFontMetrics(bold).horizontalAdvance(text()) + 2 * horizontalPadding, height()};
    }

protected:
    void paintEvent(QPaintEvent * /*event*/) override
    {
        const ColorScheme &scheme = ThemeScope::of(this).scheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset matches the outline drawn by the switch, so fill and outline share
        // the same curve. At the regular height of 28 the box is 27 high and the radius 13.5.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal radius = box.height() / 2;
        QPainterPath path;
        path.addRoundedRect(box, radius, radius);
        // Square off the inner edge, where the two segments meet.
        QPainterPath inner;
        // The rectangle starts one radius in from the outer edge and runs to the inner one. United
        // with the pill, it leaves the outer corners round and makes the inner ones square. For
        // the left segment at radius 13.5, everything from 13.5 px rightwards becomes a plain
        // rectangle.
        inner.addRect(m_side == Qt::LeftEdge ? box.adjusted(radius, 0, 0, 0) : box.adjusted(0, 0, -radius, 0));
        path = path.united(inner);
        // Checked wins over hover, so the chosen segment does not change under the mouse. A
        // segment that is neither gets no fill, only its text.
        if (isChecked()) {
            painter.fillPath(path, AppTheme::color(scheme.primaryContainer));
        } else if (underMouse()) {
            painter.fillPath(path, AppTheme::color(scheme.onSurface, 0.06));
        }
        QFont font = this->font();
        // The weight changes at paint time only; font() stays Medium, and sizeHint has already
        // reserved room for the bolder text.
        font.setWeight(isChecked() ? QFont::DemiBold : QFont::Medium);
        painter.setFont(font);
        painter.setPen(isChecked() ? AppTheme::color(scheme.onPrimaryContainer)
                                   : AppTheme::color(scheme.onSurfaceVariant));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    Qt::Edge m_side;
};

} // namespace

HomeModeToggle::HomeModeToggle(std::shared_ptr<RecordStore> settings, const DialogOpenFlag &dialogFlag,
                               SnackBarCenter &notices, bool compact, QWidget *parent)
    : QWidget(parent), m_settings(std::move(settings)), m_dialogFlag(&dialogFlag), m_notices(notices)
{
    setObjectName(QStringLiteral("homeModeToggle"));
    const int height = compact ? compactHeight : regularHeight;
    setFixedHeight(height);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_phrases = new ModeSegment(QStringLiteral("Фразы"), QStringLiteral("Показать фразы"), Qt::LeftEdge, this);
    m_images =
        new ModeSegment(QStringLiteral("Изображения"), QStringLiteral("Показать изображения"), Qt::RightEdge, this);
    m_phrases->setObjectName(QStringLiteral("homeModePhrases"));
    m_images->setObjectName(QStringLiteral("homeModeImages"));
    for (QAbstractButton *segment : {m_phrases, m_images}) {
        segment->setFixedHeight(height);
        layout->addWidget(segment);
    }
    // A tap never toggles the segment by itself: only the stored mode decides what is checked.
    connect(m_phrases, &QAbstractButton::clicked, this, [this] { choose(HomeViewMode::phrases); });
    connect(m_images, &QAbstractButton::clicked, this, [this] { choose(HomeViewMode::images); });

    // Listening to this one key keeps writes to other settings from refreshing the switch.
    m_modeListenable = new StoreListenable(*m_settings, QSet<RecordKey>{RecordKey(settings::homeViewModeKey())}, this);
    connect(m_modeListenable, &StoreListenable::changed, this, &HomeModeToggle::syncFromStore);
    // The fade targets the switch itself, so the outline and both segments dim together.
    m_fade = new DialogLockFade(this, dialogFlag);
    // Needs both segments to exist; the listener reports only later changes, so the stored mode is
    // read once here.
    syncFromStore();
}

QAbstractButton *HomeModeToggle::segment(HomeViewMode mode) const
{
    // Any mode other than images maps to the phrase segment, so the result is never null once the
    // constructor has run.
    return mode == HomeViewMode::images ? m_images : m_phrases;
}

qreal HomeModeToggle::lockOpacity() const
{
    return m_fade->opacity();
}

void HomeModeToggle::paintEvent(QPaintEvent * /*event*/)
{
    // The outline around both segments; each segment fills its own half.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1 px pen is centred on its path; without the half-pixel inset, half of the line would fall
    // outside the widget and be cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(AppTheme::color(ThemeScope::of(this).scheme.outline), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

void HomeModeToggle::choose(HomeViewMode mode)
{
    // Qt flips a checkable button before it emits clicked, so the highlight is first put back to
    // the stored mode. With phrases stored, a tap on the image segment leaves both checked; this
    // restores phrases alone, and the highlight moves once the write is reported. Without it, a
    // tap during a dialog or a failed write would leave a wrong highlight.
    syncFromStore();
    if (m_dialogFlag != nullptr && m_dialogFlag->isOpen()) {
        return;
    }
    // Written also when the mode is already on: every view of the mode follows the store.
    const QString value = mode == HomeViewMode::images ? QStringLiteral("images") : QStringLiteral("phrases");
    writeOrReport(m_notices, QStringLiteral("switch view mode failed mode=") + value,
                  QStringLiteral("Не удалось переключить режим."),
                  [&] { m_settings->put(RecordKey(settings::homeViewModeKey()), RecordValue::fromString(value)); });
}

// The segments are in no exclusive group, so both are set explicitly from one read. setChecked
// does not emit clicked, so this cannot lead back into choose.
void HomeModeToggle::syncFromStore()
{
    m_shown = SettingsReader(*m_settings).homeViewMode();
    m_phrases->setChecked(m_shown == HomeViewMode::phrases);
    m_images->setChecked(m_shown == HomeViewMode::images);
}

} // namespace quorvel::ui
