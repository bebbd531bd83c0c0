#pragma once
// Runs the sessions of a simulator run as processes of their own, at most `jobs` at once: each
// is the given command followed by its folder, with its standard output (the progress lines
// "played SECONDS") read here and its standard error kept in the folder's log.txt. A session
// counts once its process has ended with 0 and left a readable result.json.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/adsim/session_result.hpp"

namespace tw::adsim {

struct PoolOutcome {
    std::vector<SessionResult> results;  // of the sessions that succeeded, in the order they ended
    std::vector<std::string> failures;   // one message per session that did not
};

/// Runs `command` + one folder of `dirs` per session, `jobs` (at least 1) at a time. After
/// each progress line or session end, `onProgress` hears the seconds of play so far over all
/// sessions and how many have ended. After a failure no new session starts; the ones under
/// way finish.
PoolOutcome runSessionPool(const std::vector<std::string>& command, const std::vector<std::filesystem::path>& dirs, int jobs,
                           const std::function<void(double played, int ended)>& onProgress);

}  // namespace tw::adsim
