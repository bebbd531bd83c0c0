// The MAX controller over the MAX sandbox: initialisation after consent, the gate of its ad
// set-up, the interstitial's back-off and silence, the rewarded ad's back-off without end, an
// interstitial shown as rewarded, the app-open cover and the banners' reports.
#include "engine/platform/game_config.hpp"
#include "tests/game/ads/max_controller_fixture.hpp"

namespace tw::testing {
namespace {

// Everything but consent is in place from the start, the server entry included, so the five idle
// seconds can only be due to consent. Once ads are allowed the chain runs by itself: the SDK
// initialises, the policy makes its start-up call, the ad set-up passes its gate and the first
// interstitial loads.
TEST_F(MaxControllerTest, InitialisesOnlyOnceConsentAllowsAdsAndThenStartsThePolicy) {
    policy->showInterstitialAdsFlag = true;
    download.dataDownloadedFromServerFlag = true;
    makeController();
    advance(5);
    EXPECT_FALSE(controller->IsInitialized()) << "no consent yet";
    EXPECT_FALSE(policy->initialAdsCallDone());

    allowAds();
    advance(1);
    EXPECT_TRUE(controller->IsInitialized());
    EXPECT_TRUE(policy->initialAdsCallDone());
    EXPECT_TRUE(controller->allAdsInitialized());
    EXPECT_TRUE(sdk().isInterstitialReady(controller->InterstitialAdUnitId)) << "the start-up's interstitial load";
    ASSERT_NE(maxReadouts(engine), nullptr);
    EXPECT_NE(maxReadouts(engine)->mediationDebuggerText().find("Initialisation: complete"), std::string::npos);
}

TEST_F(MaxControllerTest, BeforeInitialisationNothingIsAvailableAndNothingLoadsButTheAppOpenUnit) {
    // A planted failure works as a load detector. The first load of a format uses it up, so 1 left
    // means that nothing was requested and 0 means that a load was.
    for (adsandbox::FormatBehaviour& f : settings.formats) f.failNext = 1;
    makeController();
    advance(1);
    ASSERT_FALSE(controller->IsInitialized());
    EXPECT_FALSE(controller->IsInterstitialAdAvailable());
    EXPECT_FALSE(controller->IsRewardedAdAvailable());
    // Gives a load wrongly started by the two questions above time to show itself before the
    // counters are read.
    advance(1);
    EXPECT_EQ(failsLeft(Format::Interstitial), 1);
    EXPECT_EQ(failsLeft(Format::Rewarded), 1);
    EXPECT_FALSE(controller->isInterstitialInProgress);
    EXPECT_FALSE(controller->isRewardedInProgress);

    EXPECT_FALSE(controller->IsAppOpenReadyToShow());
    // Read without advancing time: the planted failure is used up when the load is requested, not
    // when its answer arrives.
    EXPECT_EQ(failsLeft(Format::AppOpen), 0) << "the app-open question loads whatever the SDK's state";
}

// The set-up waits for the server entry even when the SDK is ready. The refused call must leave no
// trace, neither a done mark nor an in-progress flag, because either would keep the later call
// from loading.
TEST_F(MaxControllerTest, InitializeAllAdsBeforeTheServerEntryDoesNothingAndWorksLater) {
    policy->showInterstitialAdsFlag = policy->showRewardedAdsFlag = true;
    startUp(false);
    controller->InitializeAllAds();
    advance(1);
    EXPECT_FALSE(controller->allAdsInitialized());
    EXPECT_FALSE(controller->isInterstitialInProgress);
    EXPECT_FALSE(sdk().isInterstitialReady(controller->InterstitialAdUnitId));

    download.dataDownloadedFromServerFlag = true;
    controller->InitializeAllAds();
    advance(1);
    EXPECT_TRUE(controller->allAdsInitialized());
    EXPECT_TRUE(sdk().isInterstitialReady(controller->InterstitialAdUnitId));
    EXPECT_TRUE(sdk().isRewardedAdReady(controller->RewardedAdUnitId));
}

// The delay doubles with each failure in a row: 2, 4, 8 and 16 seconds after the first four. The
// fifth failure schedules nothing more, so five loads are made in all and the list holds the four
// gaps between them.
TEST_F(MaxControllerTest, FiveInterstitialFailuresRetryAfter2_4_8_16ThenNeverAgain) {
    settings.format(Format::Interstitial).failNext = 100;
    policy->showInterstitialAdsFlag = true;
    startUp();
    // The four delays add up to 30 seconds. The window of 200 leaves ample room for a fifth retry
    // to appear if there were one.
    EXPECT_EQ(retryDelays(Format::Interstitial, 200), (std::vector<double>{2, 4, 8, 16}));
    EXPECT_EQ(controller->interstitialRetries(), 5);
    // The flag is deliberately expected to stay set after the last failure. A question starts no
    // load while it is set, which is why the rounds below change nothing.
    EXPECT_TRUE(controller->isInterstitialInProgress) << "marked as loading for the rest of the run";

    // The policy's questions and a show start no MAX interstitial load any more.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(controller->IsInterstitialAdAvailable());
        policy->ShowInterstitialAd(false, false);
        advance(20);
    }
    // 100 planted failures less the five loads of the back-off. The 100 seconds of questions and
    // shows have used up none.
    EXPECT_EQ(failsLeft(Format::Interstitial), 95);
}

TEST_F(MaxControllerTest, ASuccessfulInterstitialLoadStartsTheCountAgain) {
    settings.format(Format::Interstitial).failNext = 3;
    policy->showInterstitialAdsFlag = true;
    startUp();
    // Three failures have two gaps between them. The third delay, 8 seconds, leads to a load that
    // fills and so does not appear in the list.
    EXPECT_EQ(retryDelays(Format::Interstitial, 20), (std::vector<double>{2, 4}));
    advance(9);  // the fourth load, 8 s after the third failure, fills
    ASSERT_TRUE(sdk().isInterstitialReady(controller->InterstitialAdUnitId));
    // The count must return to 0 on success. Otherwise the three old failures would leave only two
    // before the limit of five, and the second half of this test would see a shorter list.
    EXPECT_EQ(controller->interstitialRetries(), 0);
    EXPECT_FALSE(controller->isInterstitialInProgress);

    // Shown and closed, the next load fails five times in a row: the full back-off again.
    sdk().network().failNextLoads(Format::Interstitial, 50);
    // Drops the loads recorded so far, so that the list below starts with the first failure after
    // the close.
    forgetLoads(Format::Interstitial);
    // Closing this ad requests the next one, which is the first of the five loads that fail.
    policy->ShowInterstitialAd(false, false);
    EXPECT_EQ(retryDelays(Format::Interstitial, 100), (std::vector<double>{2, 4, 8, 16}));
    EXPECT_TRUE(controller->isInterstitialInProgress);
}

// Unlike the interstitial, the rewarded ad has no limit on its retries. The delay doubles up to
// the sixth failure, 2 to the power of 6 = 64 seconds, and stays there. Nine planted failures give
// eight gaps, which add up to 254 seconds and fit in the window of 400.
TEST_F(MaxControllerTest, EightRewardedFailuresRetryWithTheDelayCappedAt64Seconds) {
    settings.format(Format::Rewarded).failNext = 9;
    policy->showInterstitialAdsFlag = policy->showRewardedAdsFlag = true;
    startUp();
    EXPECT_EQ(retryDelays(Format::Rewarded, 400), (std::vector<double>{2, 4, 8, 16, 32, 64, 64, 64}));
    advance(65);
    EXPECT_TRUE(sdk().isRewardedAdReady(controller->RewardedAdUnitId)) << "the tenth load, 64 s later, fills";
    EXPECT_EQ(controller->rewardedRetries(), 0);
}

TEST_F(MaxControllerTest, AnAvailabilityQuestionWhileALoadIsUnderWayStartsNoSecondLoad) {
    settings.format(Format::Interstitial).failNext = 10;
    // Three seconds of latency keep the start-up's loads open while the questions are asked. With
    // a quick answer the flag would be cleared before it could be tested.
    settings.format(Format::Interstitial).latencySeconds = 3;
    settings.format(Format::Rewarded).failNext = 10;
    settings.format(Format::Rewarded).latencySeconds = 3;
    policy->showInterstitialAdsFlag = policy->showRewardedAdsFlag = true;
    startUp();
    ASSERT_TRUE(controller->isInterstitialInProgress);
    ASSERT_TRUE(controller->isRewardedInProgress);
    EXPECT_TRUE(maxReadouts(engine)->isInterstitialInProgress());
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(controller->IsInterstitialAdAvailable());
        EXPECT_FALSE(controller->IsRewardedAdAvailable());
        advance(kStep);
    }
    // Ten planted failures less the one start-up load. Four more questions for each format have
    // added none.
    EXPECT_EQ(failsLeft(Format::Interstitial), 9);
    EXPECT_EQ(failsLeft(Format::Rewarded), 9);
}

