#pragma once
// One simulated session, in a process of its own (the engine keeps state per process: its
// main-thread checks, its registries and the sandbox networks' tally). The simulator prepares
// a folder per session: session.json (index, seed, minutes), game.toml (the deployment
// configuration with the studio server serving the ad-flags file under test and the sandbox
// networks seeded) and an empty data directory, so every session is a new player's first.
// The session plays the game headless in that folder: the simulated player walks the menus,
// the autopilot drives, and the policy's decisions and the sandbox networks' tally are counted
// until the minutes of play are up. It writes result.json in the folder, and the game's state
// at the end as dump.json (docs/state-dump.md).
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/adsim/session_result.hpp"

struct AdDecision;

namespace tw::adsim {

struct SessionPlan {
    int index = 0;
    std::uint64_t seed = 0;  // the session's own seed (see sessionSeed)
    double minutes = 10;     // minutes of play, game time
};

nlohmann::json toJson(const SessionPlan& s);
/// Throws std::runtime_error when `j` is not a session plan.
SessionPlan sessionSpecFromJson(const nlohmann::json& j);

/// The seed of session `index` of a run seeded `runSeed`: the same pair gives the same seed,
/// neighbouring indices far-apart ones. Below 2^63, so configuration files hold it.
std::uint64_t sessionSeed(std::uint64_t runSeed, int index);
/// The seeds a session gives its parts: the game's random numbers, the simulated player, the
/// AdMob sandbox and the MAX sandbox (all below 2^63).
struct PartSeeds {
    std::uint64_t game, player, admob, max;
};
PartSeeds partSeeds(std::uint64_t sessionSeed);

/// Adds the policy's decision `d` to `result`: its format's requests, and what was sent or,
/// by reason, refused; the start-up's game time. Hides and removals of banners are not
/// requests and are left out.
void countDecision(SessionResult& result, const AdDecision& d);

/// Plays the session `plan` in `dir` (game.toml, data/), writing "played SECONDS" lines to
/// `progress` as play goes on; null (with the message on `err`) when the game cannot start.
std::optional<SessionResult> playSession(const SessionPlan& plan, const std::filesystem::path& dir, std::ostream& progress, std::ostream& err);

/// The session process: reads dir/session.json, plays it, writes dir/result.json. Returns the
/// exit code (0, or 2 when the session could not be played or its result written).
int runSessionIn(const std::filesystem::path& dir, std::ostream& progress, std::ostream& err);

}  // namespace tw::adsim
