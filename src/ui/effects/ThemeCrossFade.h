#pragma once

#include <QImage>
#include <QVariantAnimation>
#include <QWidget>

#include <chrono>

namespace quorvel::ui {

// Lets a window change its look gradually: the old look is frozen before the change and fades
// out over the new one. Both looks are pictures while the fade runs, so a frame costs two image
// draws however busy the window is; the widgets underneath stay live for the pointer.
class ThemeCrossFade final : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds duration{200};

    // Freezes the window's current look over it. Returns nullptr when the window is not shown,
    // since there is then nothing to fade. A fade still running is folded into the new one.
    [[nodiscard]] static ThemeCrossFade *capture(QWidget *window);

    // Call after the new look has been applied; the layer removes itself when done.
    void start();

    [[nodiscard]] qreal progress() const { return m_progress; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ThemeCrossFade(QWidget *window, QImage before);
    void captureAfter();

    QImage m_before;
    QImage m_after;
    QVariantAnimation m_animation;
    qreal m_progress = 0;
};

} // namespace quorvel::ui
