/*
 * Takes the simulator from its options to the printed report. Input is checked first, then the run
 * folder is filled, the session pool plays the sessions, and their results are aggregated. Bad
 * input or a failed preparation returns 2 before any session starts, and a failure in the pool
 * returns 1 without a report. Only the report goes to `out`; progress, warnings and errors go to
 * `err`, so the JSON can be piped on.
 */
#include "app/adsim/adsim_command.hpp"

#include <fstream>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/ad_flags_check.hpp"
#include "app/adsim/ad_report.hpp"
#include "app/adsim/progress_bar.hpp"
#include "app/adsim/run_folder.hpp"
#include "app/adsim/session_pool.hpp"
#include "engine/platform/game_config.hpp"
#include "engine/scenefile/content_dir.hpp"

namespace tw::adsim {
namespace {

// `std::to_string` would give six decimals; this way a limit of 240 prints as "240" and a wrong
// value of 300 as "300.00".
std::string fixed(double v, int decimals) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(decimals);
    s << v;
    return s.str();
}

}  // namespace

std::string checkAdsimFigures(const AdsimOptions& o) {
    if (o.sessions < 1 || o.sessions > kMaxSessions)
        return "--sessions must be 1 to " + std::to_string(kMaxSessions) + ", got " + std::to_string(o.sessions);
    if (!(o.minutes > 0 && o.minutes <= kMaxMinutes))  // NaN fails too
        return "--minutes must be above 0 and at most " + fixed(kMaxMinutes, 0) + ", got " + fixed(o.minutes, 2);
    if (o.jobs < 0 || o.jobs > kMaxJobs) return "--jobs must be 0 (the machine's cores) to " + std::to_string(kMaxJobs) + ", got " + std::to_string(o.jobs);
    return {};
}

int runAdsim(const AdsimOptions& o, const std::filesystem::path& self, std::ostream& out, std::ostream& err, bool terminal) {
    if (o.flags.empty()) {
        err << "tidewater adsim: name the ad-flags file to simulate with --flags FILE\n";
        return 2;
    }
    if (const std::string bad = checkAdsimFigures(o); !bad.empty()) {
        err << "tidewater adsim: " << bad << "\n";
        return 2;
    }
    const auto content = findContentDir();
    std::error_code ec;
    if (!content || !std::filesystem::is_directory(*content, ec)) {
        err << "tidewater adsim: no content folder found; name one with --content DIR\n";
        return 2;
    }
    const std::filesystem::path contentDir = std::filesystem::absolute(*content, ec);
    // A configuration named by the user must exist, while a missing default one is allowed: its
    // path is cleared, and `prepareSession` then starts from an empty text.
    std::filesystem::path baseConfig = o.config.empty() ? contentDir / "config" / "game.toml" : std::filesystem::path(o.config);
    GameConfig config;
    if (std::filesystem::exists(baseConfig, ec)) {
        try {
            config = GameConfig::load(baseConfig);
        } catch (const ConfigError& e) {
            err << "tidewater adsim: " << e.what() << "\n";
            return 2;
        }
    } else if (!o.config.empty()) {
        err << "tidewater adsim: " << o.config << ": no such configuration file\n";
        return 2;
    } else {
        baseConfig.clear();  // the built-in defaults
    }

    // The file as `tidewater check --ad-flags` sees it: errors stop here, warnings are shown.
    const AdFlagsCheck check = checkAdFlagsFile(o.flags, config.app.packageId, err);
    if (!check.readable) return 2;
    if (check.errors > 0) {
        err << "tidewater adsim: " << o.flags << " has errors (above); nothing simulated\n";
        return 2;
    }
    std::ifstream in(o.flags, std::ios::binary);
    std::ostringstream flagsText;
    flagsText << in.rdbuf();

    // `hardware_concurrency` may return 0, hence the floor of 1. With `--jobs 0` on 8 cores, 20
    // sessions run 8 at a time and 3 sessions run 3 at a time.
    const int jobs = std::min(o.sessions, o.jobs > 0 ? o.jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency())));
    std::vector<std::filesystem::path> dirs;
    // Declared outside the `try` because the folder must outlive the pool, whose sessions read and
    // write in it. Its destructor removes it on every return path unless `keep` was called.
    std::optional<RunFolder> folder;
    try {
        folder.emplace();
        std::filesystem::path studio = config.servers.studioRoot;
        // A relative studio root counts from the content folder, not from the current directory.
        if (!studio.empty() && studio.is_relative()) studio = contentDir / studio;
        folder->prepareStudio(studio, flagsText.str());
        for (int i = 0; i < o.sessions; ++i) dirs.push_back(folder->prepareSession(SessionPlan{i, sessionSeed(o.seed, i), o.minutes}, baseConfig));
    } catch (const std::exception& e) {
        err << "tidewater adsim: " << e.what() << "\n";
        return 2;
    }

    // The pool appends the session's folder as the last argument, so `--run-session` must stay at
    // the end.
    const std::vector<std::string> command = {self.string(), "--content", contentDir.string(), "adsim", "--run-session"};
    // In seconds of play, the unit the pool reports: 20 sessions of 10 minutes make 12000.
    const double total = o.sessions * o.minutes * 60.0;
    ProgressBar bar(err, terminal, "adsim");
    const auto detail = [&](int ended) { return std::to_string(ended) + "/" + std::to_string(o.sessions) + " sessions, " + std::to_string(jobs) + " at a time"; };
    bar.update(0, total, detail(0));
    const PoolOutcome outcome = runSessionPool(command, dirs, jobs, [&](double played, int ended) { bar.update(played, total, detail(ended)); });
    if (!outcome.failures.empty()) {
        // Counts the results collected, which leaves out sessions that ended in failure.
        bar.finish(detail(static_cast<int>(outcome.results.size())) + ", failed");
        for (const std::string& f : outcome.failures) err << "tidewater adsim: " << f << "\n";
        // The failure messages name log files in this folder, so it has to survive the return.
        folder->keep();
        err << "tidewater adsim: the sessions' folders are kept in " << folder->path().string() << "\n";
        return 1;
    }
    bar.finish(detail(o.sessions));

    if (o.keep) {
        folder->keep();
        err << "tidewater adsim: the sessions' folders are in " << folder->path().string() << "\n";
    }
    const AdReport report = aggregate(outcome.results, o.flags, o.seed, o.minutes);
    if (o.json) out << toJson(report).dump(2) << "\n";
    else writeTable(report, out);
    return 0;
}

}  // namespace tw::adsim
