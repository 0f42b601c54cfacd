#pragma once

#include "core/services/update/UpdateState.h"
#include "ui/widgets/TitleBarIconButton.h"

#include <QVariantAnimation>

namespace quorvel::ui {

// The title bar's update button, shown only while there is something to install: the update
// icon in the accent colour when a release is available, a progress ring around a small icon
// while it downloads, and a dot badge once the installer is ready.
class UpdateIndicator final : public TitleBarIconButton
{
    Q_OBJECT

public:
    static constexpr int ringDiameter = 30;
    static constexpr qreal ringStroke = 2.0;
    static constexpr int badgeSize = 8;

    explicit UpdateIndicator(QWidget *parent = nullptr);

    // Shows the look of the state's phase, or hides the button for phases without one.
    void setState(const UpdateState &state);
    [[nodiscard]] UpdatePhase phase() const { return m_state.phase(); }
    [[nodiscard]] bool isSpinning() const { return m_spinner.state() == QAbstractAnimation::Running; }

    [[nodiscard]] static bool isShownIn(UpdatePhase phase);
    [[nodiscard]] static QString toolTipFor(UpdatePhase phase);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    [[nodiscard]] QColor glyphColor(const AppTheme &theme) const override;

private:
    void updateSpinner();
    void paintRing(QPainter &painter, const AppTheme &theme) const;

    UpdateState m_state;
    QVariantAnimation m_spinner;
    qreal m_spinAngle = 0;
};

} // namespace quorvel::ui
