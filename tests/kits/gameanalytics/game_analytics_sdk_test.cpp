// The GameAnalytics kit: progression and design events with their rules, events held until it
// is initialised, the keys it needs, and the iOS tracking prompt.
#include "engine/platform/device.hpp"
#include "kits/eventlog/analytics_event_log.hpp"
#include "kits/gameanalytics/game_analytics_sdk.hpp"
#include "tests/support/kit_fixture.hpp"

namespace tw::testing {
namespace {

// Calls the kit as a game would and reads the outcome back from the engine's analytics event log.
// An event that passes the rules and one that is dropped both end up in that log, but sent() shows
// just the first kind, while last() takes the newest entry of either kind, with its reason for
// being dropped. Events held before initialisation are not in the log yet, so last() needs at
// least one logged event before it is called.
class GameAnalyticsTest : public KitTest {
protected:
    std::vector<const AnalyticsEvent*> sent() { return analyticsEventLog(engine).eventsOf("GameAnalytics"); }
    const AnalyticsEvent& last() { return analyticsEventLog(engine).events().back(); }
};

TEST_F(GameAnalyticsTest, AProgressionEventCarriesItsStatusAndParts) {
    GameAnalyticsSdk& ga = gameAnalytics(engine);
    ga.initialize();
    ga.addProgressionEvent(GAProgressionStatus::Fail, "ModeNo0", "EnvironmentNo0", "LevelNo4", {{"level", 4}});
    // With just the first part given, the name ends after it: "Start:World1", with no trailing
    // colons for the two missing parts.
    ga.addProgressionEvent(GAProgressionStatus::Start, "World1");
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[0]->name, "Fail:ModeNo0:EnvironmentNo0:LevelNo4");
    // Compared as text, so the key order counts too: status comes ahead of the progression keys,
    // which an object sorted by key would not give.
    EXPECT_EQ(sent()[0]->parameters.dump(),
              R"({"status":"Fail","progression01":"ModeNo0","progression02":"EnvironmentNo0","progression03":"LevelNo4"})");
    EXPECT_EQ(sent()[0]->details["progression"], (nlohmann::json{"ModeNo0", "EnvironmentNo0", "LevelNo4"}));
    EXPECT_EQ(sent()[0]->details["level"], 4) << "the caller's dump details";
    EXPECT_FALSE(sent()[0]->parameters.contains("level")) << "dump details are not sent";
    EXPECT_EQ(sent()[1]->name, "Start:World1");
}

// One call that must be dropped; why is both the text looked for in the logged reason and the
// message when a check fails.
struct BadProgression {
    GAProgressionStatus status;
    const char *p1, *p2, *p3, *why;
};

TEST_F(GameAnalyticsTest, ProgressionEventsThatBreakTheRulesAreDropped) {
    GameAnalyticsSdk& ga = gameAnalytics(engine);
    ga.initialize();
    // Named rather than built inside the table, because the table keeps only the c_str() pointer
    // and the string has to outlive the loop.
    const std::string tooLong(65, 'a');
    // An empty string means the part is not given. Each row breaks one rule; "World:1" fails
    // because the colon is what joins the parts in an event's name.
    const BadProgression cases[] = {
        {GAProgressionStatus::Undefined, "World1", "", "", "Undefined"},
        {GAProgressionStatus::Start, "", "", "", "progression01 is empty"},
        {GAProgressionStatus::Start, "World1", "", "Level1", "progression03 is set without progression02"},
        {GAProgressionStatus::Start, "World:1", "", "", "invalid progression part"},
        {GAProgressionStatus::Start, "World1", tooLong.c_str(), "", "invalid progression part"},
    };
    for (const BadProgression& c : cases) {
        ga.addProgressionEvent(c.status, c.p1, c.p2, c.p3);
        EXPECT_FALSE(last().sent) << c.why;
        EXPECT_NE(last().dropped.find(c.why), std::string::npos) << last().dropped;
    }
    EXPECT_TRUE(sent().empty());
}

TEST_F(GameAnalyticsTest, DesignEventsTakeUpToFivePartsAndCustomFieldsOfAnyType) {
    GameAnalyticsSdk& ga = gameAnalytics(engine);
    ga.initialize();
    ga.addDesignEvent("ad_impression", {{"ad_platform", std::string("max")}, {"value", 0.012}, {"count", std::int64_t{3}}, {"test", true}});
    // Five parts is the longest id that passes; the same id with ":f" added is refused below.
    ga.addDesignEvent("a:b:c:d:e");
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[0]->parameters.dump(), R"({"ad_platform":"max","value":0.012,"count":3,"test":true})");
    // In turn: six parts, no id at all, an empty part in the middle, and a character that is not
    // allowed.
    for (const char* bad : {"a:b:c:d:e:f", "", "a::b", "bad/slash"}) {
        ga.addDesignEvent(bad);
        EXPECT_FALSE(last().sent) << bad;
    }
    EXPECT_EQ(sent().size(), 2u);
}

