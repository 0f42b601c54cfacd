/*
 * Collects what the update service needs from the platform, the endpoints and the settings, and
 * moves it into a new service. The settings store must be open, since the installation id is
 * obtained from it here.
 */
#include "core/bootstrap/ProgramUpdateService.h"

#include "core/platform/UpdatePlatform.h"
#include "core/services/update/UpdateEndpoints.h"
#include "core/services/update/UpdateKeyResolver.h"
#include "core/settings/SettingsWriter.h"

namespace quorvel {

std::unique_ptr<UpdateService> createProgramUpdateService(RecordStore &settings, UpdateServiceHooks hooks)
{
    const bool fromMsixPackage = platform::isRunningFromMsixPackage();
    const UpdateEndpoints endpoints = UpdateEndpoints::resolve();
    auto checker =
        std::make_unique<UpdateChecker>(endpoints.primary, endpoints.fallbacks, ensureUpdateInstallId(settings));
    // A key hook set by the caller wins. The resolver is held by shared_ptr because std::function
    // needs a copyable callable.
    if (!hooks.resolveKey) {
        hooks.resolveKey = [resolver = std::make_shared<const UpdateKeyResolver>()] { return resolver->resolve(); };
    }
    return std::make_unique<UpdateService>(std::move(checker),
                                           UpdateDownloadsFolder(UpdateDownloadsFolder::resolvePath(fromMsixPackage)),
                                           fromMsixPackage, std::move(hooks));
}

} // namespace quorvel
