#pragma once

#include <QImage>
#include <QVariantAnimation>
#include <QWidget>

namespace quorvel::ui {

// The question laid over a phrase's card after a copy: count this copy as a use or not. It covers the card with a
// blurred picture of it under the surface colour, and fades and grows into place. There is one such layer for a
// whole grid; it moves to whichever card is asked.
class PhraseCardUsageOverlay final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int fadeMs = 180;
    static constexpr qreal startScale = 0.98;
    static constexpr qreal blurSigma = 6;
    static constexpr qreal surfaceOpacity = 0.88;
    static constexpr qreal buttonGap = 12;

    enum class Button { none, count, skip };

    explicit PhraseCardUsageOverlay(QWidget *parent);

    // Covers `geometry` (in the parent) with the layer for the phrase `id`; `cardPicture` is the card beneath.
    void open(const QString &id, const QRect &geometry, const QImage &cardPicture);
    void close();
    [[nodiscard]] const QString &phraseId() const { return m_id; }
    [[nodiscard]] bool isOpen() const { return m_open; }

    // Presses `button` as a click on it does (the keyboard's way to answer); nothing while the layer is closed.
    void press(Button button);

    [[nodiscard]] QRectF buttonRect(Button button) const;
    [[nodiscard]] static QString textOf(Button button);

Q_SIGNALS:
    void countRequested(const QString &id);
    void dismissRequested(const QString &id);
    // A press anywhere in the program outside this layer while it is open.
    void pressedOutside(const QString &id);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] Button buttonAt(const QPointF &point) const;

    QString m_id;
    bool m_open = false;
    QImage m_blurred;
    QVariantAnimation m_fade;
    Button m_hovered = Button::none;
    Button m_pressed = Button::none;
    bool m_outsidePending = false;
};

} // namespace quorvel::ui
