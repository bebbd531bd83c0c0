// `tidewater adsim`: bad arguments and flags files refused before anything is played, the
// session seeds and the configuration that carries them to the sandbox networks, and one
// short end-to-end run whose report repeats byte for byte under the same seed.
#include "app/adsim/adsim_command.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "app/adsim/run_folder.hpp"
#include "app/adsim/session_runner.hpp"
#include "engine/platform/game_config.hpp"
#include "engine/scenefile/content_dir.hpp"
#include "kits/adsandbox/sandbox_settings.hpp"
#include "tests/support/temp_dir.hpp"

namespace tw::adsim {
namespace {

// The content folder must be found for these tests to run: the result is dereferenced at once.
std::string shippedFlags() { return (*findContentDir() / "studio" / "adflags" / "ShowAdsFlags.json").string(); }

// Tries the limits from both sides: kMaxSessions passes and kMaxSessions + 1 does not. Zero is a
// valid number of jobs but not of sessions or minutes.
TEST(AdsimCommand, RefusesFiguresOutOfRange) {
    struct Case {
        int sessions;
        double minutes;
        int jobs;
        const char* names;  // what the message names; empty: accepted
    };
    // NaN needs its own case because each ordering comparison with it is false: a check such as
    // "minutes <= 0 or minutes > kMaxMinutes" lets it through.
    const Case cases[] = {
        {1, 10, 0, ""},          {kMaxSessions, kMaxMinutes, kMaxJobs, ""}, {2, 0.5, 3, ""},
        {0, 10, 0, "--sessions"}, {kMaxSessions + 1, 10, 0, "--sessions"},   {-3, 10, 0, "--sessions"},
        {1, 0, 0, "--minutes"},   {1, -1, 0, "--minutes"},                    {1, kMaxMinutes + 1, 0, "--minutes"},
        {1, std::nan(""), 0, "--minutes"}, {1, INFINITY, 0, "--minutes"},     {1, 10, -1, "--jobs"},
        {1, 10, kMaxJobs + 1, "--jobs"},
    };
    for (const Case& c : cases) {
        AdsimOptions o;
        o.sessions = c.sessions;
        o.minutes = c.minutes;
        o.jobs = c.jobs;
        const std::string message = checkAdsimFigures(o);
        if (*c.names == '\0') EXPECT_EQ(message, "") << c.sessions << " " << c.minutes << " " << c.jobs;
        else EXPECT_EQ(message.rfind(c.names, 0), 0u) << message;
    }
}

TEST(AdsimCommand, RefusesAMissingOrBrokenFlagsFileBeforePlayingAnything) {
    testing::TempDir dir;
    // Valid JSON with text where a number belongs, so parsing succeeds and the check of the values
    // has to catch it; the next file fails at parsing already.
    std::ofstream(dir / "broken.json") << R"({"AdIds": [{"BundleId": "com.tidewater.shipdriving", "InterstitialAdDelayTime": "ten"}]})";
    std::ofstream(dir / "notjson.json") << "{ not json";
    struct Case {
        std::string flags;
        std::string said;
    };
    // "(above)" in the last two messages points to the detailed errors printed before them. The
    // folder case expects a message of its own instead of the one for an unreadable file.
    const Case cases[] = {
        {"", "name the ad-flags file to simulate with --flags FILE"},
        {(dir / "missing.json").string(), "missing.json: cannot read the file"},
        {dir.path().string(), "is a folder, not an ad-flags file"},
        {(dir / "broken.json").string(), "has errors (above); nothing simulated"},
        {(dir / "notjson.json").string(), "has errors (above); nothing simulated"},
    };
    for (const Case& c : cases) {
        AdsimOptions o;
        o.flags = c.flags;
        std::ostringstream out, err;
        // The path in the second argument does not exist, so a refusal cannot depend on running
        // anything from it. Exit code 2 marks a refused call, and the report stream must stay
        // empty.
        EXPECT_EQ(runAdsim(o, "/nonexistent/tidewater", out, err, false), 2) << c.flags;
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "") << c.flags;
    }
    // With a good flags file the figures still have to be checked by runAdsim itself, not just by
    // checkAdsimFigures.
    AdsimOptions o;
    o.flags = shippedFlags();
    o.minutes = 0;
    std::ostringstream out, err;
    EXPECT_EQ(runAdsim(o, "/nonexistent/tidewater", out, err, false), 2);
    EXPECT_NE(err.str().find("--minutes must be above 0"), std::string::npos) << err.str();
}

TEST(AdsimCommand, SessionSeedsRepeatAndDiffer) {
    // Collects the seeds of 1000 session indexes; a repeated value would leave the set smaller
    // than 1000.
    std::set<std::uint64_t> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t s = sessionSeed(42, i);
        EXPECT_EQ(s, sessionSeed(42, i));
        // Below 2^63 a seed fits a signed 64-bit integer, the range of integers in the TOML
        // configuration that carries it.
        EXPECT_LT(s, 1ull << 63);
        seen.insert(s);
        const PartSeeds p = partSeeds(s);
        EXPECT_LT(p.admob, 1ull << 63);
        // The two networks of a session must not share a seed.
        EXPECT_NE(p.admob, p.max);
    }
    EXPECT_EQ(seen.size(), 1000u);
    // The base seed has to matter too: the same session index under 42 and 43 gives different
    // seeds.
    EXPECT_NE(sessionSeed(42, 0), sessionSeed(43, 0));
}

