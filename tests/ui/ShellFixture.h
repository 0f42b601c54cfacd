#pragma once

#include "core/bootstrap/AppServices.h"
#include "core/features/labels/RepositoryTestStores.h"
#include "core/bootstrap/StorageBootstrap.h"
#include "core/services/update/UpdateService.h"
#include "core/storage/StoreRegistry.h"
#include "core/ui_state/ActiveOverlayId.h"
#include "core/ui_state/DialogOpenFlag.h"
#include "core/ui_state/SearchTextBuffer.h"
#include "core/ui_state/SnackBarCenter.h"
#include "ui/shell/QuorvelApp.h"

#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace quorvel::test {

// A fresh library in a temporary data folder, opened the way start-up opens it, and the services of the program
// over it. The update service it builds never reaches a server: it finds no running version and skips every check.
// The writes of chosen stores can be made to fail.
class ShellFixture
{
public:
    ShellFixture() : registry(RepositoryTestStores::opener(m_failures))
    {
        qputenv("FERL_DATA_DIR", m_dir.path().toUtf8());
        services = std::make_unique<AppServices>(StorageBootstrap(registry).openStores(), registry,
                                                 [this](UpdateServiceHooks hooks) {
                                                     capturedHooks = hooks;
                                                     return makeOfflineUpdateService(std::move(hooks));
                                                 });
    }
    ~ShellFixture()
    {
        services.reset();
        registry.closeAll();
    }

    ShellFixture(const ShellFixture &) = delete;
    ShellFixture &operator=(const ShellFixture &) = delete;

    [[nodiscard]] std::unique_ptr<UpdateService> makeOfflineUpdateService(UpdateServiceHooks hooks = {}) const
    {
        hooks.resolveKey = []() -> QCoro::Task<QString> { co_return QString(); };
        hooks.loadVersion = []() -> QCoro::Task<QString> { co_return QString(); };
        auto checker = std::make_unique<UpdateChecker>(QStringLiteral("http://127.0.0.1:9"), QStringList(),
                                                       QStringLiteral("0123456789abcdef0123456789abcdef"));
        return std::make_unique<UpdateService>(std::move(checker),
                                               UpdateDownloadsFolder(m_dir.filePath(QStringLiteral("updates"))), false,
                                               std::move(hooks));
    }

    // From now on every write to that store fails ("settings", "phrasesBox", ...).
    void failWrites(const QString &storeName) { m_failures->failStore(storeName); }

    QTemporaryDir m_dir;
    std::shared_ptr<WriteFailures> m_failures = std::make_shared<WriteFailures>();
    StoreRegistry registry;
    std::optional<UpdateServiceHooks> capturedHooks;
    std::unique_ptr<AppServices> services;
};

} // namespace quorvel::test
