#pragma once

#include <QWidget>

class QLabel;

namespace quorvel::ui {

// One line of an import preview: a muted caption in a fixed column and the value beside it.
class ImportPreviewRow final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int captionWidth = 90;

    ImportPreviewRow(const QString &caption, const QString &value, QWidget *parent = nullptr);

    // Widens the caption column, so that rows of one dialog line up when a caption is longer.
    void setCaptionWidth(int width);
    [[nodiscard]] int captionTextWidth() const;

    [[nodiscard]] QString caption() const;
    [[nodiscard]] QString value() const;

private:
    QLabel *m_caption;
    QLabel *m_value;
};

} // namespace quorvel::ui
