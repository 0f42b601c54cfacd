#pragma once

#include <memory>

namespace quorvel {

class RecordStore;

// What the storage bootstrap hands to the root component. Everything here is created once and
// lives until the process ends.
struct AppDependencies
{
    std::shared_ptr<RecordStore> settingsBox;
};

} // namespace quorvel
