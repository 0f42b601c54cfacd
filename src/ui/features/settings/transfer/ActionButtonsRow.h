#pragma once

#include <QWidget>

#include <optional>

class QPushButton;

namespace quorvel::ui {

// Two buttons side by side: the main action as a tonal button, the other one outlined.
class ActionButtonsRow final : public QWidget
{
    Q_OBJECT

public:
    struct Action
    {
        QString text;
        QString objectName;
        std::optional<char16_t> icon;
    };

    ActionButtonsRow(const Action &primary, const Action &secondary, QWidget *parent = nullptr);

    [[nodiscard]] QPushButton *primary() const { return m_primary; }
    [[nodiscard]] QPushButton *secondary() const { return m_secondary; }

private:
    void applyIcons();

    QPushButton *m_primary;
    QPushButton *m_secondary;
    std::optional<char16_t> m_primaryIcon;
    std::optional<char16_t> m_secondaryIcon;
};

} // namespace quorvel::ui
