#pragma once

#include "ui/dialogs/BlurDialogCompletion.h"
#include "ui/effects/BlurredBackdrop.h"
#include "ui/effects/SoftShadow.h"

#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>

namespace quorvel::ui {

class DialogSurface;
class TransitionCover;

// A modal dialog drawn inside the window: a layer over the host widget whose backdrop is the
// host's picture blurred and darkened, with the dialog's card centred on it. It is never a
// window of its own and never runs an event loop; whoever opened it learns the result through
// its completion. A click on the backdrop or Escape dismisses it, unless its content asks to be asked first.
class BlurDialog final : public QWidget
{
    Q_OBJECT

public:
    using ContentFactory = std::function<QWidget *(BlurDialog *dialog)>;

    static const QString &defaultBarrierLabel();
    // Space kept free around the card.
    static constexpr int horizontalInset = 40;
    static constexpr int verticalInset = 24;
    // Marks sibling layers that stay above dialogs (the notifications).
    static constexpr char stayAboveDialogsProperty[] = "stayAboveDialogs";

    // Builds the content and opens the dialog over `host`, on top of everything already there.
    // An empty barrier label means the default one.
    static BlurDialog *open(QWidget *host, const ContentFactory &makeContent, const QString &barrierLabel = {});

    ~BlurDialog() override;

    // Starts closing with `result`; only the first call counts.
    void closeWith(std::any result);
    void dismiss() { closeWith({}); }
    // What a click on the backdrop or Escape does instead of dismissing at once; the handler decides whether and
    // when to dismiss.
    void setBarrierDismissal(std::function<void()> handler) { m_barrierDismissal = std::move(handler); }

    [[nodiscard]] std::shared_ptr<BlurDialogCompletion> completion() const { return m_completion; }
    [[nodiscard]] QWidget *content() const;
    [[nodiscard]] DialogSurface *surface() const { return m_surface; }
    // The transition value: 0 closed, 1 fully open.
    [[nodiscard]] qreal progress() const { return m_progress; }
    [[nodiscard]] bool isClosing() const { return m_closing; }
    [[nodiscard]] bool isTransitionRunning() const;

Q_SIGNALS:
    void opened();
    // The closing transition is over; the layer deletes itself right after.
    void finished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    BlurDialog(QWidget *host, const QString &barrierLabel);

    void setContent(QWidget *content);
    void start();
    void captureBackdrop();
    void scheduleRecapture();
    void layoutSurface();
    void beginTransition(QAbstractAnimation::Direction direction);
    void onTransitionFinished();
    void focusContent();
    void restoreFocus();
    void raiseLayersAboveDialogs();
    void paintBackdrop(QPainter &painter, qreal t);
    void paintTransition(QPainter &painter);
    [[nodiscard]] bool isOnSurface(const QPointF &position) const;
    void dismissFromBarrier();

    QPointer<QWidget> m_host;
    DialogSurface *m_surface = nullptr;
    TransitionCover *m_cover = nullptr;
    BlurredBackdrop m_backdrop;
    QPixmap m_surfaceSnapshot;
    SoftShadow m_shadow;
    QVariantAnimation m_transition;
    bool m_recapturePending = false;
    qreal m_progress = 0;
    bool m_closing = false;
    bool m_pressedOnBarrier = false;
    std::any m_result;
    std::shared_ptr<BlurDialogCompletion> m_completion = std::make_shared<BlurDialogCompletion>();
    QPointer<QWidget> m_previousFocus;
    std::function<void()> m_barrierDismissal;
};

} // namespace quorvel::ui
