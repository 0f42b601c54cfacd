/*
 * Shows a turning arc beside a short text. A looping animation feeds angles to the nested spinner
 * widget, which stores the angle and repaints. The animation is tied to the show and hide events,
 * so the owner only has to show or hide the loader and a hidden one costs no ticks.
 */
#include "ui/features/settings/update/UpdateCheckLoader.h"

#include "ui/theme/AppTypography.h"
#include "ui/theme/ThemeScope.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace quorvel::ui {

namespace {

constexpr int spinnerSide = 14;
constexpr int turnMs = 900;

} // namespace

class UpdateCheckLoader::Spinner final : public QWidget
{
public:
    explicit Spinner(QWidget *parent) : QWidget(parent) { setFixedSize(spinnerSide, spinnerSide); }

    void setAngle(qreal angle)
    {
        m_angle = angle;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(AppTheme::color(ThemeScope::of(this).scheme.primary), 2.0);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        // The pen is 2.0 wide and reaches 1.0 beyond its path, so the inset of 1.5 keeps the
        // stroke inside the widget.
        const QRectF arc = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise; the minus makes the
        // arc turn clockwise. At 90 degrees the start is -1440, and the span stays three quarters
        // of a circle.
        painter.drawArc(arc, int(-m_angle * 16), 270 * 16);
    }

private:
    qreal m_angle = 0;
};

UpdateCheckLoader::UpdateCheckLoader(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("updateCheckLoader"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(8);
    m_spinner = new Spinner(this);
    layout->addWidget(m_spinner, 0, Qt::AlignVCenter);
    auto *text = new QLabel(QStringLiteral("Проверяем..."), this);
    text->setObjectName(QStringLiteral("updateCheckLoaderText"));
    text->setFont(AppTypography::font(AppTypography::Style::labelMedium));
    text->setProperty("role", QStringLiteral("secondaryText"));
    layout->addWidget(text, 0, Qt::AlignVCenter);

    m_spin.setStartValue(0.0);
    m_spin.setEndValue(360.0);
    m_spin.setDuration(turnMs);
    // 0 and 360 degrees draw the same arc, so the endless loop has no visible seam.
    m_spin.setLoopCount(-1);
    connect(&m_spin, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { m_spinner->setAngle(value.toReal()); });
}

void UpdateCheckLoader::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_spin.start();
}

void UpdateCheckLoader::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_spin.stop();
}

} // namespace quorvel::ui
