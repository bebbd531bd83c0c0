#pragma once
// `tidewater adsim --flags FILE [--sessions N] [--minutes M] [--seed S] [--jobs J] [--json]`:
// what players would see of the ads under an ad-flags file, before it ships. It checks the
// file as `tidewater check --ad-flags` does, plays N sessions of M minutes headless, in
// parallel processes (J at a time, the machine's cores by default), with the file served as
// the studio's, and prints per format the requests, what was sent and refused (by reason),
// the networks' loads, fills and shows, ads per minute of play, estimated revenue and the
// share of the sessions' time spent in ads. The same seed gives the same report.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace tw::adsim {

struct AdsimOptions {
    std::string flags;         // the ad-flags file under test
    int sessions = 20;
    double minutes = 10;       // of play per session, game time
    std::uint64_t seed = 1;
    int jobs = 0;              // sessions at once; 0: the machine's cores
    bool json = false;         // the report as JSON
    bool keep = false;         // keep the run's folder (each session's configuration, data,
                               // log, result and state dump)
    std::string config;        // the base deployment configuration; empty: the content folder's
};

inline constexpr int kMaxSessions = 10000;
inline constexpr double kMaxMinutes = 240;
inline constexpr int kMaxJobs = 256;

/// The first thing wrong with the figures of `o` (sessions, minutes, jobs) as a message; empty
/// when they are fine.
std::string checkAdsimFigures(const AdsimOptions& o);

/// Runs the simulator; the report goes to `out`, progress and messages to `err` (`terminal`:
/// `err` is a terminal, so the progress bar redraws in place). `self` is this executable,
/// which the sessions run as. Returns 0, 1 when a session failed, 2 on bad input.
int runAdsim(const AdsimOptions& o, const std::filesystem::path& self, std::ostream& out, std::ostream& err, bool terminal);

}  // namespace tw::adsim
