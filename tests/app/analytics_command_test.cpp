// `tidewater analytics`: the recorded events as a table, filtered by service and cut to the
// last N, and the summary of starts, completions and fails per level, sessions and play time.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/analytics_command.hpp"
#include "tests/support/temp_dir.hpp"

namespace tw::testing {
namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own folder and the
// same two logs: ten readable events and one broken line. A test may overwrite or delete them
// freely.
class AnalyticsCommand : public ::testing::Test {
protected:
    AnalyticsCommand() {
        std::filesystem::create_directories(dir / "analytics");
        std::ofstream ga(dir / "analytics" / "gameanalytics.jsonl");
        // Gives the progression events rising times, 10:00:10 to 10:00:17, so their order in the
        // output is known.
        int second = 0;
        auto progression = [&](const char* status, int level) {
            ga << R"({"time":"2024-05-01T10:00:)" << (10 + second++) << R"(.000Z","service":"GameAnalytics","name":")" << status
               << ":ModeNo0:EnvironmentNo0:LevelNo" << level << R"(","parameters":{"status":")" << status
               << R"(","progression01":"ModeNo0","progression02":"EnvironmentNo0","progression03":"LevelNo)" << level << "\"}}\n";
        };
        // Level 1 gets both outcomes, level 2 a start without one, and level 10 shows whether
        // levels sort as numbers (1, 2, 10) or as text (1, 10, 2).
        progression("Start", 1);
        progression("Fail", 1);
        progression("Start", 1);
        progression("Complete", 1);
        progression("Start", 2);
        progression("Start", 10);
        progression("Fail", 10);
        progression("Start", 10);
        ga << R"({"time":"2024-05-01T10:00:30.000Z","service":"GameAnalytics","name":"shop_open","parameters":{}})" << "\n";
        std::ofstream(dir / "analytics" / "bytebrew.jsonl")
            << R"({"time":"2024-05-01T10:00:05.000Z","service":"ByteBrew","name":"ad_impression","parameters":{"value":"4000"}})" << "\n"
            << "{broken\n";
    }
    // Points the options at the fixture's folder, replacing a dataDir set by the test, and empties
    // both streams so that the checks see the latest run alone.
    int run(AnalyticsCommandOptions o) {
        o.dataDir = dir.path().string();
        out.str("");
        err.str("");
        return runAnalyticsCommand(o, out, err);
    }
    // Blank lines are kept as empty strings, so the indexes used by the tests count them too.
    std::vector<std::string> lines() {
        std::vector<std::string> v;
        std::istringstream in(out.str());
        for (std::string l; std::getline(in, l);) v.push_back(l);
        return v;
    }

