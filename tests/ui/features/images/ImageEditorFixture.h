#pragma once

#include "core/theme/AppColorSchemes.h"
#include "core/ui_state/SnackBarCenter.h"
#include "ui/dialogs/BlurDialog.h"
#include "ui/features/images/presentation/editor/ImageEditorContent.h"
#include "ui/features/images/presentation/editor/ImageEditorDialog.h"
#include "ui/theme/ThemeController.h"

#include <QTest>
#include <QWidget>
#include <optional>

namespace quorvel::test {

inline ImageFilter makeFilter(const QString &id, const QString &name, quint32 color = 0xFF3B82F6)
{
    const QDateTime created(QDate(2024, 1, 5), QTime(9, 0));
    return ImageFilter(id, name, color, created, created);
}

// Every short notice shown while it lives, in order.
class SnackRecorder
{
public:
    explicit SnackRecorder(SnackBarCenter &center)
    {
        center.closeCurrent();
        QObject::connect(&center.state(), &SnackUiStateValue::changed, &m_context, [this, &center] {
            for (const SnackUiAutoItem &item : center.state().value().autoItems) {
                if (!m_handles.contains(item.handle)) {
                    m_handles.append(item.handle);
                    messages.append(item.message);
                }
            }
        });
        for (const SnackUiAutoItem &item : center.state().value().autoItems) {
            m_handles.append(item.handle);
        }
    }

    QStringList messages;

private:
    QObject m_context;
    QList<int> m_handles;
};

// A themed window that plays the root's page host, and the image editor opened over it.
class ImageEditorFixture
{
public:
    explicit ImageEditorFixture(QSize windowSize = QSize(1280, 900), ThemeMode mode = ThemeMode::light)
        : theme(&window)
    {
        theme.apply(mode, AppColorSchemes::defaultAccent);
        window.resize(windowSize);
        window.show();
        window.activateWindow();
        m_exposed = QTest::qWaitForWindowActive(&window);
    }

    // Opens the editor; the result arrives later in `result`, with `closed` set. Null when the
    // window never showed or the editor did not open.
    ui::ImageEditorContent *open(ui::ImageEditorRequest request)
    {
        if (!m_exposed) {
            return nullptr;
        }
        run(std::move(request));
        return window.findChild<ui::ImageEditorContent *>();
    }

    // What the editor says; before the window, so that it outlives the editor.
    SnackBarCenter notices;
    QWidget window;
    ui::ThemeController theme;
    std::optional<ImageEditorResult> result;
    bool closed = false;

private:
    bool m_exposed = false;

    QCoro::Task<> run(ui::ImageEditorRequest request)
    {
        QCoro::Task<std::optional<ImageEditorResult>> dialog = ui::showImageEditorDialog(&window, std::move(request), notices);
        result = co_await std::move(dialog);
        closed = true;
    }
};

} // namespace quorvel::test
