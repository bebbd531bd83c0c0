#pragma once
// The run's data directory (`--data-dir`): where the preferences file and the files of the
// service kits (consent state, analytics records, crash reports, tokens) live. Provided to the
// engine as a service by the platform set-up; a run without it keeps those files nowhere.
#include <filesystem>

namespace tw {

struct DataDirectory {
    std::filesystem::path path;
};

}  // namespace tw
