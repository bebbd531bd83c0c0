/*
 * Plays one session frame by frame on a virtual clock and gathers what the ads did. runSessionIn
 * reads the plan, hands it to playSession and writes the result. playSession fills that result
 * from three sources: countDecision adds policy decisions as the log reports them, the loop adds
 * up time, and the networks' tally and the player's level counts are copied in once after the
 * loop. The player and the autopilot act inside the engine's input stage.
 */
#include "app/adsim/session_runner.hpp"

#include <chrono>
#include <fstream>
#include <ostream>
#include <stdexcept>

#include "app/adsim/simulated_player.hpp"
#include "app/autopilot.hpp"
#include "app/runner.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/reachability.hpp"
#include "engine/platform/atomic_file.hpp"
#include "game/ads/ad_decision_log.hpp"
#include "kits/adsandbox/sandbox_tally.hpp"

namespace tw::adsim {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// A session whose game time stands still (an ad or a screen that never goes) ends after this
// many times its minutes of real time, plus a margin.
constexpr double kRealTimeFactor = 3.0, kRealTimeMargin = 600.0;
// A progress line every this many seconds of play.
constexpr double kProgressEvery = 5.0;
// 2026-06-01 12:00:00 UTC.
constexpr std::int64_t kSessionStartUnixTime = 1780315200;

// Every step can be undone on 64 bits (an addition, xors with a shifted copy, multiplications by
// odd numbers), so different inputs give different outputs, while inputs one apart come out far
// from each other.
std::uint64_t splitmix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
constexpr std::uint64_t kBelow63 = (1ull << 63) - 1;

// InterstitialAsRewarded counts under Rewarded, not Interstitial. Empty means that the request
// belongs to no format's counts.
std::optional<Format> formatOf(AdRequest r) {
    switch (r) {
        case AdRequest::BannerLoad:
        case AdRequest::Banner: return Format::Banner;
        case AdRequest::Interstitial: return Format::Interstitial;
        case AdRequest::InterstitialAsRewarded:
        case AdRequest::Rewarded: return Format::Rewarded;
        case AdRequest::AppOpen:
        case AdRequest::AppOpenOnForeground:
        case AdRequest::AppOpenOnResume: return Format::AppOpen;
        case AdRequest::StartUp:
        case AdRequest::BannerHide:
        case AdRequest::BannerDestroy: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

nlohmann::json toJson(const SessionPlan& s) { return {{"index", s.index}, {"seed", s.seed}, {"minutes", s.minutes}}; }

SessionPlan sessionSpecFromJson(const nlohmann::json& j) {
    try {
        return SessionPlan{j.at("index").get<int>(), j.at("seed").get<std::uint64_t>(), j.at("minutes").get<double>()};
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("not a session: ") + e.what());
    }
}

std::uint64_t sessionSeed(std::uint64_t runSeed, int index) {
    // runSeed is mixed before the index goes in, because a plain xor would make run 1, index 2 and
    // run 2, index 1 the same (both 3).
    return splitmix(splitmix(runSeed) ^ static_cast<std::uint64_t>(index)) & kBelow63;
}

PartSeeds partSeeds(std::uint64_t seed) {
    return PartSeeds{splitmix(seed ^ 1) & kBelow63, splitmix(seed ^ 2) & kBelow63, splitmix(seed ^ 3) & kBelow63, splitmix(seed ^ 4) & kBelow63};
}

void countDecision(SessionResult& result, const AdDecision& d) {
    std::string reason;
    // Reasons are joined into one key, such as "a; b", so a request refused for two reasons still
    // counts once.
    for (AdReason r : d.reasons) reason += (reason.empty() ? "" : "; ") + std::string(toString(r));
    if (reason.empty()) reason = toString(d.verdict);
    if (d.request == AdRequest::StartUp) {
        // The first start keeps its time; start-up decisions after it change nothing.
        if (result.adStartUpAt) return;
        if (d.verdict == AdVerdict::Started) {
            result.adStartUpAt = d.gameTime;
            result.adStartUpWait.clear();
        } else if (d.verdict == AdVerdict::Waiting) {
            result.adStartUpWait = reason;
        }
        return;
    }
    const std::optional<Format> format = formatOf(d.request);
    if (!format) return;
    FormatCounts& c = result.at(*format);
    ++c.requests;
    // Exactly one of the two grows, so requests stays equal to sent plus the sum of all refusals.
    if (d.verdict == AdVerdict::Sent || d.verdict == AdVerdict::Forwarded || d.verdict == AdVerdict::Started) ++c.sent;
    else ++c.refusals[reason];
}

std::optional<SessionResult> playSession(const SessionPlan& plan, const std::filesystem::path& dir, std::ostream& progress, std::ostream& err) {
    const PartSeeds seeds = partSeeds(plan.seed);
    RunOptions o;
    o.config = (dir / "game.toml").string();
    o.dataDir = (dir / "data").string();
    o.seed = seeds.game;
    o.framesPerSecond = 60;
    o.dumpState = (dir / "dump.json").string();
    // Every session starts at the same calendar time, so what depends on the date repeats too.
    o.startTime = std::chrono::system_clock::time_point(std::chrono::seconds(kSessionStartUnixTime));
    adsandbox::SandboxTally& tally = adsandbox::SandboxTally::process();
    // The tally belongs to the whole process, so it is emptied before the game starts; the totals
    // copied after the loop are then this session's.
    tally.reset();
    int code = 0;
    // The simulated device is always online: the flags, not the machine's network, decide.
    const std::unique_ptr<Session> session = startSession(o, true, err, code, [](Engine& engine) {
        if (Reachability* r = engine.service<Reachability>()) r->force(NetworkReachability::ReachableViaLocalAreaNetwork);
    });
    if (!session) return std::nullopt;
    Engine& engine = *session->engine;

    SessionResult result;
    result.index = plan.index;
    result.seed = plan.seed;
    AdDecisionLog::of(engine).listen([&result](const AdDecision& d) { countDecision(result, d); });
    SimulatedPlayer player(engine, seeds.player);
    Autopilot autopilot(engine);
    bool adUp = false;
    // adUp is captured by reference and set after each frame, so this sees the previous frame's
    // ads. The player moves first, so an app just sent to the background is not driven in the same
    // frame.
    engine.addInputStage([&] {
        player.step(adUp);
        if (!player.away()) autopilot.step();
    });

    const double target = plan.minutes * 60.0;
    // A plan of 10 minutes has a target of 600 s and a limit of 600 * 3 + 600 = 2400 s.
    const double realLimit = target * kRealTimeFactor + kRealTimeMargin;
    double nextProgress = kProgressEvery;
    while (result.playSeconds < target && result.sessionSeconds < realLimit && !engine.quitRequested()) {
        const double game = engine.time().time(), real = engine.time().realTime();
        runVirtualFrame(engine, kFrame);
        // Tested after the frame, so the frame in which the player leaves is not counted as play.
        if (!player.away()) result.playSeconds += engine.time().time() - game;
        const double elapsed = engine.time().realTime() - real;
        result.sessionSeconds += elapsed;
        adUp = false;
        for (Format f : kAllFormats) {
            // Formats are timed separately: when a banner and a full-screen ad are up together,
            // both gain the same seconds. Only full-screen ones hold the player back.
            const bool up = f == Format::Banner ? tally.bannersVisible() > 0 : tally.fullScreenUp(f) > 0;
            if (up) result.at(f).secondsOnScreen += elapsed;
            if (up && f != Format::Banner) adUp = true;
        }
        if (result.playSeconds >= nextProgress) {
            progress << "played " << result.playSeconds << "\n" << std::flush;
            // Counted from the time reached, not from the last mark, so one long frame gives one
            // line and not a burst.
            nextProgress = result.playSeconds + kProgressEvery;
        }
    }
    for (Format f : kAllFormats) {
        const adsandbox::FormatTally t = tally.of(f);
        FormatCounts& c = result.at(f);
        c.loads = t.loads;
        c.fills = t.fills;
        c.shows = t.shows;
        c.revenue = t.revenue;
    }
    result.levelsStarted = player.levelsStarted();
    result.levelsCompleted = player.levelsCompleted();
    result.levelsFailed = player.levelsFailed();
    // The game's state at the end, for a look into the session (kept with --keep).
    if (finishSession(*session, nullptr, o, err) != 0) return std::nullopt;
    return result;
}

int runSessionIn(const std::filesystem::path& dir, std::ostream& progress, std::ostream& err) {
    SessionPlan plan;
    // A missing file, broken JSON and a wrong plan end alike: a message and exit code 2.
    try {
        std::ifstream in(dir / "session.json");
        if (!in) throw std::runtime_error("cannot read " + (dir / "session.json").string());
        plan = sessionSpecFromJson(nlohmann::json::parse(in));
    } catch (const std::exception& e) {
        err << "tidewater adsim: " << e.what() << "\n";
        return 2;
    }
    const std::optional<SessionResult> result = playSession(plan, dir, progress, err);
    if (!result) return 2;
    if (const std::string why = replaceFileContents(dir / "result.json", toJson(*result).dump()); !why.empty()) {
        err << "tidewater adsim: cannot write " << (dir / "result.json").string() << ": " << why << "\n";
        return 2;
    }
    return 0;
}

}  // namespace tw::adsim
