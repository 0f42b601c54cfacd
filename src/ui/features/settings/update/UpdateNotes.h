#pragma once

#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace quorvel::ui {

class UpdateNoteLine;

// The release notes of the update dialog in a tinted box that scrolls, or a single line saying
// that none came with the release.
class UpdateNotes final : public QWidget
{
    Q_OBJECT

public:
    explicit UpdateNotes(QWidget *parent = nullptr);

    void setNotes(const QString &notes);

    [[nodiscard]] QList<UpdateNoteLine *> lines() const;
    // The "no notes" text, or nullptr while there are notes.
    [[nodiscard]] QLabel *emptyLabel() const;
    [[nodiscard]] QScrollArea *scrollArea() const { return m_scroll; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_notes;
    QLabel *m_empty;
    QScrollArea *m_scroll;
    QWidget *m_linesHost;
    QVBoxLayout *m_linesLayout;
};

} // namespace quorvel::ui
