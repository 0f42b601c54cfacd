#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantAnimation>

class QGraphicsOpacityEffect;
class QWidget;

namespace quorvel {
class DialogOpenFlag;
}

namespace quorvel::ui {

// Dims a title-bar control while a dialog is open, and brings it back when the dialog closes.
class DialogLockFade final : public QObject
{
    Q_OBJECT

public:
    static constexpr qreal lockedOpacity = 0.45;
    static constexpr int durationMs = 160;

    DialogLockFade(QWidget *target, const DialogOpenFlag &flag);

    [[nodiscard]] qreal opacity() const { return m_opacity; }

private:
    void fadeTo(qreal opacity);
    void setOpacity(qreal opacity);

    QPointer<QWidget> m_target;
    QGraphicsOpacityEffect *m_effect = nullptr;
    QVariantAnimation m_animation;
    qreal m_opacity = 1.0;
};

} // namespace quorvel::ui
