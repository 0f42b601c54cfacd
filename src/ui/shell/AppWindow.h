#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

namespace quorvel {
class AppServices;
}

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
    ~AppWindow() override;

    // Takes ownership of `content`; any earlier content is deleted.
    void setContent(QWidget *content);
    // Takes ownership of the running program: its services and the root built over them. The root goes before
    // the services, so that nothing in it outlives what it uses.
    void run(std::unique_ptr<AppServices> services, QWidget *root);
    // The services of the running program; null before run() and on a failure screen.
    [[nodiscard]] AppServices *services() const { return m_services.get(); }
    [[nodiscard]] QWidget *content() const { return m_content.data(); }

    // Leaves full screen, maximised and minimised states and centres the window on its screen.
    void prepareForFirstShow();

    // Shows the window over the others and gives it the focus, restoring it when minimised
    // (a maximised window stays maximised).
    void bringToFront();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::unique_ptr<AppServices> m_services;
    QPointer<QWidget> m_content;
};

} // namespace quorvel::ui
