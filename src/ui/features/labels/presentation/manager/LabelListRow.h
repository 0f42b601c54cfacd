#pragma once

#include "core/theme/ColorMath.h"

#include <QWidget>

class QAbstractButton;

namespace quorvel::ui {

// One tag in the tag manager's list: a coloured dot, the name, how many phrases or images carry the tag, and the edit
// and delete buttons.
class LabelListRow final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int dotDiameter = 24;
    static constexpr int rowHeight = 52;

    LabelListRow(const QString &name, Argb color, const QString &usage, QWidget *parent = nullptr);

    [[nodiscard]] const QString &name() const { return m_name; }
    [[nodiscard]] const QString &usage() const { return m_usage; }
    [[nodiscard]] Argb color() const { return m_color; }
    [[nodiscard]] QAbstractButton *editButton() const { return m_edit; }
    [[nodiscard]] QAbstractButton *deleteButton() const { return m_delete; }

Q_SIGNALS:
    void editRequested();
    void deleteRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    Argb m_color;
    QString m_usage;
    QAbstractButton *m_edit;
    QAbstractButton *m_delete;
};

} // namespace quorvel::ui