// The coins come with the revenue event, early in the ad, and the later close must not pay again.
// The controller sets the time scale to 0 while the ad is up and restores it on hide, so the
// waiting has to be done in frames and not in game time.
TEST_F(MaxControllerTest, AnInterstitialShownAsRewardedFreezesTheGameAndPaysWithItsRevenue) {
    policy->showInterstitialAdsFlag = policy->showRewardedAdsFlag = true;
    startUp();
    ASSERT_TRUE(sdk().isInterstitialReady(controller->InterstitialAdUnitId));
    const double shownAt = now();
    policy->ShowInterstitialAd(false, true);
    EXPECT_EQ(policy->lastTimeRewardedInterstitialAdCalled, shownAt);
    advance(kStep);
    EXPECT_EQ(engine.time().timeScale(), 0.0) << "the game stands still behind the ad";
    EXPECT_EQ(coins.Coins(), 1000) << "paid with the revenue event, while the ad is still up";
    EXPECT_TRUE(reported("mediated_interstitial_adrewarded"));
    EXPECT_TRUE(reported("paid " + controller->InterstitialAdUnitId));

    // Game time stands still; the frames' real time closes the ad (3 s in this sandbox).
    for (int i = 0; i < 40 && engine.time().timeScale() == 0.0; ++i) engine.runFrame(kStep);
    EXPECT_EQ(engine.time().timeScale(), 1.0);
    // The single step is the one taken right after the show, before the freeze took hold.
    EXPECT_EQ(now(), shownAt + kStep) << "no game time passed while the ad was up";
    advance(1);
    EXPECT_EQ(coins.Coins(), 1000) << "paid once";
    EXPECT_TRUE(sdk().isInterstitialReady(controller->InterstitialAdUnitId)) << "the next one loaded on hide";
}

