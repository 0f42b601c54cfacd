#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QMargins>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVariantAnimation>

#include "ui/effects/SoftShadow.h"

#include <chrono>

class QPainter;
class QWidget;

namespace quorvel::ui {

// The hover lift of a small element that paints itself (a tag chip): while the pointer is over
// it, it grows a little, rises and casts a shadow; all of it eases back when the pointer leaves.
// Attached to a widget it follows Enter and Leave itself; without one the owner calls
// setHovered (an item of a view). The owner paints through applyTransform and paintShadow and
// repaints on `changed`.
class HoverScale final : public QObject
{
    Q_OBJECT

public:
    struct Spec
    {
        qreal hoverScale = 1.0;
        qreal lift = 0; // logical pixels upward
        QColor shadowColor;
        qreal shadowBlur = 0;
        qreal shadowSpread = 0;
        QPointF shadowOffset;
        std::chrono::milliseconds duration{0};
        QEasingCurve curve;
    };

    // The tag chips of the main screen.
    [[nodiscard]] static Spec chipSpec(const QColor &shadowColor);
    // The design system's ease-out curve.
    [[nodiscard]] static QEasingCurve easeOut();

    // `target` may be null; the object then lives under `parent`.
    HoverScale(QWidget *target, Spec spec, QObject *parent = nullptr);

    void setHovered(bool hovered);
    [[nodiscard]] bool isHovered() const { return m_hovered; }
    // 0 at rest, 1 fully hovered, eased.
    [[nodiscard]] qreal progress() const { return m_progress; }
    [[nodiscard]] qreal scale() const { return 1.0 + (m_spec.hoverScale - 1.0) * m_progress; }
    [[nodiscard]] qreal lift() const { return m_spec.lift * m_progress; }

    // Room a painting widget keeps around its content so that growth, lift and shadow fit.
    [[nodiscard]] QMargins margins(const QSizeF &contentSize) const;

    // Scales about the centre of `rect` and lifts.
    void applyTransform(QPainter &painter, const QRectF &rect) const;
    // The shadow under a rounded `rect`, faded in with the hover.
    void paintShadow(QPainter &painter, const QRectF &rect, qreal radius) const;

Q_SIGNALS:
    void hoverChanged(bool hovered);
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_target;
    Spec m_spec;
    QVariantAnimation m_animation;
    // Only the picture of the shadow, made once per size: painting stays a const affair.
    mutable SoftShadow m_shadow;
    bool m_hovered = false;
    qreal m_progress = 0;
};

} // namespace quorvel::ui
