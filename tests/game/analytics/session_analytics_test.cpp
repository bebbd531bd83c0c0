// Session and play-time milestones: the session number, the events' names, a 0-minute
// milestone in the first second, play time carried across launches, no time while game time
// is paused, and milestones dropped (not kept) without reachability or analytics.
#include <algorithm>

#include "game/ads/ad_policy.hpp"
#include "game/analytics/custom_event_analytics.hpp"
#include "game/analytics/session_analytics_manager.hpp"
#include "tests/support/shared_base_fixture.hpp"

namespace {

/// Stands in for the ad policy, with its reachability report.
class ReachabilityPolicy;
using ReachabilityPolicyBase = Singleton<ReachabilityPolicy, AdPolicy>;
class ReachabilityPolicy : public ReachabilityPolicyBase {
    TW_COMPONENT(ReachabilityPolicy, ReachabilityPolicyBase)
public:
    // A plain flag instead of the engine's reachability, so a test can switch the network off and
    // on between two milestone checks.
    bool reachable = true;
    bool showCustomNativeAds() const override { return false; }
    bool IsInternetAvailable() const override { return reachable; }
    void ShowInterstitialAd(bool, bool) override {}
    bool ShowRewardedAd(bool) override { return false; }
};

/// Stands in for the analytics entry point, keeping what it was sent.
class SentEvents : public CustomEventAnalytics {
    TW_COMPONENT(SentEvents, CustomEventAnalytics)
public:
    void SendCustomEvent(const std::string& eventName) override { events.push_back(eventName); }
    // Tests count by name because a milestone may go out twice within its second, which makes an
    // exact list depend on frame timing.
    int count(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
    std::vector<std::string> events;
};

class SessionAnalyticsTest : public SharedBaseTest {
protected:
    SessionAnalyticsTest() {
        policy = &make<ReachabilityPolicy>("Policy");
        analytics = &make<SentEvents>("Analytics");
    }
    /// A launch: the manager with these milestone lists, created and started.
    SessionAnalyticsManager& launch(std::vector<int> sessionMinutes, std::vector<int> playMinutes) {
        tw::GameObject& o = liveScene().createObject("SessionAnalyticsManager");
        // The object stays inactive while the component is added and its lists are filled.
        // Otherwise the manager could start with empty lists.
        o.setActive(false);
        auto& m = o.addComponent<SessionAnalyticsManager>();
        for (int minute : sessionMinutes) m.sessionTimeEvents.push_back({minute});
        for (int minute : playMinutes) m.playTimeEvents.push_back({minute});
        o.setActive(true);
        // This frame starts the manager and already counts as time: 1/60 s is on the clock when
        // the test body goes on.
        frames(1);
        return m;
    }

    ReachabilityPolicy* policy = nullptr;
    SentEvents* analytics = nullptr;
};

TEST_F(SessionAnalyticsTest, TheFirstLaunchIsSessionOne) {
    auto& m = launch({}, {});
    EXPECT_EQ(m.SessionCount(), 1);
    // The default of -1 tells a stored 1 from a key that was never written.
    EXPECT_EQ(engine.prefs().getInt("SessionCount", -1), 1);
}

TEST_F(SessionAnalyticsTest, TheFifthLaunchNamesItsMilestonesWithFive) {
    // The stored number is that of the last launch; this launch adds one, so 4 becomes session 5
    // in both the names and the preferences.
    engine.prefs().setInt("SessionCount", 4);
    launch({0, 5}, {});
    seconds(1);
    EXPECT_GE(analytics->count("Session_5_Minutes_0"), 1);
    EXPECT_EQ(engine.prefs().getInt("SessionCount"), 5);
}

TEST_F(SessionAnalyticsTest, TheEventNamesAreTheDesignersTexts) {
    auto& m = launch({0}, {0});
    // The texts are changed after the launch and still take effect, so the names must be built at
    // the check and not at start-up.
    m.sessionTimePreString = "S";
    m.sessionTimePostString = "-";
    m.playTimeString = "P";
    // Long enough for the first check, at about half a second, but too short for a second one, so
    // the exact list below holds. The session number 1 stands between the first two texts.
    seconds(0.6);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"S1-0", "P0"}));
}

TEST_F(SessionAnalyticsTest, AZeroMinuteMilestoneGoesOutInTheFirstSecondAndNotAfter) {
    launch({0, 1}, {});
    seconds(0.45);
    EXPECT_TRUE(analytics->events.empty()) << "before the first check";
    seconds(0.5);
    const int inTheFirstSecond = analytics->count("Session_1_Minutes_0");
    EXPECT_GE(inTheFirstSecond, 1);
    // Checks come about half a second apart, so one or two of them fall within the first second.
    EXPECT_LE(inTheFirstSecond, 2) << "once or twice, by the frame timing";
    seconds(10);
    EXPECT_EQ(analytics->count("Session_1_Minutes_0"), inTheFirstSecond);
    EXPECT_EQ(analytics->count("Session_1_Minutes_1"), 0);
    // About 11 s have passed so far; 51 more make about 62 s, which takes the session past its
    // first minute.
    seconds(51);
    EXPECT_GE(analytics->count("Session_1_Minutes_1"), 1) << "a minute in";
}

