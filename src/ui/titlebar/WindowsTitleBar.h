#pragma once

#include <QPointer>
#include <QWidget>

namespace quorvel {
class AppServices;
} // namespace quorvel

namespace quorvel::ui {

class CaptionButton;
class TitleBarActions;
class TitleBarCenterControls;
class TitleBarDialogs;
class TitleBarDragArea;

// The program's own caption, 36 pixels high across the top of the frameless window: the actions
// at the left, a drag area, the caption buttons at the right end, and the search field with the
// mode switch centred over the whole bar. The middle caption button follows the window's real
// state, also when the system maximises or restores the window.
class WindowsTitleBar final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barHeight = 36;
    static constexpr int dragGap = 6;

    // The bar's dialogs open over `dialogHost` (see TitleBarActions); `services` and `dialogs` outlive the bar.
    WindowsTitleBar(AppServices &services, TitleBarDialogs &dialogs, QWidget *dialogHost, QWidget *parent = nullptr);

    [[nodiscard]] bool isMaximized() const { return m_maximized; }

    [[nodiscard]] TitleBarActions *actions() const { return m_actions; }
    [[nodiscard]] TitleBarCenterControls *centerControls() const { return m_center; }
    [[nodiscard]] TitleBarDragArea *dragArea() const { return m_dragArea; }
    [[nodiscard]] CaptionButton *minimizeButton() const { return m_minimize; }
    [[nodiscard]] CaptionButton *maximizeButton() const { return m_maximize; }
    [[nodiscard]] CaptionButton *closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();
    void setMaximized(bool maximized);
    void toggleMinimized();
    void toggleMaximized();
    void placeCenterControls();

    TitleBarActions *m_actions;
    TitleBarDragArea *m_dragArea;
    CaptionButton *m_minimize;
    CaptionButton *m_maximize;
    CaptionButton *m_close;
    TitleBarCenterControls *m_center;
    QPointer<QWidget> m_watchedWindow;
    bool m_maximized = false;
};

} // namespace quorvel::ui
