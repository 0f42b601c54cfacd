#pragma once

#include "core/services/update/UpdateState.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace quorvel {
class UpdateService;
}

namespace quorvel::ui {

// The check the user starts by hand from the settings dialog: one check of the update service, then
// one notification that says how it ended. Update phases and an interrupted check say nothing here;
// the footer and the title bar show those. A build without an update server checks nothing and
// says so.
class ManualUpdateCheck
{
public:
    using Check = std::function<QCoro::Task<UpdateState>()>;
    using Notify = std::function<void(const QString &message)>;

    ManualUpdateCheck(Check check, Notify notify, bool hasServer = true);

    // A check of the given service; the service must outlive the running check.
    [[nodiscard]] static ManualUpdateCheck of(UpdateService &service, Notify notify);

    [[nodiscard]] QCoro::Task<void> run() const;

    // The notification for the state after a check, or none.
    [[nodiscard]] static std::optional<QString> messageFor(const UpdateState &state);
    [[nodiscard]] static QString noServerMessage();

private:
    Check m_check;
    Notify m_notify;
    bool m_hasServer;
};

} // namespace quorvel::ui
