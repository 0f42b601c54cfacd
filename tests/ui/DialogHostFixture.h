#pragma once

#include "core/theme/AppColorSchemes.h"
#include "ui/theme/ThemeController.h"

#include <QCoro/QCoroTask>
#include <QTest>
#include <QWidget>
#include <optional>

namespace quorvel::test {

// A themed, active window that plays the root's page host, and the answer of the dialog opened
// over it: `result` once it closes, with `closed` set.
template <typename Result> class DialogHostFixture
{
public:
    DialogHostFixture(QSize windowSize, ThemeMode mode) : theme(&window)
    {
        theme.apply(mode, AppColorSchemes::defaultAccent);
        window.resize(windowSize);
        window.show();
        window.activateWindow();
        m_exposed = QTest::qWaitForWindowActive(&window);
    }

    DialogHostFixture(const DialogHostFixture &) = delete;
    DialogHostFixture &operator=(const DialogHostFixture &) = delete;

    QWidget window;
    ui::ThemeController theme;
    std::optional<Result> result;
    bool closed = false;

protected:
    // False when the window never showed: nothing can open over it.
    [[nodiscard]] bool isExposed() const { return m_exposed; }

    QCoro::Task<> keepAnswer(QCoro::Task<std::optional<Result>> dialog)
    {
        result = co_await std::move(dialog);
        closed = true;
    }

private:
    bool m_exposed = false;
};

} // namespace quorvel::test
