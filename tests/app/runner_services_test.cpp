// The headless runner's platform services: preferences kept in the data directory between
// runs, the configuration from --config, the links and device sections of the dump, and network
// outcomes handed over at the same frame in every run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <future>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner.hpp"
#include "engine/platform/sqlite_preferences.hpp"
#include "tests/support/command_run.hpp"
#include "tests/support/temp_dir.hpp"

namespace tw::testing {
namespace {

// Runs short headless sessions on the demo scene and looks at what they leave behind: the
// preferences file, the JSON dump and the error text. The options helper writes the script and
// points every run of a test at the same data folder and dump file, so a second run sees the first
// one's preferences and overwrites its dump. The dump must therefore be read before the next run.
class RunnerServices : public ::testing::Test {
protected:
    RunOptions options(const std::string& script) {
        RunOptions o;
        o.scene = "Demo";
        o.frames = 3;
        o.dataDir = (dir / "data").string();
        o.dumpState = (dir / "state.json").string();
        // The stream is a temporary that closes at the end of this statement, so the script is
        // complete on disk before a run opens it.
        std::ofstream(dir / "s.txt") << script;
        o.script = (dir / "s.txt").string();
        return o;
    }
    nlohmann::json dump() {
        std::ifstream f(dir / "state.json");
        return nlohmann::json::parse(f);
    }
    TempDir dir;
};

TEST_F(RunnerServices, PreferencesLiveInTheDataDirectoryAcrossRuns) {
    std::ostringstream err;
    ASSERT_EQ(runHeadless(options("set-pref Coins int 450\nset-pref UserName string Ahab\n"), err), 0) << err.str();
    struct stat st {};
    ASSERT_EQ(::stat((dir / "data" / "prefs.sqlite").c_str(), &st), 0);
    // The mask keeps the permission bits, and 0600 lets the owner read and write and gives nobody
    // else access.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // This script sets nothing, so the values in its dump can only come from the file the first
    // run left.
    ASSERT_EQ(runHeadless(options("wait 0\n"), err), 0) << err.str();
    const auto d = dump();
    EXPECT_EQ(d["prefs"]["Coins"]["value"], 450);
    EXPECT_EQ(d["prefs"]["UserName"]["value"], "Ahab");
    EXPECT_EQ(d["links"], nlohmann::json::array());
    EXPECT_EQ(d["device"]["screen"]["width"], 1280);
}

TEST_F(RunnerServices, TheConfigFileSetsTheDeviceAndABadOneStopsTheRun) {
    std::ofstream(dir / "small.toml") << "[device]\nscreen_width = 800\nscreen_height = 480\n";
    RunOptions o = options("wait 0\n");
    o.config = (dir / "small.toml").string();
    std::ostringstream err;
    ASSERT_EQ(runHeadless(o, err), 0) << err.str();
    EXPECT_EQ(dump()["device"]["screen"]["width"], 800);

    std::ofstream(dir / "bad.toml") << "[device]\nscreen_width = \"wide\"\n";
    o.config = (dir / "bad.toml").string();
    EXPECT_EQ(runHeadless(o, err), 2);
    EXPECT_NE(err.str().find("bad.toml:2:16: key \"device.screen_width\""), std::string::npos) << err.str();
}

TEST_F(RunnerServices, TheDumpReplacesBytesThatAreNotUtf8) {
    // A name and an object path that are not UTF-8 (the path ends up in the log).
    std::ostringstream err;
    // The click finds no object, hence exit code 3, and the dump is still written after such a
    // failure.
    ASSERT_EQ(runHeadless(options("set-pref UserName string \"Ahab\xff\xfe\"\nclick /Nowhere\xc3\n"), err), 3) << err.str();
    const auto d = dump();
    // Each of the two invalid bytes is replaced by its own U+FFFD.
    EXPECT_EQ(d["prefs"]["UserName"]["value"], "Ahab\uFFFD\uFFFD");
    bool logged = false;
    for (const auto& e : d["log"]) logged = logged || e["message"].get<std::string>().find("/Nowhere\uFFFD") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(RunnerServices, ThePreferencesAreSavedBeforeTheDumpIsWritten) {
    RunOptions o = options("wait 0\n");
    std::ostringstream err;
    int code = -1;
    auto session = startSession(o, true, err, code);
    ASSERT_TRUE(session) << err.str();
    session->engine->runFrame(1.0 / 60);
    // The value is set after the last frame, so no later frame could save it before the finish
    // does.
    session->engine->prefs().setInt("Coins", 450);
    EXPECT_EQ(finishSession(*session, nullptr, o, err), 0) << err.str();
    // Still running: what the file holds was written by the finish, not by the shutdown.
    EXPECT_EQ(SqlitePreferences(dir / "data" / "prefs.sqlite", nullptr).getInt("Coins"), 450);
    EXPECT_EQ(dump()["prefs"]["Coins"]["value"], 450);
}

// The embedded studio server often answers within the frame that asked: the outcome must still
// reach the game at the same frame in every run (asked in frame 1, handed over in frame 2, seen
// by the download's routine in frame 3), or runs of one seed would differ.
TEST(RunnerNetwork, AnOutcomeReachesTheGameAtTheSameFrameInEveryRun) {
    for (const auto& [frames, outcome] : {std::pair{2, "pending"}, std::pair{3, "applied"}}) {
        std::vector<TempDir> dirs(8);
        std::vector<std::future<CommandRun>> runs;
        for (TempDir& d : dirs) {
            runs.push_back(std::async(std::launch::async, [&d, frames = frames] {
                return tidewater("--headless --level 1 --frames " + std::to_string(frames) + " --data-dir '" + (d / "data").string() +
                                 "' --dump-state '" + (d / "state.json").string() + "'");
            }));
        }
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const CommandRun run = runs[i].get();
            ASSERT_EQ(run.status, 0) << run.output;
            std::ifstream f(dirs[i] / "state.json");
            const nlohmann::json attempts = nlohmann::json::parse(f)["adFlags"]["attempts"];
            ASSERT_EQ(attempts.size(), 1u) << attempts.dump();
            EXPECT_EQ(attempts[0]["outcome"], outcome) << "run " << i << " of " << frames << " frames";
        }
    }
}

}  // namespace
}  // namespace tw::testing
