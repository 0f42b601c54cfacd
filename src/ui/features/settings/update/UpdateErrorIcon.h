#pragma once

#include <QVariantAnimation>
#include <QWidget>

class QLabel;

namespace quorvel::ui {

// A small warning sign in the footer after a failed check. Resting the pointer on it opens a
// short label beside it; it has no click action, the manual check reports the reason itself.
class UpdateErrorIcon final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int iconSize = 12;
    static constexpr int openDurationMs = 120;

    explicit UpdateErrorIcon(QWidget *parent = nullptr);

    [[nodiscard]] bool isHovered() const { return m_hovered; }
    // 0 closed, 1 fully open.
    [[nodiscard]] qreal labelOpening() const { return m_opening; }
    [[nodiscard]] QLabel *label() const { return m_label; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setHovered(bool hovered);
    void applyOpening(qreal opening);

    QLabel *m_label;
    QVariantAnimation m_open;
    qreal m_opening = 0;
    bool m_hovered = false;
};

} // namespace quorvel::ui
