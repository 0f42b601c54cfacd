#pragma once

#include "app/AppDependencies.h"
#include "app/StorageBootstrap.h"
#include "core/services/update/UpdateService.h"
#include "core/storage/StoreRegistry.h"
#include "ui/shell/QuorvelApp.h"

#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace quorvel::test {

// A fresh library in a temporary data folder, opened the way start-up opens it, and the inputs of
// the root component over it. The update service it builds never reaches a server: it finds no
// running version and skips every check.
class ShellFixture
{
public:
    ShellFixture()
    {
        qputenv("FERL_DATA_DIR", m_dir.path().toUtf8());
        dependencies = StorageBootstrap(registry).run();
    }
    ~ShellFixture() { registry.closeAll(); }

    ShellFixture(const ShellFixture &) = delete;
    ShellFixture &operator=(const ShellFixture &) = delete;

    [[nodiscard]] ui::QuorvelAppInputs appInputs()
    {
        ui::QuorvelAppInputs inputs;
        inputs.phraseRepository = dependencies.phraseRepository;
        inputs.imageRepository = dependencies.imageRepository;
        inputs.settingsBox = dependencies.settingsBox;
        inputs.exportImportService = dependencies.exportImportService;
        inputs.imageExportImportService = dependencies.imageExportImportService;
        inputs.closeAllStores = [this] { registry.closeAll(); };
        inputs.makeUpdateService = [this](UpdateServiceHooks hooks) {
            capturedHooks = hooks;
            return makeOfflineUpdateService(std::move(hooks));
        };
        return inputs;
    }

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

    QTemporaryDir m_dir;
    StoreRegistry registry;
    AppDependencies dependencies;
    std::optional<UpdateServiceHooks> capturedHooks;
};

} // namespace quorvel::test
