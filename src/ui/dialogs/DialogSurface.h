#pragma once

#include <QWidget>

namespace quorvel::ui {

// The dialog's card: the theme's surface colour with the dialog corner radius, holding the
// content without margins of its own.
class DialogSurface final : public QWidget
{
    Q_OBJECT

public:
    // Set on a content that draws its own shape (a picture with its own corners); the card then paints nothing.
    static constexpr char bareContentProperty[] = "bareDialogContent";

    DialogSurface(QWidget *content, QWidget *parent);

    [[nodiscard]] QWidget *content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_content;
};

} // namespace quorvel::ui
