// Session analytics over launches of the real game: the start-up services count the session,
// carry the play time over, check the milestone lists of the services template and send what
// falls due to the analytics services.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/runner.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/sqlite_preferences.hpp"
#include "tests/support/temp_dir.hpp"

namespace tw::testing {
namespace {

TEST(SessionAnalyticsWalk, TheFifthLaunchAfter1799SecondsOfPlayReachesTheHalfHour) {
    TempDir dir;
    {
        // Four sessions and 29 minutes 59 seconds of play behind the player.
        std::filesystem::create_directories(dir / "data");
        SqlitePreferences prefs(dir / "data" / "prefs.sqlite", std::make_shared<PlatformLog>(100, false));
        prefs.setInt("SessionCount", 4);
        prefs.setInt("totalPlayTimeMinutes", 1799);
        prefs.save();
    }
    RunOptions o;
    o.dataDir = (dir / "data").string();
    o.dumpState = (dir / "state.json").string();
    // The consent panel of a first launch holds the game until it is answered.
    std::ofstream(dir / "script.txt") << "reachability on\nwait 0.5\nclick /ConsentCanvas/ConsentPanel/Yes\nwait 2\n";
    o.script = (dir / "script.txt").string();
    std::ostringstream err;
    ASSERT_EQ(runHeadless(o, err), 0) << err.str();
    std::ifstream f(dir / "state.json");
    const nlohmann::json dump = nlohmann::json::parse(f);
    const nlohmann::json& s = dump["sessionAnalytics"];
    EXPECT_EQ(s["session"], 5);
    EXPECT_EQ(dump["prefs"]["SessionCount"]["value"], 5);
    EXPECT_GE(dump["prefs"]["totalPlayTimeMinutes"]["value"].get<int>(), 1800);
    std::set<std::string> due;
    for (const auto& m : s["milestones"]) {
        due.insert(m["event"].get<std::string>());
        EXPECT_TRUE(m["sent"].get<bool>()) << m.dump();
    }
    EXPECT_EQ(due, (std::set<std::string>{"Session_5_Minutes_0", "PlayTime_Minutes_30"})) << s.dump(1);
    // Each went to every analytics service.
    for (const char* service : {"firebase", "gameanalytics", "bytebrew"}) {
        SCOPED_TRACE(service);
        std::ifstream log(dir / "data" / "analytics" / (std::string(service) + ".jsonl"));
        std::stringstream lines;
        lines << log.rdbuf();
        EXPECT_NE(lines.str().find("\"name\":\"Session_5_Minutes_0\""), std::string::npos) << lines.str();
        EXPECT_NE(lines.str().find("\"name\":\"PlayTime_Minutes_30\""), std::string::npos) << lines.str();
    }
}

TEST(SessionAnalyticsWalk, WithoutReachabilityTheMilestonesAreDroppedNotSent) {
    TempDir dir;
    RunOptions o;
    o.dataDir = (dir / "data").string();
    o.dumpState = (dir / "state.json").string();
    std::ofstream(dir / "script.txt") << "reachability off\nwait 0.5\nclick /ConsentCanvas/ConsentPanel/Yes\nwait 1.5\nreachability on\nwait 1\n";
    o.script = (dir / "script.txt").string();
    std::ostringstream err;
    ASSERT_EQ(runHeadless(o, err), 0) << err.str();
    std::ifstream f(dir / "state.json");
    const nlohmann::json dump = nlohmann::json::parse(f);
    const nlohmann::json& milestones = dump["sessionAnalytics"]["milestones"];
    ASSERT_FALSE(milestones.empty());
    for (const auto& m : milestones) {
        EXPECT_EQ(m["event"], "Session_1_Minutes_0");
        EXPECT_EQ(m["sent"], false);
        EXPECT_EQ(m["droppedBecause"], "no network");
    }
}

}  // namespace
}  // namespace tw::testing
