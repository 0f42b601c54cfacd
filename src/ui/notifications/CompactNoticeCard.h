#pragma once

#include "ui/effects/SoftShadow.h"

#include <QString>
#include <QWidget>

#include <functional>

class QToolButton;

namespace quorvel::ui {

// The card of one notice: up to three lines of text on the theme's inverse surface, with an
// optional close button. The widget is larger than the card by the room its shadow needs;
// cardRect() is the card itself.
class CompactNoticeCard final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int maxCardWidth = 400;
    static constexpr int fontPixelSize = 13;
    static constexpr qreal lineHeight = 1.25;
    static constexpr int maxLines = 3;
    static constexpr int horizontalPadding = 11;
    static constexpr int verticalPadding = 9;
    static constexpr int cornerRadius = 12;
    static constexpr int closeButtonSize = 20;
    static constexpr int closeIconSize = 16;
    static constexpr int closeGap = 8;
    static constexpr qreal shadowOpacity = 0.35;
    static constexpr qreal borderOpacity = 0.22;
    static constexpr qreal closeIconOpacity = 0.9;

    CompactNoticeCard(const QString &message, int maxWidth, std::function<void()> closeAction, bool showClose,
                      QWidget *parent = nullptr);

    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] bool showsClose() const { return m_closeButton != nullptr; }
    [[nodiscard]] QRect cardRect() const;
    // The text as drawn, one entry per line, the last one cut with an ellipsis when needed.
    [[nodiscard]] const QStringList &lines() const { return m_lines; }
    [[nodiscard]] static QMargins shadowMargins();

    void setMaxWidth(int maxWidth);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeCloseButton();
    void layoutText();
    [[nodiscard]] QString lastLine(const QString &text, int start, qreal width) const;
    void updateCloseIcon();
    [[nodiscard]] QFont textFont() const;

    QString m_message;
    int m_maxWidth;
    std::function<void()> m_closeAction;
    QToolButton *m_closeButton = nullptr;
    QStringList m_lines;
    qreal m_textWidth = 0;
    SoftShadow m_shadow;
};

} // namespace quorvel::ui
