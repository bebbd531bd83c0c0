#pragma once
// The run's data directory (--data-dir; by default $XDG_DATA_HOME/tidewater): where the
// preferences and the other files a run keeps for the next one live.
#include <filesystem>

namespace tw {

struct DataDirectory {
    std::filesystem::path path;
};

}  // namespace tw
