#pragma once

#include <QObject>
#include <QTimer>
#include <QVariant>
#include <QVariantAnimation>

#include <chrono>

class QPainter;

namespace quorvel::ui {

// The entrance of the n-th card of a list: after a delay that grows with its position it fades
// in while sliding up into place. One object per card; the card (or its view) paints with
// opacity() and slideOffset() and repaints on `changed`. Destroying the object cancels a
// pending start.
class StaggeredFadeSlide final : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds duration{260};
    static constexpr std::chrono::milliseconds step{36};
    static constexpr int maxStaggerIndex = 8;
    // The slide starts this fraction of the card's height below its place.
    static constexpr qreal slideFraction = 0.03;

    [[nodiscard]] static std::chrono::milliseconds startDelay(int index);

    explicit StaggeredFadeSlide(QObject *parent = nullptr);

    // Call when the card is built and on every rebuild. The entrance runs again when the key
    // changes, or when the index changes and `restartOnIndexChange` is set.
    void configure(int index, const QVariant &animationKey, bool restartOnIndexChange = false, bool animate = true);

    // 0 before the entrance, 1 once in place.
    [[nodiscard]] qreal progress() const { return m_progress; }
    [[nodiscard]] qreal opacity() const { return m_progress; }
    [[nodiscard]] qreal slideOffset(qreal height) const { return height * slideFraction * (1.0 - m_progress); }
    [[nodiscard]] bool isStartPending() const { return m_delay.isActive(); }
    [[nodiscard]] std::chrono::milliseconds pendingDelay() const;

    // Sets the opacity and moves the painter down by the current slide.
    void apply(QPainter &painter, qreal height) const;

Q_SIGNALS:
    void changed();

private:
    void restart();
    void setProgress(qreal progress);

    QTimer m_delay;
    QVariantAnimation m_animation;
    bool m_configured = false;
    int m_index = 0;
    QVariant m_key;
    qreal m_progress = 0;
};

} // namespace quorvel::ui