// The close must bring back the time scale found at the show and not simply set 1. Here that value
// is 0, so the game has to stay paused.
TEST_F(MaxControllerTest, AnInterstitialShownWhileTheGameIsPausedLeavesItPausedWhenItCloses) {
    // The pause dialog's ad trigger asks for an interstitial with the game already at 0.
    policy->showInterstitialAdsFlag = true;
    startUp();
    ASSERT_TRUE(sdk().isInterstitialReady(controller->InterstitialAdUnitId));
    engine.time().setTimeScale(0);
    policy->ShowInterstitialAd(false, false);
    advance(kStep);
    ASSERT_TRUE(reported("mediated_interstitial"));
    // The time scale is 0 before, during and after the ad and cannot tell when it closed. The next
    // interstitial being ready can, because its load is started by the close.
    for (int i = 0; i < 40 && !sdk().isInterstitialReady(controller->InterstitialAdUnitId); ++i) engine.runFrame(kStep);
    ASSERT_TRUE(sdk().isInterstitialReady(controller->InterstitialAdUnitId)) << "the ad never closed";
    EXPECT_EQ(engine.time().timeScale(), 0.0) << "the game ran on behind the pause dialog";
}

TEST_F(MaxControllerTest, APlainInterstitialPaysNothingAndARewardedAdPaysOnItsReward) {
    policy->showInterstitialAdsFlag = policy->showRewardedAdsFlag = true;
    startUp();
    policy->ShowInterstitialAd(false, false);
    for (int i = 0; i < 40 && !sdk().isInterstitialReady(controller->InterstitialAdUnitId); ++i) engine.runFrame(kStep);
    // Checked after the ad has closed, so neither the revenue event nor the close paid for an
    // interstitial that was not shown as rewarded.
    EXPECT_EQ(coins.Coins(), 0);
    EXPECT_TRUE(reported("mediated_interstitial"));

    advance(40);  // past the rewarded gap
    ASSERT_TRUE(policy->ShowRewardedAd(false));
    advance(kStep);
    EXPECT_EQ(engine.time().timeScale(), 1.0) << "a rewarded ad leaves the time scale alone";
    // The ad is already reported while the coins are still at 0. For this format the payment hangs
    // on the reward event, not on the report or the revenue as with an interstitial shown as
    // rewarded.
    EXPECT_TRUE(reported("mediated_rewarded"));
    EXPECT_EQ(coins.Coins(), 0) << "nothing before the reward";
    advance(4);
    EXPECT_EQ(coins.Coins(), 1000);
    EXPECT_TRUE(sdk().isRewardedAdReady(controller->RewardedAdUnitId)) << "the next one loaded on hide";
}

