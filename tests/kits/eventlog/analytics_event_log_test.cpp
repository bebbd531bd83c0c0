// The analytics event log: one JSON line per sent event in the service's file, nothing sent
// without reachability, and reading the files back.
#include <fstream>
#include <string>

#include "engine/debug/state_dump.hpp"
#include "kits/eventlog/analytics_event_log.hpp"
#include "kits/eventlog/recorded_events.hpp"
#include "tests/support/kit_fixture.hpp"

namespace tw::testing {
namespace {

// Sends events through the log and compares its two views of them: the files, which hold only what
// was sent, and the dump, which also shows what was dropped and why. The last test goes the other
// way and writes files by hand for the reader to merge.
class EventLogTest : public KitTest {
protected:
    std::vector<std::string> lines(const std::string& file) {
        // The file is read from disk, so lines the log still holds have to be written out first. A
        // file that does not exist gives no lines.
        analyticsEventLog(engine).flush();
        std::vector<std::string> out;
        std::ifstream in(dir / "analytics" / file);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
};

TEST_F(EventLogTest, ASentEventIsOneLineInItsServicesFileWithItsParametersInOrder) {
    AnalyticsEventLog& log = analyticsEventLog(engine);
    frames(3);
    // The keys are deliberately not in alphabetical order, so a log that sorted them would fail
    // the comparison below.
    EXPECT_TRUE(log.send("ByteBrew", "ad_impression", {{"value", "4000"}, {"ad_platform", "admob"}}));
    log.send("GameAnalytics", "level_up");
    const auto written = lines("bytebrew.jsonl");
    ASSERT_EQ(written.size(), 1u);
    // Plain nlohmann::json sorts its keys; ordered_json keeps them as they stand in the file.
    const auto line = nlohmann::ordered_json::parse(written[0]);
    EXPECT_EQ(line["service"], "ByteBrew");
    EXPECT_EQ(line["name"], "ad_impression");
    EXPECT_EQ(line["parameters"].dump(), R"({"value":"4000","ad_platform":"admob"})");
    // The time comes from the clock, so only its length is compared: 24 characters, milliseconds
    // and Z included.
    EXPECT_EQ(line["time"].get<std::string>().size(), std::string("2024-05-01T12:00:00.123Z").size());
    EXPECT_EQ(lines("gameanalytics.jsonl").size(), 1u);

    const nlohmann::json dumped = stateDump(engine).build(engine)["analytics"];
    // The dump covers all services in one list, while the files are split by service.
    ASSERT_EQ(dumped.size(), 2u);
    EXPECT_EQ(dumped[0]["service"], "ByteBrew");
    // Three frames had run before the event was sent.
    EXPECT_EQ(dumped[0]["frame"], 3);
    EXPECT_EQ(dumped[0]["sent"], true);
    EXPECT_FALSE(dumped[0].contains("dropped"));
}

TEST_F(EventLogTest, WithoutReachabilityNothingIsSentAndTheDumpShowsTheDrop) {
    AnalyticsEventLog& log = analyticsEventLog(engine);
    offline();
    EXPECT_FALSE(log.send("Firebase", "level_start", {{"level", 4}}));
    EXPECT_TRUE(lines("firebase.jsonl").empty());
    // lines() has flushed the log by now, so the file is missing because nothing was sent and not
    // because a write is pending.
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics" / "firebase.jsonl"));
    const nlohmann::json dumped = log.dump();
    ASSERT_EQ(dumped.size(), 1u);
    EXPECT_EQ(dumped[0]["sent"], false);
    EXPECT_EQ(dumped[0]["dropped"], "no network reachability");
    EXPECT_EQ(dumped[0]["parameters"]["level"], 4);

    reachability->force(std::nullopt);  // back online: the dropped event is not sent later
    log.send("Firebase", "level_end");
    const auto written = lines("firebase.jsonl");
    // A single line, level_end: being online again does not bring level_start back.
    ASSERT_EQ(written.size(), 1u);
    EXPECT_NE(written[0].find("level_end"), std::string::npos);
}

TEST_F(EventLogTest, ReadingBackMergesTheFilesByTimeAndNamesUnreadableLines) {
    std::filesystem::create_directories(dir / "analytics");
    std::ofstream(dir / "analytics" / "b.jsonl")
        << R"({"time":"2024-05-01T10:00:02.000Z","service":"ByteBrew","name":"second","parameters":{}})" << "\n"
        << "not json\n";
    // Later event first, and the one from the other file falls between the two, so neither file
    // order nor line order gives the right result. The third line is valid JSON but has no time to
    // sort by.
    std::ofstream(dir / "analytics" / "a.jsonl")
        << R"({"time":"2024-05-01T10:00:03.000Z","service":"GameAnalytics","name":"third","parameters":{"k":1}})" << "\n"
        << R"({"time":"2024-05-01T10:00:01.000Z","service":"GameAnalytics","name":"first"})" << "\n"
        << R"({"service":"GameAnalytics","name":"no time"})" << "\n";
    std::ofstream(dir / "analytics" / "notes.txt") << "ignored\n";
    const RecordedEvents r = readRecordedEvents(dir / "analytics");
    // Five lines less the two unreadable ones. The event named first has no parameters at all and
    // is accepted all the same.
    ASSERT_EQ(r.events.size(), 3u);
    EXPECT_EQ(r.events[0].name, "first");
    EXPECT_EQ(r.events[1].name, "second");
    EXPECT_EQ(r.events[2].name, "third");
    EXPECT_EQ(r.events[2].parameters["k"], 1);
    ASSERT_EQ(r.problems.size(), 2u);
    // Problems come in the order of the file names, a before b although b was written first, and
    // lines are counted from 1.
    EXPECT_NE(r.problems[0].find("a.jsonl:3: no text \"time\""), std::string::npos) << r.problems[0];
    EXPECT_NE(r.problems[1].find("b.jsonl:2: not a JSON object"), std::string::npos) << r.problems[1];
    // A directory that does not exist gives an empty result and no exception.
    EXPECT_TRUE(readRecordedEvents(dir / "nowhere").events.empty());
}

}  // namespace
}  // namespace tw::testing
