// The periodic in-play interstitial: the countdown in the first frame past the interval with an
// interstitial ready, the ad asked for 2.5 s of real time later, the frozen variant standing the
// game still until just before the request, the counter waiting for a ready interstitial and
// standing still offline; and the time-to-next-ad display.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/ads/next_ad_timer_ui_controller.hpp"
#include "tests/game/ads/periodic_ad_fixture.hpp"

namespace tw::testing {
namespace {

constexpr double kCountdownFrame = 1.0 / 64;  // exact in binary

TEST_F(PeriodicAdTest, TheCountdownStartsInTheFirstFramePastTheIntervalAndAsksForTheAd2Point5RealSecondsLater) {
    struct Variant {
        bool frozen;
        const char* templateName;
        const char* firstText;
    };
    for (const Variant v : {Variant{false, kStrip, "Ad.Loading. \nAd. Will Show in <color=\"red\">2</color> Seconds"},
                            Variant{true, kFullScreen, "Ad. Will Show in <color=\"red\">2</color> Sec..."}}) {
        SCOPED_TRACE(v.frozen ? "frozen" : "strip");
        periodic->doPauseTimeScale = v.frozen;
        const double start = now();
        advance(90);
        EXPECT_EQ(countdownShown(), nullptr) << "90 s counted is not past the interval";
        advance(kStep);
        ASSERT_NE(countdownShown(), nullptr);
        EXPECT_EQ(countdownShown()->name(), v.templateName);
        EXPECT_DOUBLE_EQ(now() - start, 90.25);
        EXPECT_EQ(countdownText(), v.firstText);
        EXPECT_EQ(periodic->timeCounterToShowAd, 0.0f);
        EXPECT_EQ(engine.time().timeScale(), v.frozen ? 0.0 : 1.0);

        // Real time from here, in frames of 1/64 s.
        const double shownReal = engine.time().realTime();
        const double shownGame = now();
        const int before = interstitialRequests();
        while (engine.time().realTime() - shownReal < 2.5 - 1e-9) {
            engine.runFrame(kCountdownFrame);
            ASSERT_EQ(interstitialRequests(), before) << "asked " << engine.time().realTime() - shownReal << " s into the countdown";
            if (engine.time().realTime() - shownReal > 1.25) {
                EXPECT_NE(countdownText().find(">1<"), std::string::npos);
            }
            if (v.frozen) {
                EXPECT_EQ(now(), shownGame) << "the game moved during the frozen countdown";
            }
        }
        for (int i = 0; i < 2 && interstitialRequests() == before; ++i) engine.runFrame(kCountdownFrame);
        ASSERT_EQ(interstitialRequests(), before + 1);
        const AdDecision& request = last();
        EXPECT_EQ(request.forceAdmob, true) << "AdMob first unless AdMob is limited";
        EXPECT_EQ(request.network, AdNetworkName::AdMob);
        EXPECT_EQ(request.gameTime, shownGame + (v.frozen ? 0.0 : request.realTime - shownReal)) << "the game goes on just before the request";
        EXPECT_EQ(engine.time().timeScale(), 1.0);
        EXPECT_EQ(countdownShown(), nullptr);
        ASSERT_NE(periodic->canvasBlackAdsInstantiateObject.get(), nullptr);
        EXPECT_FALSE(periodic->canvasBlackAdsInstantiateObject->activeSelf()) << "the black cover is made and left off";

        periodic->DestroyBlackCounterCanvas();
        advance(kStep);
        policy->lastTimeInterstitialAdCalled = now();  // as the network stamps it when it shows
    }
}

TEST_F(PeriodicAdTest, TheCountdownWaitsForAReadyInterstitialAndForTheIntervalSinceTheLastOne) {
    admob.interstitialHeld = max.interstitialReady = false;
    advance(120);
    EXPECT_EQ(countdownShown(), nullptr);
    EXPECT_GT(periodic->timeCounterToShowAd, 119.0f) << "the counter keeps growing past the interval";
    // The test asks MAX every frame (it keeps MAX loading) but only looks at AdMob's held ad.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "AdMob.IsInterstitialAdAvailable"), 0);
    EXPECT_GE(std::count(calls.begin(), calls.end(), "MAX.IsInterstitialAdAvailable"), 400);

    // An interstitial 60 s ago on the game clock: the countdown waits for 90 s since it.
    policy->lastTimeInterstitialAdCalled = now() - 60;
    max.interstitialReady = true;
    const double ready = now();
    ASSERT_TRUE(advanceUntilCountdown(60));
    EXPECT_DOUBLE_EQ(now() - ready, 30.25);
}

TEST_F(PeriodicAdTest, TheCounterStandsStillOfflineWithInPlayAdsOffAndWhileTheGameIsFrozen) {
    enum class Hold { Offline, InPlayAdsOff, Frozen };
    for (const Hold hold : {Hold::Offline, Hold::InPlayAdsOff, Hold::Frozen}) {
        SCOPED_TRACE(static_cast<int>(hold));
        periodic->timeCounterToShowAd = 95;  // past the interval, an interstitial ready
        if (hold == Hold::Offline) reachability->force(NetworkReachability::NotReachable);
        if (hold == Hold::InPlayAdsOff) policy->doShowInGameAds = false;
        if (hold == Hold::Frozen) engine.time().setTimeScale(0);
        advance(10);
        EXPECT_EQ(periodic->timeCounterToShowAd, 95.0f);
        EXPECT_EQ(countdownShown(), nullptr);
        reachability->force(NetworkReachability::ReachableViaLocalAreaNetwork);
        policy->doShowInGameAds = true;
        engine.time().setTimeScale(1);
    }
}

TEST_F(PeriodicAdTest, ACountdownEndingOfflineAsksForNoAdAndAFreezeOfItsOwnEndsWithTheComponent) {
    periodic->doPauseTimeScale = true;
    periodic->ShowAdCountdown();
    EXPECT_EQ(engine.time().timeScale(), 0.0);
    reachability->force(NetworkReachability::NotReachable);
    advance(3);
    EXPECT_EQ(interstitialRequests(), 0);
    EXPECT_EQ(engine.time().timeScale(), 1.0);

    reachability->force(NetworkReachability::ReachableViaLocalAreaNetwork);
    periodic->ShowAdCountdown();
    advance(kStep);
    periodic->gameObject().setActive(false);  // as a scene change ends it
    EXPECT_EQ(engine.time().timeScale(), 1.0);
    EXPECT_EQ(countdownShown(), nullptr);
    advance(3);
    EXPECT_EQ(interstitialRequests(), 0);
}

// --- The time-to-next-ad display --------------------------------------------------------------

TEST(NextAdTimerSeconds, AreTheWholeSecondsLeftPlusThreeWithin0To500) {
    struct Row {
        float interval, counted;
        int shown;
    };
    for (const Row r : {Row{90, 0, 93}, Row{90, 0.9f, 92}, Row{90, 89.5f, 3}, Row{90, 95, 0}, Row{1000, 0, 500}, Row{497.5f, 0, 500}})
        EXPECT_EQ(NextAdTimerUIController::SecondsToShow(r.interval, r.counted), r.shown) << r.interval << " " << r.counted;
}

class NextAdTimerTest : public PeriodicAdTest {
protected:
    NextAdTimerTest() {
        GameObject& holder = liveScene().createObject("NextAdTimer");
        GameObject& panel = engine.createObject("Panel", &holder);
        display = &holder.addComponent<NextAdTimerUIController>();
        display->adTimerPanel = panel;
        display->fillerBar = panel.addComponent<Image>();
        display->secondsValueText = engine.createObject("Seconds", &panel).addComponent<Text>();
        panel.setActive(false);
    }
    std::string shown() const { return display->secondsValueText->text; }

