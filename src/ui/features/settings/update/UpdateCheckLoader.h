#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace quorvel::ui {

// Shown in the footer while a check runs: a small spinner in the accent colour and "Проверяем...".
class UpdateCheckLoader final : public QWidget
{
    Q_OBJECT

public:
    explicit UpdateCheckLoader(QWidget *parent = nullptr);

    [[nodiscard]] bool isSpinning() const { return m_spin.state() == QAbstractAnimation::Running; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    class Spinner;

    Spinner *m_spinner;
    QVariantAnimation m_spin;
};

} // namespace quorvel::ui
