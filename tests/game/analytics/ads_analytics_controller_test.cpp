// Custom events through the ads analytics controller: to Firebase (once its app exists),
// GameAnalytics and ByteBrew, each only while it is there, and to none without reachability.
#include "game/ads/ad_policy.hpp"
#include "game/analytics/ads_analytics_controller.hpp"
#include "game/analytics/byte_brew_manager.hpp"
#include "game/analytics/crashlytics_init.hpp"
#include "game/analytics/game_analytics_controller.hpp"
#include "game/util/internet_available.hpp"
#include "kits/eventlog/analytics_event_log.hpp"
#include "kits/firebase/firebase_sdk.hpp"
#include "tests/support/kit_fixture.hpp"

namespace tw::testing {
namespace {

/// The ad policy's reachability report, from the engine's reachability.
class ReportingPolicy;
using ReportingPolicyBase = Singleton<ReportingPolicy, AdPolicy>;
class ReportingPolicy : public ReportingPolicyBase {
    TW_COMPONENT(ReportingPolicy, ReportingPolicyBase)
public:
    bool showCustomNativeAds() const override { return false; }
    // Asks the engine instead of returning a constant, so that taking the engine's reachability
    // down in a test reaches the controller through the policy.
    bool IsInternetAvailable() const override { return internetAvailable(engine()); }
    void ShowInterstitialAd(bool, bool) override {}
    bool ShowRewardedAd(bool) override { return false; }
};

// The scene starts with just the policy and the controller. Each test adds the services it wants,
// and leaving one out is how its absence is tested.
class AdsAnalyticsTest : public KitTest {
protected:
    AdsAnalyticsTest() {
        engine.createScene("Test");
        make<ReportingPolicy>("Policy");
        controller = &make<AdsAnalyticsController>("AdsAnalytics");
    }
    template <class C>
    C& make(const std::string& name) {
        return engine.createObject(name).addComponent<C>();
    }
    /// The names of what `service` was sent.
    std::vector<std::string> sent(const std::string& service) {
        std::vector<std::string> names;
        // Names come back in the log's order, so comparing the whole list also catches an event
        // sent twice.
        for (const AnalyticsEvent* e : analyticsEventLog(engine).eventsOf(service)) names.push_back(e->name);
        return names;
    }
    void startFirebase() {
        make<CrashlyticsInit>("Firebase");
        // Firebase comes up some time after its component is made, so this waits for the default
        // app. A failed ASSERT here returns from this helper but does not stop the test that
        // called it.
        ASSERT_TRUE(until([&] { return firebase(engine).defaultInstance() != nullptr; }));
    }

    AdsAnalyticsController* controller = nullptr;
};

TEST_F(AdsAnalyticsTest, ACustomEventGoesToEveryServiceThatIsThere) {
    startFirebase();
    make<GameAnalyticsController>("GameAnalytics");
    make<ByteBrewManager>("ByteBrew");
    // ByteBrew also starts over time; waiting for it here means that all three services are up
    // when the event is sent.
    ASSERT_TRUE(until([&] { return byteBrew(engine).dump()["state"] == "Initialized"; }));
    controller->SendCustomEvent("Session_2_Minutes_5");
    frames(1);
    for (const char* service : {"Firebase", "GameAnalytics", "ByteBrew"}) {
        SCOPED_TRACE(service);
        EXPECT_EQ(sent(service), (std::vector<std::string>{"Session_2_Minutes_5"}));
    }
}

TEST_F(AdsAnalyticsTest, FirebaseWaitsForItsAppAndTheOthersStillGetTheEvent) {
    make<GameAnalyticsController>("GameAnalytics");
    // Gives GameAnalytics a frame to start before the event goes out.
    frames(1);
    controller->SendCustomEvent("PlayTime_Minutes_30");
    EXPECT_TRUE(sent("Firebase").empty()) << "no Firebase app yet";
    EXPECT_EQ(sent("GameAnalytics"), (std::vector<std::string>{"PlayTime_Minutes_30"}));
    EXPECT_TRUE(sent("ByteBrew").empty()) << "no ByteBrewManager";
}

TEST_F(AdsAnalyticsTest, WithoutReachabilityTheEventIsDropped) {
    startFirebase();
    make<GameAnalyticsController>("GameAnalytics");
    frames(1);
    // Goes offline after both services are up, so reachability alone can explain why nothing
    // arrives.
    offline();
    controller->SendCustomEvent("Session_1_Minutes_0");
    // The network returns and two more frames pass: an event that had been queued instead of
    // dropped would show up now.
    reachability->force(std::nullopt);
    frames(2);
    EXPECT_TRUE(sent("Firebase").empty());
    EXPECT_TRUE(sent("GameAnalytics").empty());
}

}  // namespace
}  // namespace tw::testing