    NextAdTimerUIController* display = nullptr;
};

TEST_F(NextAdTimerTest, Shows93RightAfterAPeriodicAdAndFollowsTheCounterWhileInPlayAdsAreOn) {
    periodic->doPauseTimeScale = true;
    periodic->timeCounterToShowAd = 30;
    periodic->ShowAdCountdown();  // a periodic ad: the counter starts again from 0 under a frozen game
    advance(kStep);
    EXPECT_TRUE(display->adTimerPanel->activeSelf());
    EXPECT_EQ(shown(), "93 SEC");
    EXPECT_EQ(display->fillerBar->fillAmount, 0.0f);
    advance(3);  // the countdown ends, the game goes on

    reachability->force(NetworkReachability::NotReachable);  // the counter stands still from here
    periodic->timeCounterToShowAd = 45;
    advance(1.25);
    EXPECT_EQ(shown(), "48 SEC");
    EXPECT_EQ(display->fillerBar->fillAmount, 0.5f);

    policy->doShowInGameAds = false;
    advance(1.25);
    EXPECT_FALSE(display->adTimerPanel->activeSelf());
    policy->doShowInGameAds = true;
    policy->showInterstitialAdsFlag = false;
    advance(1.25);
    EXPECT_FALSE(display->adTimerPanel->activeSelf());
    policy->showInterstitialAdsFlag = true;
    advance(1.25);
    EXPECT_TRUE(display->adTimerPanel->activeSelf());
}

}  // namespace
}  // namespace tw::testing
