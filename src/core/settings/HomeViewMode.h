#pragma once

namespace quorvel {

// Which kind of card the main screen shows.
enum class HomeViewMode { phrases, images };

} // namespace quorvel