    TempDir dir;
    std::ostringstream out, err;
};

TEST_F(AnalyticsCommand, PrintsEveryEventByTimeAndNamesUnreadableLines) {
    EXPECT_EQ(run({}), 0);
    const auto l = lines();
    // An assertion that stops the test, because the lines below index into the vector. The ten
    // events are eight progressions, shop_open and the ad impression.
    ASSERT_EQ(l.size(), 11u);  // the heading and ten events
    EXPECT_EQ(l[0].rfind("TIME", 0), 0u);
    EXPECT_NE(l[0].find("SERVICE"), std::string::npos);
    EXPECT_NE(l[1].find("ByteBrew"), std::string::npos) << "the oldest first";
    EXPECT_NE(l[1].find(R"({"value":"4000"})"), std::string::npos);
    EXPECT_EQ(l[0].find("SERVICE"), l[2].find("GameAnalytics")) << "columns line up";
    // An unreadable line is reported by file and line number, yet the run still returned 0 and
    // printed the rest.
    EXPECT_NE(err.str().find("bytebrew.jsonl:2: not a JSON object"), std::string::npos) << err.str();
}

TEST_F(AnalyticsCommand, FiltersByServiceAndKeepsTheLastEvents) {
    AnalyticsCommandOptions o;
    // Written in lower case while the log says "ByteBrew": the filter ignores case. The heading
    // and one event make two lines.
    o.service = "bytebrew";
    run(o);
    EXPECT_EQ(lines().size(), 2u);
    o.service = "GameAnalytics";
    // The cut applies after the filter: the last two of the nine GameAnalytics events, still
    // oldest first.
    o.tail = 2;
    run(o);
    const auto l = lines();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_NE(l[1].find("Start:ModeNo0:EnvironmentNo0:LevelNo10"), std::string::npos);
    EXPECT_NE(l[2].find("shop_open"), std::string::npos);
    o.service = "Nobody";
    // Clears the earlier limit, so the empty result comes from the unknown service alone.
    o.tail.reset();
    run(o);
    EXPECT_NE(out.str().find("no analytics events recorded"), std::string::npos);
}

TEST_F(AnalyticsCommand, TheSummaryCountsEachLevelsOutcomesAndItsCompletionRate) {
    AnalyticsCommandOptions o;
    o.summary = true;
    EXPECT_EQ(run(o), 0);
    const auto l = lines();
    ASSERT_EQ(l.size(), 9u) << out.str();
    EXPECT_EQ(l[0], "LEVEL  STARTS  COMPLETES  FAILS  COMPLETION");
    EXPECT_EQ(l[1], "1      2       1          1      50.0%");
    // A level with a start and no outcome shows 0.0%, not a blank.
    EXPECT_EQ(l[2], "2      1       0          0      0.0%");
    EXPECT_EQ(l[3], "10     2       0          1      0.0%");
    EXPECT_EQ(l[5], "no session or play-time milestones recorded");
    EXPECT_EQ(l[8], "ByteBrew        -         1        -") << "an impression without its platform has no known revenue";
}

TEST_F(AnalyticsCommand, TheSummaryAddsUpTheAdImpressionsOfEachPlatform) {
    // Opening for writing empties the fixture's log, which removes its impression without a
    // platform and its broken line. The lines of all three services go into this one file, since
    // the service is read from the event and not from the file name.
    std::ofstream log(dir / "analytics" / "bytebrew.jsonl");
    auto line = [&](const char* service, const std::string& parameters) {
        log << R"({"time":"2024-05-01T12:00:00.000Z","service":")" << service << R"(","name":"ad_impression","parameters":)" << parameters << "}\n";
    };
    // These values count in millionths of a dollar: 3 x 4000 = 12000 becomes 0.012000. ByteBrew
    // sends the value as text and GameAnalytics as a number, and both must be read.
    for (int i = 0; i < 3; ++i) {
        line("ByteBrew", R"({"ad_platform":"admob","value":"4000"})");
        line("GameAnalytics", R"({"ad_platform":"admob","value":4000})");
    }
    // These values are already in dollars. The Firebase event without ad_platform counts under
    // admob, and the platform "AppLovin" is listed as max.
    line("Firebase", R"({"value":0.012,"currency":"USD","precision":"Precise","network":"SandboxAdapter"})");
    line("Firebase", R"({"ad_platform":"AppLovin","value":0.0025})");
    line("GameAnalytics", R"({"ad_platform":"max","value":0.0025})");
    // The stream is still in scope, so it must be closed for its buffered lines to reach the file
    // before the command reads it.
    log.close();
    AnalyticsCommandOptions o;
    o.summary = true;
    o.name = "ad_impression";
    EXPECT_EQ(run(o), 0);
    EXPECT_NE(out.str().find("AD IMPRESSIONS  PLATFORM  REPORTS  REVENUE (USD)\n"
                             "ByteBrew        admob     3        0.012000\n"
                             "Firebase        admob     1        0.012000\n"
                             "Firebase        max       1        0.002500\n"
                             "GameAnalytics   admob     3        0.012000\n"
                             "GameAnalytics   max       1        0.002500\n"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("no level events recorded"), std::string::npos) << "--name leaves the progression events out";
}

TEST_F(AnalyticsCommand, TheSummaryCountsTheSessionsThatReachedEachMilestoneOnce) {
    // Each milestone goes to every service and may be sent twice in its second; the summary
    // counts it once.
    std::ofstream log(dir / "analytics" / "bytebrew.jsonl");
    // Sessions 1, 2 and 3 reach minute 0, and 1 and 3 reach minute 5, which gives the counts 3 and
    // 2. The repeated Session_1_Minutes_0 adds nothing, and the last two names lack a number and
    // are skipped.
    for (const char* name : {"Session_1_Minutes_0", "Session_1_Minutes_0", "Session_1_Minutes_5", "Session_2_Minutes_0", "PlayTime_Minutes_30",
                             "PlayTime_Minutes_5", "Session_3_Minutes_0", "Session_3_Minutes_5", "Session_x_Minutes_1", "PlayTime_Minutes_"})
        log << R"({"time":"2024-05-01T11:00:00.000Z","service":"ByteBrew","name":")" << name << R"(","parameters":{}})" << "\n";
    log.close();
    // The same milestone from a second service: counted again, minute 5 would show 3 sessions
    // instead of 2.
    std::ofstream(dir / "analytics" / "firebase.jsonl")
        << R"({"time":"2024-05-01T11:00:00.000Z","service":"Firebase","name":"Session_3_Minutes_5","parameters":{}})" << "\n";
    AnalyticsCommandOptions o;
    o.summary = true;
    EXPECT_EQ(run(o), 0);
    const std::string text = out.str();
    // Play times come out in numeric order although 30 was logged before 5; sorted as text, "30"
    // would come first.
    EXPECT_NE(text.find("3 sessions reached a milestone (numbers 1 to 3)\n"
                        "SESSION MINUTES  SESSIONS\n"
                        "0                3\n"
                        "5                2\n"
                        "play time reached: 5, 30 minutes\n"),
              std::string::npos)
        << text;
}

TEST_F(AnalyticsCommand, AMissingDataDirectoryIsAnError) {
    AnalyticsCommandOptions o;
    o.dataDir = (dir / "nowhere").string();
    // Called directly, because run() would replace the missing folder with the fixture's own.
    EXPECT_EQ(runAnalyticsCommand(o, out, err), 2);
    EXPECT_NE(err.str().find("no data directory"), std::string::npos);
    // The data folder stays and only its analytics folder goes: that means nothing was recorded
    // yet, which is a normal result with exit code 0.
    std::filesystem::remove_all(dir / "analytics");
    EXPECT_EQ(run({}), 0);
    EXPECT_NE(out.str().find("no analytics events recorded"), std::string::npos);
}

}  // namespace
}  // namespace tw::testing