TEST_F(GameAnalyticsTest, EventsBeforeInitialisationAreHeldAndSentInOrderOnceItIs) {
    GameAnalyticsSdk& ga = gameAnalytics(engine);
    ga.addProgressionEvent(GAProgressionStatus::Start, "ModeNo0", "EnvironmentNo0", "LevelNo1");
    ga.addDesignEvent("menu_open");
    EXPECT_TRUE(analyticsEventLog(engine).events().empty());
    // No frame runs between this call and the checks, so the held events must be sent within
    // initialize() itself.
    ga.initialize();
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[0]->name, "Start:ModeNo0:EnvironmentNo0:LevelNo1");
    EXPECT_EQ(sent()[1]->name, "menu_open");
}

TEST_F(GameAnalyticsTest, WithoutKeysItDoesNotStartAndDropsWhatItHeld) {
    // An empty configuration in place of the fixture's, so that neither key is found.
    engine.provide<GameConfig>(std::make_shared<GameConfig>());
    GameAnalyticsSdk& ga = gameAnalytics(engine);
    ga.addDesignEvent("menu_open");
    ga.initialize();
    EXPECT_FALSE(ga.isInitialized());
    EXPECT_TRUE(logged(LogLevel::Error, "no game key or secret key"));
    // After the failed start an event is dropped at once instead of being held, so the log has two
    // entries: the held one and this one.
    ga.addDesignEvent("menu_close");
    ASSERT_EQ(analyticsEventLog(engine).events().size(), 2u);
    for (const AnalyticsEvent& e : analyticsEventLog(engine).events()) EXPECT_EQ(e.dropped, "GameAnalytics is not initialised");
}

class TrackingListener : public GameAnalyticsATTListener {
public:
    void GameAnalyticsATTListenerNotDetermined() override { answers.push_back("not determined"); }
    void GameAnalyticsATTListenerRestricted() override { answers.push_back("restricted"); }
    void GameAnalyticsATTListenerDenied() override { answers.push_back("denied"); }
    void GameAnalyticsATTListenerAuthorized() override { answers.push_back("authorized"); }
    std::vector<std::string> answers;
};

TEST_F(GameAnalyticsTest, TheTrackingPromptIsAskedOnIosOnlyAndGivesTheSandboxsAnswer) {
    auto device = std::make_shared<Device>();
    engine.provide<Device>(device);
    // Only the ownership of this pointer matters, not the number in it: once the last owner lets
    // go, the listener counts as gone.
    auto alive = std::make_shared<int>(0);
    TrackingListener listener;
    configure("[sandbox.gameanalytics]\ntracking_answer = \"denied\"\ntracking_latency = 0.2\n");
    gameAnalytics(engine).requestTrackingAuthorization(listener, alive);
    seconds(1);
    EXPECT_TRUE(listener.answers.empty()) << "Android asks nothing";
    EXPECT_TRUE(logged(LogLevel::Warning, "asked on iOS only"));

    device->setPlatform(DevicePlatform::Ios);
    gameAnalytics(engine).requestTrackingAuthorization(listener, alive);
    // 0.15 s is short of the 0.2 s latency; the next 0.1 s brings it to 0.25 s and the answer is
    // in.
    seconds(0.15);
    EXPECT_TRUE(listener.answers.empty());
    seconds(0.1);
    EXPECT_EQ(listener.answers, std::vector<std::string>{"denied"});

    gameAnalytics(engine).requestTrackingAuthorization(listener, alive);
    alive.reset();  // the listener goes before the answer comes
    seconds(1);
    // The one answer is from the request before; the last request added none.
    EXPECT_EQ(listener.answers.size(), 1u);
}

}  // namespace
}  // namespace tw::testing