// The cover goes up in the same call as the show, and the ad opens behind it half a second later.
// After the close two things run side by side: the reload and the two seconds until the cover goes
// away. The loop stops at the finished reload, when the cover must still be up.
TEST_F(MaxControllerTest, TheAppOpenAdCoversTheScreenOpensAndTakesTheCoverAwayTwoSecondsAfterClosing) {
    policy->showInterstitialAdsFlag = policy->showAppOpenAdsFlag = true;
    startUp();
    advance(1);  // the start-up's app-open load
    ASSERT_TRUE(controller->IsAppOpenReadyToShow());
    controller->ShowAdIfReady();
    EXPECT_EQ(policy->lastTimeAppOpenAdCalled, now());
    ASSERT_NE(policy->canvasBlackAppOpenInstantiateObject.get(), nullptr);
    EXPECT_TRUE(policy->canvasBlackAppOpenInstantiateObject->activeSelf());
    advance(1);  // 0.5 s later the ad opens
    EXPECT_TRUE(reported("mediated_appopen"));
    for (int i = 0; i < 40 && !sdk().isAppOpenAdReady(controller->AppOpenAdUnitId); ++i) advance(kStep);
    EXPECT_TRUE(sdk().isAppOpenAdReady(controller->AppOpenAdUnitId)) << "loaded again after closing";
    EXPECT_TRUE(policy->canvasBlackAppOpenInstantiateObject->activeSelf());
    // Two seconds counted from the finished reload are enough, since the close that started the
    // cover's own two seconds came earlier.
    advance(2);
    EXPECT_FALSE(policy->canvasBlackAppOpenInstantiateObject->activeSelf());
}

TEST_F(MaxControllerTest, AnAppOpenAdThatCannotOpenTakesItsCoverAway) {
    policy->showInterstitialAdsFlag = policy->showAppOpenAdsFlag = policy->showRewardedAdsFlag = true;
    startUp();
    advance(1);
    ASSERT_TRUE(controller->IsAppOpenReadyToShow());
    ASSERT_TRUE(policy->ShowRewardedAd(false));  // a full-screen ad is up: the app-open ad cannot open
    // The cover goes up before it is known whether the ad can open, so the failure path has to
    // remove it as well, or the player would be left behind a black screen.
    controller->ShowAdIfReady();
    EXPECT_TRUE(policy->canvasBlackAppOpenInstantiateObject->activeSelf());
    // The failure comes at 0.5 s and the removal two seconds later, at 2.5 s. At 2.25 s the cover
    // must still be there, and one step later it must be gone.
    advance(2.25);  // the ad fails to open 0.5 s after the cover went up
    EXPECT_TRUE(policy->canvasBlackAppOpenInstantiateObject->activeSelf());
    advance(kStep);
    EXPECT_FALSE(policy->canvasBlackAppOpenInstantiateObject->activeSelf()) << "2 s after the failure to open";
    EXPECT_FALSE(reported("mediated_appopen"));
}

