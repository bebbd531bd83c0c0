// The AdMob controller over the AdMob sandbox: initialisation once after consent, the
// availability questions that load, the interstitial's and the rewarded interstitial's pay-outs
// and reports, the app-open ad's four-hour expiry and the first app-open ad of a run, the
// banner layouts and their reports.
#include <gtest/gtest.h>

#include "game/ads/ad_decision_log.hpp"
#include "game/ads/banner_size.hpp"
#include "kits/admob_sandbox/admob_banner_overlay.hpp"
#include "kits/consent/consent_information.hpp"
#include "tests/game/ads/admob_controller_fixture.hpp"

namespace tw::testing {
namespace {

using admob::AdPosition;
using admob::AdSize;

// --- Initialisation ------------------------------------------------------------------------

class AdmobInitialisation : public AdmobControllerTest, public ::testing::WithParamInterface<bool> {};

// Both orders must end the same: consent settled by an earlier update, or settled while the
// controller waits. The bool parameter picks the order. The static isAdmobInitialized has three
// states here: no value before initialisation starts, false while it is under way, and true once
// it has completed, so a plain bool test cannot tell the first two apart.
TEST_P(AdmobInitialisation, RunsOnceWhetherConsentWasSettledBeforeOrNot) {
    const bool settledBefore = GetParam();
    if (settledBefore) {
        // Settles consent ahead of the controller. The callback is empty because the status alone
        // matters, and the update needs frames to complete, hence the pass before the status is
        // asserted.
        consentInformation(engine).update({}, [](const std::optional<std::string>&) {});
        pass(1);
        ASSERT_EQ(consentInformation(engine).consentStatus(), ConsentStatus::NotRequired);
    }
    makeController();
    frames(1);  // start: consent gathering begins, the game stands still
    EXPECT_EQ(engine.time().timeScale(), 0);
    EXPECT_TRUE(written("Google Mobile Ads gathering consent."));
    // Settled in an earlier run: initialisation is under way at once, before consent completes.
    EXPECT_EQ(AdmobAdsController::isAdmobInitialized, settledBefore ? std::optional<bool>(false) : std::nullopt);

    pass(2);
    EXPECT_EQ(engine.time().timeScale(), 1);
    EXPECT_TRUE(written("Google Mobile Ads consent updated: NotRequired"));
    EXPECT_EQ(AdmobAdsController::isAdmobInitialized, std::optional<bool>(true));
    EXPECT_TRUE(ctl->IsAdmobInitialized());
    // With consent settled beforehand there are two moments that could start the SDK: the first
    // frame and the completion of this run's consent update. The count of one shows that the
    // second does not ask again.
    EXPECT_EQ(sdkEvents("initialisation requested"), 1);
    EXPECT_TRUE(written("Adapter com.google.android.gms.ads.MobileAds is Ready"));
    EXPECT_TRUE(written("Google Mobile Ads initialization complete."));
    // The policy heard of it: AdMob is no longer what it waits for.
    const AdDecision& startUp = AdDecisionLog::of(engine).last();
    // The log is read by its last entry, so this also checks that no other ad request was decided
    // after the start-up one.
    EXPECT_EQ(startUp.request, AdRequest::StartUp);
    EXPECT_EQ(std::count(startUp.reasons.begin(), startUp.reasons.end(), AdReason::AdmobNotInitialised), 0);
}

INSTANTIATE_TEST_SUITE_P(ConsentSettled, AdmobInitialisation, ::testing::Bool());

struct ConsentFreeze {
    double before;     // the time scale when the consent flow starts
    // A negative number serves as the marker because 0 is itself a valid time scale, the frozen
    // one.
    double meanwhile;  // set by another screen while it runs; < 0: untouched
    double after;
};

class AdmobConsentFreeze : public AdmobControllerTest, public ::testing::WithParamInterface<ConsentFreeze> {};

// The flow sets the time scale to 0 and may put back only what it took away. From 1 it goes to 0
// and back to 1. From 0 it has frozen nothing and leaves 0. From 0 with another screen setting 1
// in the meantime, it must leave that 1 alone.
TEST_P(AdmobConsentFreeze, TheConsentFlowUnfreezesOnlyTheFreezeItMade) {
    const ConsentFreeze c = GetParam();
    makeController();
    // Has to come before the first frame, since the controller starts the consent flow there and
    // the scale it finds at that moment decides what it does at the end.
    engine.time().setTimeScale(c.before);
    frames(1);
    EXPECT_EQ(engine.time().timeScale(), 0);
    if (c.meanwhile >= 0) engine.time().setTimeScale(c.meanwhile);
    pass(1);
    EXPECT_TRUE(written("Google Mobile Ads consent updated: NotRequired"));
    EXPECT_EQ(engine.time().timeScale(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Screens, AdmobConsentFreeze,
                         ::testing::Values(ConsentFreeze{1, -1, 1},     // normal start
                                           ConsentFreeze{0, -1, 0},     // behind the first-launch panel
                                           ConsentFreeze{0, 1, 1}));    // the panel answered meanwhile

TEST_F(AdmobControllerTest, AFailedInitialisationGoesBackToNoValueAndLoadsNothing) {
    // Set before makeController, which hands the settings to the sandbox.
    settings.initFails = true;
    makeController();
    pass(2);
    EXPECT_TRUE(writtenAsError("Google Mobile Ads initialization failed."));
    // A failure clears the state instead of leaving it at false, so a failed initialisation does
    // not look like one still under way. The time scale is back at 1 as well: the freeze ends with
    // the consent flow and does not depend on the SDK coming up.
    EXPECT_EQ(AdmobAdsController::isAdmobInitialized, std::nullopt);
    EXPECT_EQ(engine.time().timeScale(), 1);
    EXPECT_FALSE(ctl->IsInterstitialAdAvailable());
    // The question above would normally start a load, as the network is reachable. No loading
    // event shows that the load also waits for a completed initialisation.
    EXPECT_EQ(sdkEvents("inter-unit: loading"), 0);
}

TEST_F(AdmobControllerTest, ConsentErrorIsWrittenAndTheGameGoesOn) {
    ConsentSandbox failing;
    failing.updateError = "Consent server unreachable";
    // The service is made on first use; this run's fails its updates.
    engine.provide<ConsentInformation>(std::make_shared<ConsentInformation>(engine, failing, std::nullopt));
    makeController();
    pass(2);
    EXPECT_TRUE(writtenAsError("Failed to gather consent with error: Consent server unreachable"));
    // The freeze must be released on the error path too, or a player without a consent answer
    // would be left in a game that stands still.
    EXPECT_EQ(engine.time().timeScale(), 1);
    EXPECT_EQ(AdmobAdsController::isAdmobInitialized, std::nullopt);  // status still unknown: no ads
}

// --- Interstitial --------------------------------------------------------------------------

TEST_F(AdmobControllerTest, AvailabilityLoadsWhenReachableAndAnswersFromTheAdItHolds) {
    initialised();
    reachability->force(NetworkReachability::NotReachable);
    EXPECT_FALSE(ctl->IsInterstitialAdAvailable());
    pass(1);
    EXPECT_EQ(sdkEvents("inter-unit: loading"), 0);  // no network: no request

    reachability->force(std::nullopt);
    // The question has a side effect: it answers for the ad held at this moment, which is none,
    // and starts a load for a later question. False therefore means not yet, and the caller has to
    // ask again.
    EXPECT_FALSE(ctl->IsInterstitialAdAvailable());
    EXPECT_EQ(sdkEvents("inter-unit: loading"), 1);
    pass(1);
    EXPECT_TRUE(written("Interstitial ad loaded with response : Response ID: sandbox-"));
    EXPECT_TRUE(admobReadouts(engine)->holdsShowableInterstitial());  // read without a load
    reachability->force(NetworkReachability::NotReachable);
    EXPECT_TRUE(ctl->IsInterstitialAdAvailable());  // the ad held answers, network or not
    // Still one load in total. A question answered by a held ad must not request another.
    EXPECT_EQ(sdkEvents("inter-unit: loading"), 1);
}

TEST_F(AdmobControllerTest, ALoadThatFailsIsWrittenAndTheNextQuestionTriesAgain) {
    // Exactly one load fails, so the three questions below see three states: the first starts the
    // load that fails, the second finds nothing and starts another, and the third finds the ad
    // that one brought.
    settings.format(adsandbox::AdFormat::Interstitial).failNext = 1;
    initialised();
    EXPECT_FALSE(ctl->IsInterstitialAdAvailable());
    pass(1);
    EXPECT_TRUE(writtenAsError("interstitial ad failed to load an ad with error : No fill."));
    EXPECT_FALSE(ctl->IsInterstitialAdAvailable());
    pass(1);
    EXPECT_TRUE(ctl->IsInterstitialAdAvailable());
}

struct ClosedInterstitial {
    bool rewarded;
    const char* report;
    int coinsPaid;
};

class AdmobInterstitialClose : public AdmobControllerTest, public ::testing::WithParamInterface<ClosedInterstitial> {};

// The same ad unit is shown in both cases, and only the policy's isCurrentCallIsRewardedCall
// separates them. It decides which time stamp is written, which report is sent and whether coins
// are paid. The revenue event comes while the ad is up, the report and the coins when it closes.
TEST_P(AdmobInterstitialClose, PaysOnlyWhenShownAsRewardedAndOnlyOnClosing) {
    const ClosedInterstitial c = GetParam();
    initialised();
    // Asked for its side effect of starting the load. The answer is dropped because there is no ad
    // yet.
    ctl->IsInterstitialAdAvailable();
    pass(1);
    ASSERT_TRUE(ctl->IsInterstitialAdAvailable());
    Data_Container::currentRewardedAdId = 9999;
    const int coins = data->Coins();
    // Must be set before the show, because the choice of time stamp is already made inside
    // ShowInterstitialAd.
    policy->isCurrentCallIsRewardedCall = c.rewarded;
    pass(1);  // a second of game time, so the stamp shows
    const double shownAt = engine.time().time();
    ctl->ShowInterstitialAd();
    EXPECT_EQ(c.rewarded ? policy->lastTimeRewardedInterstitialAdCalled : policy->lastTimeInterstitialAdCalled, shownAt);
    // The other kind's stamp keeps the -30 it had before the show, so showing one kind does not
    // start the waiting time of the other.
    EXPECT_EQ(c.rewarded ? policy->lastTimeInterstitialAdCalled : policy->lastTimeRewardedInterstitialAdCalled, -30);

    pass(1);  // up: impression and paid, no reward yet
    // The recorder writes unit and micros and adds " without response" when no response info is
    // passed. An exact match therefore also proves that the controller handed over the ad's
    // response.
    EXPECT_EQ(analytics->count("paid inter-unit 4000"), 1);
    EXPECT_TRUE(written("Interstitial ad paid 4000 USD."));
    EXPECT_EQ(data->Coins(), coins);
    EXPECT_EQ(analytics->count(c.report), 0);

    pass(6);  // the test ad closes by itself
    EXPECT_EQ(data->Coins(), coins + c.coinsPaid);
    EXPECT_EQ(analytics->count(c.report), 1);
    // The first load came from the question at the top. The second question found an ad and added
    // none, so the other one belongs to the close.
    EXPECT_EQ(sdkEvents("inter-unit: loading"), 2);  // the close loaded the next one
}

INSTANTIATE_TEST_SUITE_P(Kinds, AdmobInterstitialClose,
                         ::testing::Values(ClosedInterstitial{false, "admob_interstitial", 0},
                                           ClosedInterstitial{true, "admob_interstitial_asrewarded", 1000}));

// Guards the case where the controller holds a newer ad than the one on screen. The question asked
// while the ad is up starts a load that finishes before the ad closes. The close of the older ad
// must still pay its 1000 coins and send its report, once.
TEST_F(AdmobControllerTest, AReloadWhileTheInterstitialIsUpStillPaysOnItsClose) {
    initialised();
    ctl->IsInterstitialAdAvailable();
    pass(1);
    Data_Container::currentRewardedAdId = 9999;
    const int coins = data->Coins();
    policy->isCurrentCallIsRewardedCall = true;
    ctl->ShowInterstitialAd();
    pass(1);
    EXPECT_FALSE(ctl->IsInterstitialAdAvailable());  // the ad is up: a new one loads beside it
    pass(6);
    EXPECT_EQ(data->Coins(), coins + 1000);
    EXPECT_EQ(analytics->count("admob_interstitial_asrewarded"), 1);
}

// --- Rewarded interstitial -------------------------------------------------------------------

struct RewardedEnding {
    // True presses the skip button before the reward is due, so the ad closes without one.
    bool skipped;
    int coinsPaid;
};

class AdmobRewardedInterstitial : public AdmobControllerTest, public ::testing::WithParamInterface<RewardedEnding> {};

// Here the coins come from the SDK's reward callback, not from the close as with an interstitial
// shown as rewarded. Both endings close the ad, report it and load the next one, but only the ad
// watched to its end pays.
TEST_P(AdmobRewardedInterstitial, PaysInItsRewardCallbackWhateverTheCloseDoes) {
    const RewardedEnding c = GetParam();
    initialised();
    EXPECT_FALSE(ctl->IsRewardedInterstitialAdAvailable());
    pass(1.5);
    ASSERT_TRUE(ctl->IsRewardedInterstitialAdAvailable());
    Data_Container::currentRewardedAdId = 999;
    const int coins = data->Coins();
    pass(1);
    const double shownAt = engine.time().time();
    policy->isCurrentCallIsRewardedCall = false;  // a rewarded interstitial stamps the rewarded time anyway
    ctl->ShowRewardedInterstitialAd();
    EXPECT_EQ(policy->lastTimeRewardedInterstitialAdCalled, shownAt);
    // The ad closes by itself after six seconds. At 5.5 it is still up and can be skipped, and the
    // second that follows takes the unskipped case past its end.
    pass(5.5);  // the skip button is up
    if (c.skipped) engine.findObjectOfType<adsandbox::TestAdPanel>()->SkipAd();
    pass(1);
    EXPECT_EQ(data->Coins(), coins + c.coinsPaid);
    // Expected once in both cases: the report counts the ad having been shown and does not depend
    // on the reward.
    EXPECT_EQ(analytics->count("admob_rewarded_interstitial"), 1);
    EXPECT_EQ(analytics->count("paid rewinter-unit 4000"), 1);
    EXPECT_EQ(sdkEvents("rewinter-unit: loading"), 2);  // the close loaded the next one
    pass(2);
    EXPECT_EQ(data->Coins(), coins + c.coinsPaid);  // paid once
}

INSTANTIATE_TEST_SUITE_P(Endings, AdmobRewardedInterstitial,
                         ::testing::Values(RewardedEnding{false, 1000}, RewardedEnding{true, 0}));

// --- App-open --------------------------------------------------------------------------------

TEST_F(AdmobControllerTest, AnAppOpenAdFourHoursOldIsThrownAwayAndReloaded) {
    initialised();
    // Without this the load below would show the ad as soon as it arrives, as the first app-open
    // ad of a run, and none would be left to grow old.
    ShowAdsController::isFirstAppOpenAdShown = true;  // the first app-open ad of the run is behind us
    ctl->LoadAppOpenAd();
    pass(1);
    EXPECT_TRUE(written("App open ad loaded with response : "));
    ASSERT_TRUE(ctl->appOpenExpireTime());
    // The expiry is taken from the wall clock at load time. That clock moves only when the test
    // moves it, so the sum is exact however many frames have run.
    EXPECT_EQ(*ctl->appOpenExpireTime(), wall->t + std::chrono::hours(4));

    wall->t += std::chrono::hours(4) - std::chrono::seconds(1);
    EXPECT_TRUE(ctl->IsAppOpenReadyToShow());
    // Pins the boundary: one second before the four hours the ad is ready, and at exactly four
    // hours it no longer is.
    wall->t += std::chrono::seconds(1);
    EXPECT_FALSE(ctl->IsAppOpenReadyToShow());
    EXPECT_TRUE(written("Destroying app open ad."));
    // The readiness question itself threw the old ad away and requested the next one, so the count
    // is already 2 before any frame has run.
    EXPECT_EQ(sdkEvents("appopen-unit: loading"), 2);
    // The replacement is still loading. A show in this gap must end in the error message and not
    // use the expired ad.
    ctl->ShowAppOpenAd();
    EXPECT_TRUE(writtenAsError("App open ad is not ready yet."));
    pass(1);
    EXPECT_TRUE(ctl->IsAppOpenReadyToShow());
    EXPECT_EQ(*ctl->appOpenExpireTime(), wall->t + std::chrono::hours(4));
}

// The times add up from the show: the cover goes up at 0, the ad opens at 0.5 s, closes six
// seconds later at 6.5 s, and the cover goes away at 8.5 s. The checks fall at 0.3, 0.8, 7.3 and
// 9.8 s, one on each side of the opening and of the cover's removal.
TEST_F(AdmobControllerTest, AnAppOpenAdCoversTheScreenShowsAndUncoversAfterItCloses) {
    initialised();
    ShowAdsController::isFirstAppOpenAdShown = true;
    ctl->LoadAppOpenAd();
    pass(1);
    ctl->ShowAppOpenAd();
    EXPECT_TRUE(written("Showing app open ad."));
    // No frame has run since the call, so the stamp marks the moment of the request and not the
    // later opening.
    EXPECT_EQ(policy->lastTimeAppOpenAdCalled, engine.time().time());
    ASSERT_TRUE(policy->canvasBlackAppOpenInstantiateObject);
    EXPECT_TRUE(policy->canvasBlackAppOpenInstantiateObject->activeInHierarchy());
    pass(0.3);
    EXPECT_FALSE(written("App open ad full screen content opened."));  // waits 0.5 s behind the cover
    pass(0.5);
    EXPECT_TRUE(written("App open ad full screen content opened."));
    EXPECT_EQ(analytics->count("admob_appopen"), 1);
    EXPECT_EQ(analytics->count("paid appopen-unit 4000"), 1);
    pass(6.5);
    EXPECT_TRUE(written("App open ad full screen content closed."));
    EXPECT_TRUE(policy->canvasBlackAppOpenInstantiateObject->activeInHierarchy());  // 2 s more
    pass(2.5);
    EXPECT_FALSE(policy->canvasBlackAppOpenInstantiateObject->activeInHierarchy());
    EXPECT_EQ(sdkEvents("appopen-unit: loading"), 2);  // the next one
}

struct FirstAppOpen {
    bool mediatedFirst;
    // The test compares only the sign. A value of 0 or more means that AdMob shows its ad by the
    // end of the test.
    double shownAfter;  // seconds after the load; < 0: not by AdMob
    bool maxShowsFirst;
};

class AdmobFirstAppOpen : public AdmobControllerTest, public ::testing::WithParamInterface<FirstAppOpen> {};

// With AdMob first, the loaded ad is shown at once. With the mediated network first, AdMob holds
// its ad back for five seconds and shows it only if no app-open ad was shown in the meantime. The
// load takes 0.8 s, so the wait ends at 5.8 s, just inside the 5.85 s that the two passes cover.
TEST_P(AdmobFirstAppOpen, FollowsWhichNetworkGoesFirst) {
    const FirstAppOpen c = GetParam();
    initialised();
    policy->showInterstitialAdsFlag = policy->showAppOpenAdsFlag = true;
    policy->doShowMediatedAppOpen = c.mediatedFirst;
    ctl->LoadAppOpenAd();
    pass(0.85);  // loaded (0.8 s)
    // Stands in for the other network showing its ad during the wait. The static flag is what both
    // controllers share, so setting it is enough to make AdMob stand back.
    if (c.maxShowsFirst) ShowAdsController::isFirstAppOpenAdShown = true;
    // Right after the load the flag is true for two different reasons: AdMob has just shown its
    // own ad, or the line above set it. In the remaining case AdMob is still waiting.
    EXPECT_EQ(ShowAdsController::isFirstAppOpenAdShown, !c.mediatedFirst || c.maxShowsFirst);
    EXPECT_EQ(written("Showing app open ad."), !c.mediatedFirst);
    pass(5);
    EXPECT_EQ(written("Showing app open ad."), c.shownAfter >= 0);
    EXPECT_TRUE(ShowAdsController::isFirstAppOpenAdShown);
}

INSTANTIATE_TEST_SUITE_P(Orders, AdmobFirstAppOpen,
                         ::testing::Values(FirstAppOpen{false, 0, false}, FirstAppOpen{true, 5, false}, FirstAppOpen{true, -1, true}));

// --- Banners -----------------------------------------------------------------------------------

TEST(BannerSizeTest, AdaptiveHalfCenterWidthIsAShareOfTheScreenInDp) {
    // Pixels become dp by dividing by density / 160. 2400 px at 480 dpi are 2400 / 3 = 800 dp, and
    // 55 percent of that is 440. At 160 dpi a pixel is one dp, so 1280 px give 1280 * 0.55 = 704.
    EXPECT_EQ(bannerWidthDp(55, 2400, 480), 440);
    EXPECT_EQ(bannerWidthDp(55, 1280, 160), 704);
    EXPECT_EQ(bannerWidthDp(100, 2400, 480), 800);
    EXPECT_EQ(bannerWidthDp(55, 1280, 0), 704);  // an unknown density counts as 160
}

// The percentage applies to AdaptiveHalfCenter alone: 55 percent of 800 dp is 440, while
// AdaptiveBanner takes the full 800. The fixed formats ignore the screen. A number outside the
// enum, such as a stale saved value, falls back to the full-width adaptive banner.
TEST(BannerSizeTest, EachChoiceAsksForItsSize) {
    struct Case {
        BannerSize choice;
        AdSize::Kind kind;
        int widthDp;
    } cases[] = {
        {BannerSize::Banner, AdSize::Kind::Banner, 320},
        {BannerSize::AdaptiveBanner, AdSize::Kind::AnchoredAdaptive, 800},
        {BannerSize::AdaptiveHalfCenter, AdSize::Kind::AnchoredAdaptive, 440},
        {BannerSize::MediumRectangle, AdSize::Kind::MediumRectangle, 300},
        {BannerSize::IABBanner, AdSize::Kind::IABBanner, 468},
        {BannerSize::Leaderboard, AdSize::Kind::Leaderboard, 728},
        {static_cast<BannerSize>(17), AdSize::Kind::AnchoredAdaptive, 800},
    };
    for (const Case& c : cases) {
        const AdSize size = bannerAdSize(c.choice, 55, 2400, 480);
        EXPECT_EQ(size.kind, c.kind) << static_cast<int>(c.choice);
        EXPECT_EQ(size.widthDp, c.widthDp) << static_cast<int>(c.choice);
    }
}

TEST_F(AdmobControllerTest, DualBannersSitTopRightAndTopLeftAtTheStandardSize) {
    initialised();
    policy->bannerCountType = BannerCountType::DualBanner;
    // A single-mode setting that differs from the standard size on purpose: both banners must
    // still come out as Kind::Banner, which shows that the dual layout ignores it.
    ctl->adSize_InSingleMode = BannerSize::Leaderboard;
    ctl->RequestBannerAd();
    ASSERT_TRUE(ctl->bannerView);
    ASSERT_TRUE(ctl->bannerView_2);
    EXPECT_EQ(ctl->bannerView->position(), AdPosition::TopRight);
    EXPECT_EQ(ctl->bannerView_2->position(), AdPosition::TopLeft);
    EXPECT_EQ(ctl->bannerView->size().kind, AdSize::Kind::Banner);
    EXPECT_EQ(ctl->bannerView_2->size().kind, AdSize::Kind::Banner);
    EXPECT_EQ(ctl->bannerView->heightInPixels(), 150);  // 50 dp at 480 dpi, for the black bars
    EXPECT_EQ(admobReadouts(engine)->bannerHeightInPixels(::AdmobBannerView::Second), 150.0f);
    ASSERT_TRUE(policy->canvasBlackBarInstantiateObject);
    EXPECT_TRUE(policy->canvasBlackBarInstantiateObject->activeInHierarchy());
    const auto* overlay = engine.findObjectOfType<admob::AdmobBannerOverlay>();
    ASSERT_NE(overlay, nullptr);
    pass(1);
    EXPECT_EQ(overlay->bannersShown(), 2);  // drawn once loaded

    // Hiding keeps both views, only invisible, and takes the black bars down with them.
    // Destroying, further below, empties the pointers, so code that reads a view after
    // DestroyBannerAd has to check it first.
    ctl->HideBannerAd();
    frames(1);
    EXPECT_EQ(overlay->bannersShown(), 0);
    EXPECT_FALSE(ctl->bannerView->visible());
    EXPECT_FALSE(ctl->bannerView_2->visible());
    EXPECT_FALSE(policy->canvasBlackBarInstantiateObject->activeInHierarchy());

    ctl->DestroyBannerAd();
    EXPECT_FALSE(ctl->bannerView);
    EXPECT_FALSE(ctl->bannerView_2);
    ctl->ShowBannerAd();  // made and loaded again, both
    ASSERT_TRUE(ctl->bannerView);
    ASSERT_TRUE(ctl->bannerView_2);
    pass(1);
    EXPECT_TRUE(ctl->bannerView->loaded());
    EXPECT_TRUE(ctl->bannerView_2->loaded());
}

TEST_F(AdmobControllerTest, ASingleBannerTakesTheDesignersSizeAndPosition) {
    initialised();
    policy->bannerCountType = BannerCountType::SingleBanner;
    ctl->adPosition_InSingleMode = AdPosition::Top;
    ctl->RequestBannerAd();
    ASSERT_TRUE(ctl->bannerView);
    // No second view is made in this layout, and the readout then gives no value instead of a
    // height of 0.
    EXPECT_FALSE(ctl->bannerView_2);
    EXPECT_EQ(admobReadouts(engine)->bannerHeightInPixels(::AdmobBannerView::Second), std::nullopt);
    EXPECT_EQ(ctl->bannerView->position(), AdPosition::Top);
    EXPECT_EQ(ctl->bannerView->size().kind, AdSize::Kind::AnchoredAdaptive);
    // The size is left at the controller's default, which gives the 440 dp of the half-centre
    // choice: 55 percent of the 800 dp screen.
    EXPECT_EQ(ctl->bannerView->size().widthDp, 440);
    pass(1);
    // Compares the whole list, so it fixes the order, the banner's report before its revenue, and
    // shows that nothing else was reported since the controller was made.
    EXPECT_EQ(analytics->reports, (std::vector<std::string>{"_first", "paid banner-1 4000"}));
    EXPECT_TRUE(written("Banner view paid 4000 USD."));
}

// The controller tells its banners apart by unit identifier. When both share one, each impression
// matches both, so two impressions give two "_first" and two "_second" reports, while the revenue
// is still reported once per impression.
TEST_F(AdmobControllerTest, BannersOfOneUnitReportBothEndingsOnEachImpression) {
    initialised();
    policy->bannerCountType = BannerCountType::DualBanner;
    ctl->_bannerID_2 = ctl->_bannerID;
    ctl->RequestBannerAd();
    pass(1);
    EXPECT_EQ(analytics->count("_first"), 2);
    EXPECT_EQ(analytics->count("_second"), 2);
    EXPECT_EQ(analytics->count("paid banner-1 4000"), 2);
}

}  // namespace
}  // namespace tw::testing
