// The analytics services of the run: GameAnalyticsController (its instance, the tracking step
// of its base, the level and design events), CrashlyticsInit (Firebase start-up and the
// notification permission) and ByteBrewManager.
#include "engine/platform/device.hpp"
#include "game/analytics/byte_brew_manager.hpp"
#include "game/analytics/crashlytics_init.hpp"
#include "game/analytics/game_analytics_controller.hpp"
#include "kits/eventlog/analytics_event_log.hpp"
#include "tests/support/kit_fixture.hpp"

namespace tw::testing {
namespace {

class AnalyticsServicesTest : public KitTest {
protected:
    AnalyticsServicesTest() : device(std::make_shared<Device>()) {
        // The device is provided before a test makes its components, so they find this one. The
        // test keeps its own pointer to switch the platform, answer permissions and read what was
        // asked.
        engine.provide<Device>(device);
        engine.createScene("Test");
    }
    template <class C>
    C& make(const std::string& name) {
        return engine.createObject(name).addComponent<C>();
    }
    std::vector<const AnalyticsEvent*> sent(const std::string& service) { return analyticsEventLog(engine).eventsOf(service); }

    std::shared_ptr<Device> device;
};

TEST_F(AnalyticsServicesTest, OnAndroidGameAnalyticsStartsWithoutATrackingPrompt) {
    make<GameAnalyticsController>("GameAnalytics");
    frames(1);
    EXPECT_TRUE(gameAnalytics(engine).isInitialized());
    // No platform is set in this test, so the device's default is what counts as Android here.
    EXPECT_EQ(gameAnalytics(engine).dump()["trackingRequests"], 0);
}

TEST_F(AnalyticsServicesTest, OnIosGameAnalyticsStartsOnceThePromptIsAnswered) {
    // Platform and sandbox answer are set before the controller is made, so that its start-up
    // already meets them.
    device->setPlatform(DevicePlatform::Ios);
    configure("[sandbox.gameanalytics]\ntracking_answer = \"restricted\"\ntracking_latency = 0.5\n");
    // The event is sent right away, while the prompt is still open, to show that early events are
    // held and not lost.
    make<GameAnalyticsController>("GameAnalytics").LevelStartEvent(0, 0, 1);
    // The answer takes 0.5 s: after 0.4 s it is still awaited, and the further 0.2 s below bring
    // the total to 0.6 s, past it.
    seconds(0.4);
    EXPECT_FALSE(gameAnalytics(engine).isInitialized());
    EXPECT_TRUE(sent("GameAnalytics").empty()) << "held until it starts";
    seconds(0.2);
    EXPECT_TRUE(gameAnalytics(engine).isInitialized());
    // A refusal counts as an answer too: the service starts and the held event goes out, although
    // tracking is restricted.
    EXPECT_EQ(gameAnalytics(engine).dump()["trackingAnswer"], "restricted");
    EXPECT_EQ(sent("GameAnalytics").size(), 1u);
}

TEST_F(AnalyticsServicesTest, ANewerControllerBecomesTheInstanceAndEachIsKeptAcrossScenes) {
    auto& first = make<GameAnalyticsController>("First");
    EXPECT_EQ(GameAnalyticsController::Instance(), &first);
    auto& second = make<GameAnalyticsController>("Second");
    // The newest controller takes over the instance, but the older one is not destroyed, which the
    // path lookup after the scene change confirms.
    EXPECT_EQ(GameAnalyticsController::Instance(), &second);
    // The next scene is empty, so whatever is found after loading it was carried over from the
    // first.
    engine.scenes().add("Next", [](Scene&) {});
    engine.loadScene("Next");
    frames(2);
    EXPECT_EQ(GameAnalyticsController::Instance(), &second);
    EXPECT_NE(engine.findByPath("/First"), nullptr);
    // With the current instance destroyed, the lookup must fall back to the surviving controller
    // instead of returning null or a dead object. The frame lets the destruction take effect
    // first.
    engine.destroy(second.gameObject());
    frames(1);
    EXPECT_EQ(GameAnalyticsController::Instance(), &first) << "found again in the loaded scenes";
}

TEST_F(AnalyticsServicesTest, LevelAndDesignEventsReachGameAnalytics) {
    auto& ga = make<GameAnalyticsController>("GameAnalytics");
    frames(1);
    // The arguments are mode, environment and level, in the order in which they appear in the
    // event's name.
    ga.LevelCompleteEvent(0, 0, 10);
    ga.SendCustomEvent("shop_open");
    ga.SendCustomEvent("ad_impression", {{"ad_platform", std::string("max")}, {"value", 0.5}});
    const auto events = sent("GameAnalytics");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]->name, "Complete:ModeNo0:EnvironmentNo0:LevelNo10");
    // The details keep the method and its arguments apart from the joined name, so the level can
    // be checked as a number.
    EXPECT_EQ(events[0]->details["event"], "LevelCompleteEvent");
    EXPECT_EQ(events[0]->details["level"], 10);
    EXPECT_EQ(events[1]->name, "shop_open");
    // Parameters keep their types: the text is quoted and 0.5 stays a number.
    EXPECT_EQ(events[2]->parameters.dump(), R"({"ad_platform":"max","value":0.5})");
}