TEST(AdsimCommand, TheSessionConfigurationServesTheFlagsAndSeedsBothNetworks) {
    testing::TempDir dir;
    std::ifstream shipped(*findContentDir() / "config" / "game.toml");
    std::ostringstream base;
    base << shipped.rdbuf();
    const PartSeeds seeds = partSeeds(sessionSeed(5, 3));
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the loaders below read it. Holding it in a named variable would need an explicit
    // close.
    std::ofstream(dir / "game.toml") << sessionConfig(base.str(), dir / "studio", seeds);

    const GameConfig config = GameConfig::load(dir / "game.toml");
    EXPECT_EQ(config.servers.studioRoot, (dir / "studio").string());
    EXPECT_EQ(config.servers.adFlagsUrl, kFlagsUrl);
    EXPECT_TRUE(config.network.loopbackOnly);
    EXPECT_EQ(config.app.packageId, "com.tidewater.shipdriving");  // the rest stands as it was
    // The flag chooses the network whose settings are read: true gives the AdMob seed, false the
    // MAX one. Swapped seeds would fail both lines.
    EXPECT_EQ(adsandbox::SandboxSettings::load(dir / "game.toml", true).seed, seeds.admob);
    EXPECT_EQ(adsandbox::SandboxSettings::load(dir / "game.toml", false).seed, seeds.max);
    // The seed is written into tables that hold other settings, and those must survive.
    EXPECT_DOUBLE_EQ(adsandbox::SandboxSettings::load(dir / "game.toml", true).format(adsandbox::AdFormat::Interstitial).revenue, 0.004);

    // Without a base configuration the tables are made.
    std::ofstream(dir / "bare.toml") << sessionConfig("", dir / "studio", seeds);
    EXPECT_EQ(adsandbox::SandboxSettings::load(dir / "bare.toml", false).seed, seeds.max);
    // An unclosed table header is not valid TOML, and a broken base has to throw instead of
    // yielding a configuration.
    EXPECT_THROW(sessionConfig("[servers", dir / "studio", seeds), std::runtime_error);
}

// Runs the built program through the shell and returns its standard output. Error output is
// dropped so that it cannot mix with the JSON. The arguments reach the shell as they are, so the
// caller must quote paths.
std::string run(const std::string& args) {
    const std::string command = std::string("'") + TIDEWATER_EXE + "' adsim " + args + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    // An empty result still fails the caller, since parsing an empty string as JSON throws.
    if (pipe == nullptr) return {};
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    // pclose gives the wait status, which is 0 only when the program ended normally with exit code
    // 0.
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return out;
}

TEST(AdsimCommand, TwoShortSessionsGiveTheSameReportForTheSameSeed) {
    // With two jobs the sessions can run side by side, and the report must not depend on which
    // ends first.
    const std::string args = "--flags '" + shippedFlags() + "' --sessions 2 --minutes 1 --seed 9 --jobs 2 --json";
    const std::string first = run(args);
    EXPECT_EQ(run(args), first);
    const nlohmann::json report = nlohmann::json::parse(first);
    EXPECT_EQ(report["sessions"], 2);
    EXPECT_EQ(report["seed"], 9);
    // Two sessions of one minute make 120 s. Each may run slightly past its minute, but together
    // by less than a second.
    EXPECT_GE(report["playSeconds"].get<double>(), 120.0);
    EXPECT_LT(report["playSeconds"].get<double>(), 121.0);
    EXPECT_GE(report["sessionSeconds"].get<double>(), report["playSeconds"].get<double>());
    EXPECT_EQ(report["levels"]["started"], 2);  // each player got through the menus into a level
    for (const char* f : {"banner", "interstitial", "rewarded", "app-open"}) EXPECT_TRUE(report["formats"].contains(f)) << f;
}

}  // namespace
}  // namespace tw::adsim
