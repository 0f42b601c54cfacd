#pragma once

#include "ui/shell/WindowPlacement.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>

class QWidget;

namespace quorvel {
class RecordStore;
}

namespace quorvel::ui {

// Remembers the window's size, position and maximised state in the settings store and puts the
// window back there at the next start. A place that lies off every screen connected now is not
// used: the window keeps the remembered size, centred. Writes follow a move or resize after a
// short pause, and at once when the window closes.
class WindowGeometryMemory final : public QObject
{
    Q_OBJECT

public:
    static constexpr int saveDelayMs = 800;

    WindowGeometryMemory(QWidget &window, std::shared_ptr<RecordStore> settings, QObject *parent = nullptr);

    // Applies the remembered placement; without one the window stays where it is.
    void restore();
    // Writes the current placement when it differs from the stored one; quietly skipped once the
    // store is closed (before an update installer starts).
    void save();

    [[nodiscard]] std::optional<WindowPlacement> remembered() const;
    [[nodiscard]] WindowPlacement current() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    std::shared_ptr<RecordStore> m_settings;
    QTimer m_saveTimer;
};

} // namespace quorvel::ui
