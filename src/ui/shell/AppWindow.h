#pragma once

#include <QPointer>
#include <QWidget>

namespace quorvel::ui {

// The one frameless top-level window. Start-up prepares it before the stores open and then puts
// the running application into it: the root component, or a failure screen.
class AppWindow final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int minimumWidth = 700;
    static constexpr int minimumHeight = 480;

    explicit AppWindow(QWidget *parent = nullptr);

    // Takes ownership of `content`; any earlier content is deleted.
    void setContent(QWidget *content);
    [[nodiscard]] QWidget *content() const { return m_content.data(); }

    // Leaves full screen, maximised and minimised states and centres the window on its screen.
    void prepareForFirstShow();

    // Shows the window over the others and gives it the focus, restoring it when minimised
    // (a maximised window stays maximised).
    void bringToFront();

private:
    QPointer<QWidget> m_content;
};

} // namespace quorvel::ui
