// Session analytics over launches of the real game: the start-up services count the session,
// carry the play time over and check the milestone lists of the services template.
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
    std::ofstream(dir / "script.txt") << "reachability on\nwait 2\n";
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
    for (const auto& m : s["milestones"]) due.insert(m["event"].get<std::string>());
    EXPECT_EQ(due, (std::set<std::string>{"Session_5_Minutes_0", "PlayTime_Minutes_30"})) << s.dump(1);
}

}  // namespace
}  // namespace tw::testing
