// The four waiting rules of the waiting helper and how its waits end.
#include <stdexcept>

#include "engine/platform/game_config.hpp"
#include "engine/render/graphic.hpp"
#include "game/util/wait_routine_extensions.hpp"
#include "kits/consent/consent_information.hpp"
#include "tests/support/shared_base_fixture.hpp"

namespace {

class WaitRoutineTest : public SharedBaseTest {
protected:
    // The helper's functions are static but need a live instance to run their waits, so each test
    // starts with one in the scene.
    WaitRoutineTest() : waits(make<WaitRoutineExtensions>("Waits")) {}

    // The callbacks count into the fixture, so a test that makes several waits checks their total.
    std::function<void()> count() {
        return [this] { ++calls; };
    }
    /// The consent service, knowing nothing yet (ads may not be requested), whose update
    /// answers "not required" without delay.
    ConsentInformation& consent() {
        ConsentSandbox quick;
        quick.updateLatencySeconds = 0;
        auto service = std::make_shared<ConsentInformation>(engine, quick, std::nullopt);
        engine.provide<ConsentInformation>(service);
        return *service;
    }
    /// Runs frames until the consent service allows ads (the update's answer has arrived).
    void untilAdsAllowed(ConsentInformation& c) {
        // The limit of 600 frames turns an answer that never comes into a failure instead of an
        // endless loop. A failed ASSERT_TRUE leaves just this helper; the calling test goes on.
        for (int i = 0; i < 600 && !c.canRequestAds(); ++i) frames(1);
        ASSERT_TRUE(c.canRequestAds());
    }

