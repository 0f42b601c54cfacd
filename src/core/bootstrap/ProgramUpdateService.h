#pragma once

#include "core/services/update/UpdateService.h"

#include <memory>

namespace quorvel {

class RecordStore;

// Builds the update service the way the running program uses it: whether it runs from an MSIX
// package, the server addresses, the installation id kept in the settings, the downloads folder
// and the key found in secrets.yaml. Nothing is fetched until the service is started.
[[nodiscard]] std::unique_ptr<UpdateService> createProgramUpdateService(RecordStore &settings,
                                                                        UpdateServiceHooks hooks);

} // namespace quorvel
