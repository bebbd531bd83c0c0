// What a level reports to the analytics services in a real run: GameAnalytics' progression
// events in its file, nothing sent without reachability, and Firebase failing its dependency
// check while the others still report.
#include <fstream>
#include <string>

#include "tests/support/level_run_fixture.hpp"

namespace tw::testing {
namespace {

using AnalyticsWalk = LevelRun;

// The failure is forced by a direct call to the HUD, so no ship has to be sailed to a loss. The
// script then runs on for 2.5 s before it ends.
const std::string kFail = kCloseObjective + "call @Gameplayhud ShowFailedDialog\nwait 2.5\n";

/// The progression events among GameAnalytics' lines (the session milestones are design events).
std::vector<nlohmann::json> progression(const std::vector<nlohmann::json>& lines) {
    std::vector<nlohmann::json> out;
    // Order is kept, so index 0 is the earliest progression event. The lines are const, and a
    // const lookup doesn't add a missing key, so each line must have "parameters".
    for (const auto& line : lines)
        if (line["parameters"].contains("status")) out.push_back(line);
    return out;
}

TEST_F(AnalyticsWalk, LevelFourStartedAndFailedReachesGameAnalyticsWithItsThreeParts) {
    open(4, kFail);
    ASSERT_TRUE(playScript(10));
    const auto d = finish();
    // The tests take the dump with finish() first and look at the files under analytics/ only
    // after endRun().
    endRun();
    const auto lines = progression(analyticsLines("gameanalytics.jsonl"));
    // An ASSERT, because the checks below index 0 and 1 and would read past the end of a shorter
    // list.
    ASSERT_EQ(lines.size(), 2u);
    // The name is the status and the three progression parts joined by colons.
    EXPECT_EQ(lines[0]["name"], "Start:ModeNo0:EnvironmentNo0:LevelNo4");
    EXPECT_EQ(lines[1]["name"], "Fail:ModeNo0:EnvironmentNo0:LevelNo4");
    for (const auto& line : lines) {
        EXPECT_EQ(line["service"], "GameAnalytics");
        EXPECT_EQ(line["parameters"]["progression01"], "ModeNo0");
        EXPECT_EQ(line["parameters"]["progression02"], "EnvironmentNo0");
        EXPECT_EQ(line["parameters"]["progression03"], "LevelNo4");
    }
    EXPECT_EQ(lines[0]["parameters"]["status"], "Start");
    EXPECT_EQ(lines[1]["parameters"]["status"], "Fail");
    EXPECT_EQ(events(d, "LevelStartEvent", 4), 1);
    EXPECT_EQ(events(d, "LevelFailEvent", 4), 1);
}

TEST_F(AnalyticsWalk, WithoutReachabilityTheEventsAreDroppedAndTheDumpShowsIt) {
    open(4, kFail);
    // Switched off before the script plays, so the start event must be dropped as well as the
    // failure.
    reachable(false);
    ASSERT_TRUE(playScript(10));
    const auto d = finish();
    endRun();
    // Even an empty file would fail here: a dropped event must not create it.
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "analytics" / "gameanalytics.jsonl"));
    const auto ga = analytics(d, "GameAnalytics");
    ASSERT_EQ(ga.size(), 2u);
    for (const auto& e : ga) {
        EXPECT_EQ(e["sent"], false);
        EXPECT_EQ(e["dropped"], "no network reachability");
    }
    // In the dump the status sits on the entry itself, not under "parameters" as in the file's
    // lines.
    EXPECT_EQ(ga[1]["status"], "Fail");
}

TEST_F(AnalyticsWalk, AFailedFirebaseDependencyCheckSendsNoFirebaseEventsWhileTheOthersReport) {
    config = shippedConfigWith({{"dependency_status = \"Available\"", "dependency_status = \"UnavailableMissing\""}});
    // A crash of an earlier run that Crashlytics would report if Firebase were up.
    std::filesystem::create_directories(dataDir() / "crashes");
    // The temporary stream closes at the end of this statement, so the whole report is on disk
    // before the run opens.
    std::ofstream(dataDir() / "crashes" / "crash-1700000000-7.txt") << "version: 0.1.0\ntime: 1700000000\npid: 7\nreason: signal 11 SIGSEGV\nbacktrace:\nend\n";
    open(4, kFail);
    ASSERT_TRUE(playScript(10));
    const auto d = finish();
    endRun();
    EXPECT_TRUE(logged(d, "Could not resolve all Firebase dependencies: UnavailableMissing\nThe Firebase SDK is not safe to use here."));
    EXPECT_TRUE(d["firebase"]["app"].is_null());
    EXPECT_TRUE(analytics(d, "Firebase").empty());
    EXPECT_TRUE(analytics(d, "Crashlytics").empty());
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "analytics" / "crashlytics.jsonl"));
    // The report must outlive this run, since nothing has sent it.
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "crashes" / "crash-1700000000-7.txt")) << "kept for a run with Firebase";
    EXPECT_EQ(progression(analyticsLines("gameanalytics.jsonl")).size(), 2u);
    EXPECT_EQ(d["bytebrew"]["state"], "Initialized");
}

}  // namespace
}  // namespace tw::testing
