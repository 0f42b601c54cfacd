#pragma once

#include "../../DialogHostFixture.h"
#include "core/ui_state/SnackBarCenter.h"
#include "ui/dialogs/BlurDialog.h"
#include "ui/features/images/presentation/editor/ImageEditorContent.h"
#include "ui/features/images/presentation/editor/ImageEditorDialog.h"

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
class ImageEditorFixture : public DialogHostFixture<ImageEditorResult>
{
public:
    explicit ImageEditorFixture(QSize windowSize = QSize(1280, 900), ThemeMode mode = ThemeMode::light)
        : DialogHostFixture(windowSize, mode)
    {
    }

    // Opens the editor; the result arrives later in `result`, with `closed` set. Null when the
    // window never showed or the editor did not open.
    ui::ImageEditorContent *open(ui::ImageEditorRequest request)
    {
        if (!isExposed()) {
            return nullptr;
        }
        keepAnswer(ui::showImageEditorDialog(&window, std::move(request), notices));
        return window.findChild<ui::ImageEditorContent *>();
    }

    // What the editor says.
    SnackBarCenter notices;
};

} // namespace quorvel::test
