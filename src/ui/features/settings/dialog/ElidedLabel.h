#pragma once

#include <QLabel>

namespace quorvel::ui {

// A one-line label that cuts its text with an ellipsis to the width it is given; the full text
// stays available as its tool tip.
class ElidedLabel final : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(const QString &text, QWidget *parent = nullptr);

    [[nodiscard]] QString fullText() const { return m_text; }
    void setFullText(const QString &text);

    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refit();

    QString m_text;
};

} // namespace quorvel::ui