TEST_F(SessionAnalyticsTest, PlayTimeCarriesOverFromTheLastLaunch) {
    // Despite its key, the stored value is in seconds: 1799 is one second short of 30 minutes.
    engine.prefs().setInt("totalPlayTimeMinutes", 1799);
    auto& m = launch({}, {30});
    // The launch's own frame has already added 1/60 s to the carried total.
    EXPECT_DOUBLE_EQ(m.totalPlayTime, 1799.0 + 1.0 / 60.0);
    seconds(0.5);
    EXPECT_EQ(analytics->count("PlayTime_Minutes_30"), 0) << "1799 s and a half";
    // The total goes from about 1799.5 s to 1800.5 s and so crosses 30 minutes, which are 1800 s.
    seconds(1);
    EXPECT_GE(analytics->count("PlayTime_Minutes_30"), 1) << "about a second into the launch";
    EXPECT_GE(engine.prefs().getInt("totalPlayTimeMinutes"), 1800) << "whole seconds, stored as play goes on";
    EXPECT_LT(m.currentSessionTime, 2.0) << "the session itself starts at 0";
}

TEST_F(SessionAnalyticsTest, NoTimeCountsWhileGameTimeIsPaused) {
    auto& m = launch({0, 1}, {1});
    seconds(2);
    // Snapshots of the sent events, both clocks and the stored total, to compare after the pause.
    const auto sent = analytics->events.size();
    const double session = m.currentSessionTime, total = m.totalPlayTime;
    const int stored = engine.prefs().getInt("totalPlayTimeMinutes");
    engine.time().setTimeScale(0);
    // Frames keep running here, but each adds no game time. A clock fed from real time would pass
    // the one-minute milestones.
    seconds(120);  // two minutes paused
    EXPECT_DOUBLE_EQ(m.currentSessionTime, session);
    EXPECT_DOUBLE_EQ(m.totalPlayTime, total);
    EXPECT_EQ(engine.prefs().getInt("totalPlayTimeMinutes"), stored);
    EXPECT_EQ(analytics->events.size(), sent) << "no milestone while paused";
    engine.time().setTimeScale(1);
    // With the 2 s played before the pause this makes about 61 s of play, just past the minute.
    seconds(59);
    EXPECT_GE(analytics->count("Session_1_Minutes_1"), 1) << "the minute comes after a minute of play";
    EXPECT_GE(analytics->count("PlayTime_Minutes_1"), 1);
}

TEST_F(SessionAnalyticsTest, WithoutReachabilityAMilestoneIsDroppedAndDoesNotComeBack) {
    policy->reachable = false;
    auto& m = launch({0}, {});
    // Runs through the whole first second offline, so each check that could send the 0-minute
    // milestone has passed before the network returns.
    seconds(1.2);
    policy->reachable = true;
    seconds(5);
    EXPECT_TRUE(analytics->events.empty());
    ASSERT_FALSE(m.milestones().empty());
    // A dropped milestone still leaves a record with its name and the reason, which lets the test
    // tell a drop from a check that never ran.
    EXPECT_EQ(m.milestones().front().eventName, "Session_1_Minutes_0");
    EXPECT_FALSE(m.milestones().front().sent);
    EXPECT_EQ(m.milestones().front().droppedBecause, "no network");
}

TEST_F(SessionAnalyticsTest, WithoutAPolicyNobodyReportsReachabilityAndNothingIsSent) {
    // Disabling the component takes the policy out of reach without destroying it. No policy is
    // treated like no network, not as permission to send.
    policy->setEnabled(false);
    auto& m = launch({0}, {});
    seconds(0.6);
    ASSERT_FALSE(m.milestones().empty());
    EXPECT_EQ(m.milestones().back().droppedBecause, "no network");
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(SessionAnalyticsTest, WithoutTheAnalyticsEntryPointNothingIsSent) {
    // The policy still reports a network here, so the reason recorded must be the absent entry
    // point.
    analytics->setEnabled(false);
    auto& m = launch({0}, {});
    seconds(0.6);
    ASSERT_FALSE(m.milestones().empty());
    EXPECT_EQ(m.milestones().back().droppedBecause, "no analytics");
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(SessionAnalyticsTest, SceneFilesWriteTheListsAsMinutes) {
    auto& m = launch({}, {});
    // Goes through the field's reflection data, by name, and not through the vector itself, since
    // it is the conversion from scene values that is under test.
    const tw::Field* field = SessionAnalyticsManager::staticType().findField("sessionTimeEvents");
    ASSERT_NE(field, nullptr);
    tw::FieldValue v;
    // Plain integers, not objects: each becomes one entry with that number as its timeToSendEvent,
    // and reading the field gives the same short form back.
    v.data = tw::FieldValue::List{tw::FieldValue{std::int64_t{0}}, tw::FieldValue{std::int64_t{5}}};
    field->assign(m, v);
    ASSERT_EQ(m.sessionTimeEvents.size(), 2u);
    EXPECT_EQ(m.sessionTimeEvents[1].timeToSendEvent, 5);
    EXPECT_EQ(field->get(m), tw::Value(std::string("[0, 5]")));
}

}  // namespace
