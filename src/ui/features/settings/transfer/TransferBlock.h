#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace quorvel::ui {

class ActionButtonsRow;
class ElidedLabel;

// One kind of transfer: a title, a one-line description, optional content above the buttons, and
// the row of its two actions.
class TransferBlock final : public QWidget
{
    Q_OBJECT

public:
    TransferBlock(const QString &title, const QString &description, ActionButtonsRow *actions,
                  QWidget *parent = nullptr);

    // Puts a control between the description and the buttons.
    void setExtra(QWidget *extra);

    [[nodiscard]] ActionButtonsRow *actions() const { return m_actions; }
    [[nodiscard]] QLabel *title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_layout;
    QLabel *m_title;
    ElidedLabel *m_description;
    ActionButtonsRow *m_actions;
};

} // namespace quorvel::ui