    WaitRoutineExtensions& waits;
    int calls = 0;
};

TEST_F(WaitRoutineTest, GameTimeWaitStandsStillAtTimeScaleZero) {
    engine.time().setTimeScale(0);
    WaitRoutineExtensions::ReturnEventAfterTime(3, count());
    // Ten seconds at scale 0 add nothing to the wait: after the scale returns to 1 the full 3 s
    // are still needed, so 2.9 s is too early and 3.1 s is enough.
    seconds(10);
    EXPECT_EQ(calls, 0);
    engine.time().setTimeScale(1);
    seconds(2.9);
    EXPECT_EQ(calls, 0);
    seconds(0.2);
    EXPECT_EQ(calls, 1);
    seconds(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(WaitRoutineTest, RealTimeWaitRunsAtTimeScaleZero) {
    engine.time().setTimeScale(0);
    WaitRoutineExtensions::ReturnEventAfterTime_RealTime(3, count());
    seconds(2.9);
    EXPECT_EQ(calls, 0);
    seconds(0.2);
    EXPECT_EQ(calls, 1);
}

TEST_F(WaitRoutineTest, SameCallbackTwiceRunsTwice) {
    // The same function object is passed twice. Waits are not merged or replaced by their
    // callback, so both count.
    auto callback = count();
    WaitRoutineExtensions::ReturnEventAfterTime(1, callback);
    WaitRoutineExtensions::ReturnEventAfterTime(1, callback);
    seconds(1.1);
    EXPECT_EQ(calls, 2);
}

TEST_F(WaitRoutineTest, BlackScreenWaitCallsBackFromAlphaPointNineFive) {
    auto& fade = make<tw::Graphic>("Fade");
    // The limit itself counts as black, and the first test is made within the call, before any
    // frame runs.
    fade.color.a = 0.95f;
    WaitRoutineExtensions::ReturnEventWhenScreenIsBlack(&fade, count());
    EXPECT_EQ(calls, 1);  // within the call

    // Just below the limit the wait stays pending, a whole second long, until the alpha changes.
    fade.color.a = 0.949f;
    WaitRoutineExtensions::ReturnEventWhenScreenIsBlack(&fade, count());
    seconds(1);
    EXPECT_EQ(calls, 1);
    fade.color.a = 1.0f;
    seconds(0.05);  // the next physics step sees it
    EXPECT_EQ(calls, 2);
    seconds(1);
    // The screen stays black for another second, but the wait ended with its callback and does not
    // fire again.
    EXPECT_EQ(calls, 2);
}

TEST_F(WaitRoutineTest, ConsentWaitAsksTheConsentServiceAtTheEndOfEveryFrame) {
    ConsentInformation& c = consent();
    WaitRoutineExtensions::WaitUntilConsentIsTaken(count());
    // Nothing has asked for consent yet, so the wait tests the service in each of these frames
    // without calling back.
    frames(3);
    EXPECT_EQ(calls, 0);
    c.update({}, nullptr);
    untilAdsAllowed(c);
    EXPECT_EQ(calls, 0);  // the answer arrived after this frame's test
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(3);
    EXPECT_EQ(calls, 1);

    WaitRoutineExtensions::WaitUntilConsentIsTaken(count());  // allowed already: within the call
    EXPECT_EQ(calls, 2);
}

TEST_F(WaitRoutineTest, MissingFadeImageOrUnusableConsentServiceFailsAtTheFirstTest) {
    WaitRoutineExtensions::ReturnEventWhenScreenIsBlack(nullptr, count());
    EXPECT_TRUE(logged(tw::LogLevel::Error, "screenFadeImage"));
    // The region is not one the service accepts, so the service cannot be set up. The error names
    // the setting and is logged within the call, as no frame runs before the check.
    engine.provide<tw::GameConfig>(std::make_shared<tw::GameConfig>(tw::GameConfig::parse("[sandbox.consent]\nregion = \"moon\"\n", "qa.toml")));
    WaitRoutineExtensions::WaitUntilConsentIsTaken(count());
    EXPECT_TRUE(logged(tw::LogLevel::Error, "sandbox.consent.region"));
    seconds(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(WaitRoutineTest, ThrowingCallbackEndsOnlyItsOwnWait) {
    // Both waits are due at the same time and the throwing one was started first, so its exception
    // must not keep the second from running. The third wait shows that the helper still works
    // afterwards.
    WaitRoutineExtensions::ReturnEventAfterTime(1, [] { throw std::runtime_error("callback failed"); });
    WaitRoutineExtensions::ReturnEventAfterTime(1, count());
    seconds(1.1);
    EXPECT_TRUE(logged(tw::LogLevel::Error, "callback failed"));
    EXPECT_EQ(calls, 1);
    WaitRoutineExtensions::ReturnEventAfterTime(1, count());
    seconds(1.1);
    EXPECT_EQ(calls, 2);
}

// The two ways the helper's instance can go away while waits are pending; the test below runs once
// for each.
enum class Ending { Deactivated, Destroyed };

class WaitEndings : public WaitRoutineTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(WaitEndings, PendingWaitsEndSilentlyWithTheInstance) {
    auto& fade = make<tw::Graphic>("Fade");
    fade.color.a = 0.0f;
    ConsentInformation& c = consent();
    WaitRoutineExtensions::ReturnEventAfterTime(1, count());
    WaitRoutineExtensions::ReturnEventAfterTime_RealTime(1, count());
    WaitRoutineExtensions::ReturnEventWhenScreenIsBlack(&fade, count());
    WaitRoutineExtensions::WaitUntilConsentIsTaken(count());
    // One frame gets all four waits under way, with none of their conditions met yet.
    frames(1);
    if (GetParam() == Ending::Deactivated) waits.gameObject().setActive(false);
    else engine.destroy(waits.gameObject());
    frames(1);  // a destruction takes effect at the end of the frame
    // Now every condition is fulfilled: the fade is black, ads are allowed and more than 1 s
    // passes. A wait that had outlived the instance would call back and be counted.
    fade.color.a = 1.0f;
    c.update({}, nullptr);
    untilAdsAllowed(c);
    seconds(2);
    EXPECT_EQ(calls, 0);
    // Ending this way is not a failure, so nothing may be logged as an error either.
    EXPECT_EQ(log->count(tw::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Endings, WaitEndings, ::testing::Values(Ending::Deactivated, Ending::Destroyed));

TEST_F(WaitRoutineTest, WithoutAnInstanceTheCallIsASetUpError) {
    engine.destroy(waits.gameObject());
    // The destruction takes effect during this frame; before it the instance could still accept
    // the wait.
    frames(1);
    EXPECT_THROW(WaitRoutineExtensions::ReturnEventAfterTime(1, count()), tw::SceneSetupError);
}

}  // namespace
