#pragma once

#include <QAbstractButton>
#include <QVariantAnimation>

namespace quorvel::ui {

// An on/off switch: a rounded track with a knob that slides to the right when on.
class SettingsSwitch final : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr QSize trackSize{44, 24};

    explicit SettingsSwitch(QWidget *parent = nullptr);

    // Shows the value without announcing it and without animation.
    void setValue(bool on);

    [[nodiscard]] QSize sizeHint() const override { return trackSize; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation m_slide;
    qreal m_position = 0;
};

} // namespace quorvel::ui