TEST_F(MaxControllerTest, ItsMessagesGoThroughTheLoggingSwitchAndTheKeyNeverDoes) {
    verboseLogging();
    // Makes each banner load fail, so that the error path writes its message too. The other
    // formats keep filling.
    settings.format(Format::Banner).fillRate = 0;
    policy->showInterstitialAdsFlag = policy->showRewardedAdsFlag = true;
    // Set after the controller is made but before consent is given, so the key is in place when
    // the SDK initialises. The test then walks through the interstitial, rewarded and banner paths
    // to collect as many messages as it can before searching them for the key.
    makeController().MaxSdkKey = "deployment-secret-key";
    download.dataDownloadedFromServerFlag = true;
    allowAds();
    advance(2);
    policy->ShowInterstitialAd(false, false);
    advance(4);
    ASSERT_TRUE(policy->ShowRewardedAd(false));
    advance(4);
    controller->RequestBannerAd();
    advance(1);
    for (const char* message : {"Interstitial loaded", "Interstitial dismissed", "Rewarded ad loaded", "Rewarded ad received reward"})
        EXPECT_TRUE(logged(LogLevel::Info, message)) << message;
    EXPECT_TRUE(logged(LogLevel::Error, "Banner ad failed to load with error code: NoFill"));
    // Searches the three levels in turn, because a key written as a warning or an error would be
    // as exposed as one in an ordinary message.
    for (LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) EXPECT_FALSE(logged(level, "deployment-secret-key"));
}

struct BannerCase {
    BannerCountType layout;
    // May equal the first unit's identifier, as in the second case below. One load then has to be
    // reported under both names.
    const char* second;  // the second unit's identifier
    std::vector<std::string> reports;
};

class MaxBannerTest : public MaxControllerTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(MaxBannerTest, EachLoadShowsTheBannerAndReportsWhichUnitItIs) {
    const BannerCase& c = GetParam();
    policy->bannerCountType = c.layout;
    startUp();
    controller->BannerAdUnitId_1 = "banner-a";
    controller->BannerAdUnitId_2 = c.second;
    controller->RequestBannerAd();
    advance(1);
    EXPECT_TRUE(sdk().bannerVisible("banner-a"));
    std::vector<std::string> banners;
    for (const std::string& r : analytics.reports)
        if (r.rfind("banner", 0) == 0) banners.push_back(r);
    EXPECT_EQ(banners, c.reports);
    // Along the top, at the SDK's banner height: the screens keep clear of it.
    EXPECT_GT(sdk().bannerHeightPixels("banner-a"), 0);
    EXPECT_FLOAT_EQ(maxReadouts(engine)->topBannersHeightInPixels(), static_cast<float>(sdk().bannerHeightPixels("banner-a")));

    controller->HideBannerAd();
    EXPECT_FALSE(sdk().bannerVisible("banner-a"));
    EXPECT_FALSE(sdk().bannerVisible(c.second));
    EXPECT_FLOAT_EQ(maxReadouts(engine)->topBannersHeightInPixels(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Layouts, MaxBannerTest,
                         ::testing::Values(BannerCase{BannerCountType::DualBanner, "banner-b", {"banner_first", "banner_second"}},
                                           BannerCase{BannerCountType::DualBanner, "banner-a", {"banner_first", "banner_second"}},
                                           BannerCase{BannerCountType::SingleBanner, "banner-b", {"banner_first"}}));

TEST_F(MaxControllerTest, ThePlaceholdersTakeTheConfiguredIdentifiersAndSetOnesStay) {
    auto config = std::make_shared<GameConfig>();
    config->max.sdkKey = "deployment-key";
    config->max.interstitial = "configured-inter";
    engine.provide<GameConfig>(config);
    kit = &max::provideMaxSandboxKit(engine, settings);
    GameObject& o = liveScene().createObject("Max");
    // The object is inactive while the component is added, so the component does not wake yet and
    // the designer's identifier can be set first. Switching the object on then lets it replace the
    // placeholders. With an active object the assignment would come too late for that step.
    o.setActive(false);
    auto& c = o.addComponent<ApplovinAdsController>();
    c.RewardedAdUnitId = "designer-rewarded";
    o.setActive(true);
    EXPECT_EQ(c.MaxSdkKey, "deployment-key");
    EXPECT_EQ(c.InterstitialAdUnitId, "configured-inter");
    // Only a field that still holds its placeholder is filled from the configuration. A field with
    // a value of its own keeps it, and one with nothing configured, as below, keeps the
    // placeholder.
    EXPECT_EQ(c.RewardedAdUnitId, "designer-rewarded");
    EXPECT_EQ(c.AppOpenAdUnitId, ApplovinAdsController::kAppOpenPlaceholder) << "nothing configured";
}

}  // namespace
}  // namespace tw::testing
