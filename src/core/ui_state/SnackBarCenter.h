#pragma once

#include "core/ui_state/SnackPresenter.h"
#include "core/ui_state/SnackRequest.h"
#include "core/ui_state/SnackTimerFactory.h"
#include "core/ui_state/SnackUiStateValue.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace quorvel {

// The one queue behind the in-window notices: up to three short-lived notices that vanish after
// two seconds, and one persistent notice with a close button and a short waiting line behind it.
// Everything runs on the UI thread.
class SnackBarCenter final : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxAutoItems = 3;
    // The shown persistent notice plus the waiting ones.
    static constexpr int maxPersistentRequests = 3;

    explicit SnackBarCenter(std::unique_ptr<SnackTimerFactory> timers = SnackTimerFactory::system(),
                            QObject *parent = nullptr);
    ~SnackBarCenter() override;

    void showAuto(const QString &message);
    // A non-empty id that is already shown or waiting makes the call do nothing.
    void showPersistent(const QString &message, const QString &id = {});
    void closeCurrent();
    void closeAuto(int handle);

    // Detaches the previous presenter, if any, and attaches this one.
    void bindPresenter(SnackPresenter *presenter);

    [[nodiscard]] const SnackUiStateValue &state() const { return m_state; }

private:
    struct AutoItem
    {
        int handle = 0;
        SnackRequest request;
        std::unique_ptr<SnackTimer> timer;
    };

    [[nodiscard]] bool isShownOrWaiting(const QString &id) const;
    void enqueue(SnackRequest request);
    void insertByPriority(SnackRequest request);
    void showNext();
    void publish();

    // Declared first so that it outlives the timers of the items.
    std::unique_ptr<SnackTimerFactory> m_timers;
    std::deque<AutoItem> m_autoItems;
    std::vector<SnackRequest> m_waiting;
    std::optional<SnackRequest> m_current;
    int m_nextHandle = 0;
    QPointer<SnackPresenter> m_presenter;
    SnackUiStateValue m_state;
};

} // namespace quorvel