TEST_F(AnalyticsServicesTest, FirebaseUpTurnsOnCrashlyticsAndAsksForTheNotificationPermission) {
    auto& init = make<CrashlyticsInit>("Firebase");
    EXPECT_EQ(init.app, nullptr);
    // Consent is already set while the app is still null, so it does not wait for the dependency
    // check.
    EXPECT_EQ(firebase(engine).analytics().dump()["consent"]["ad_storage"], "granted");
    EXPECT_TRUE(until([&] { return init.app != nullptr; }));
    Crashlytics& crashlytics = firebase(engine).crashlytics();
    EXPECT_TRUE(crashlytics.isCrashlyticsCollectionEnabled());
    EXPECT_TRUE(crashlytics.reportUncaughtExceptionsAsFatal());
    // Comparing the whole list shows that the permission was asked for once and that nothing else
    // was.
    EXPECT_EQ(device->permissionRequests(), std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"});
    // The log line is checked with no frame in between, so the answer must reach the component's
    // callback at once.
    device->answerPermission("android.permission.POST_NOTIFICATIONS", PermissionAnswer::Denied);
    EXPECT_TRUE(logged(LogLevel::Info, "android.permission.POST_NOTIFICATIONS PermissionCallbacks_PermissionDenied"));
    // The registration token comes through Firebase's worker. Draining it makes sure the token has
    // arrived before the log is read and before the token is dereferenced below.
    firebase(engine).worker().drain();
    EXPECT_TRUE(logged(LogLevel::Info, "Received Registration Token"));
    EXPECT_FALSE(logged(LogLevel::Info, *firebase(engine).messaging().token())) << "the token's value is not logged";
}

TEST_F(AnalyticsServicesTest, AGrantedPermissionIsNotAskedAgain) {
    // The grant is in place before the component exists, so its start-up finds the permission
    // already held and goes straight to the granted branch.
    device->answerPermission("android.permission.POST_NOTIFICATIONS", PermissionAnswer::Granted);
    auto& init = make<CrashlyticsInit>("Firebase");
    ASSERT_TRUE(until([&] { return init.app != nullptr; }));
    EXPECT_TRUE(device->permissionRequests().empty());
    EXPECT_TRUE(logged(LogLevel::Info, "permission granted!!"));
}

TEST_F(AnalyticsServicesTest, FirebaseDownLeavesTheAppEmptyForTheRun) {
    configure("[sandbox.firebase]\ndependency_status = \"UnavailableUpdating\"\n");
    auto& init = make<CrashlyticsInit>("Firebase");
    // Waits for the dependency status and not for the app, because the app stays null in this case
    // and such a wait would run out.
    EXPECT_TRUE(until([&] { return firebase(engine).dependencyStatus().has_value(); }));
    // One more frame lets the component react to the status; otherwise the null app might just
    // mean that it had not looked yet.
    frames(1);
    EXPECT_EQ(init.app, nullptr);
    EXPECT_TRUE(logged(LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableUpdating\nThe Firebase SDK is not safe to use here."));
    EXPECT_FALSE(firebase(engine).crashlytics().isCrashlyticsCollectionEnabled());
    // The permission request belongs to the successful start, so a failed one must not prompt the
    // player.
    EXPECT_TRUE(device->permissionRequests().empty());
}

TEST_F(AnalyticsServicesTest, ByteBrewStartsWithItsManagerAndGetsItsEvents) {
    auto& bb = make<ByteBrewManager>("ByteBrew");
    frames(1);
    bb.SendCustomEvent("menu_open");
    bb.SendCustomEvent("ad_impression", {{"ad_platform", "max"}});
    bb.TrackAdImpression(ByteBrewAdTypes::Interstitial, AdNetworkProviderByteBrew::Max, "unit-1", 0.02, "level end");
    // Initialization is awaited after the three events were sent, so the count below covers events
    // handed over without waiting for it.
    EXPECT_TRUE(until([] { return byteBrew(Engine::current()).isByteBrewInitialized(); }));
    const auto events = sent("ByteBrew");
    ASSERT_EQ(events.size(), 3u);
    // The enum values travel as their names, not as numbers.
    EXPECT_EQ(events[2]->parameters["ad_provider"], "Max");
    EXPECT_EQ(events[2]->parameters["ad_type"], "Interstitial");
}

}  // namespace
}  // namespace tw::testing
