#pragma once

#include "core/services/update/ReleaseNotes.h"

#include <QWidget>

class QLabel;

namespace quorvel::ui {

// One line of the release notes: a bold heading, a bullet with a hanging indent, or plain text.
// Text is never read as markup.
class UpdateNoteLine final : public QWidget
{
    Q_OBJECT

public:
    explicit UpdateNoteLine(ReleaseNoteLine line, QWidget *parent = nullptr);

    [[nodiscard]] const ReleaseNoteLine &line() const { return m_line; }
    [[nodiscard]] QLabel *textLabel() const { return m_text; }

private:
    ReleaseNoteLine m_line;
    QLabel *m_text;
};

} // namespace quorvel::ui
