// The start-up of every format: once, when the last of its three facts comes true, in whatever
// order they come; what it loads under each switch; and the banner's retries.
#include <gtest/gtest.h>

#include "engine/debug/state_dump.hpp"
#include "game/remote/show_ads_flag_server_download.hpp"
#include "tests/game/ads/ad_policy_fixture.hpp"

namespace tw::testing {
namespace {

// Checks that the policy starts its ad formats only when both networks are initialised and the
// server entry is applied, and that it does so once. StartUpTest begins with all three facts
// false; comesTrue sets one and calls the start-up again, so the call after the last fact does the
// work and the earlier ones only log that they wait. Parameterised tests vary the order of the
// facts and the switches, comparing the shared call journal exactly. The remaining tests follow
// the banner's timed retries and the form of a decision in the state dump.
enum class Fact { AdmobInitialised, MaxInitialised, ServerEntryApplied };

class StartUpTest : public AdPolicyTest {
protected:
    // The base fixture is complete before this initialiser runs, so the engine and the policy
    // already exist when the download component is made.
    StartUpTest() : download(make<ShowAdsFlag_ServerDownload>("ShowAdsFlag_ServerDownload")) {
        download.setEnabled(false);  // the entry is applied by hand here
        // The other fact, the server entry, is a flag on the download component and is set only
        // through the tests.
        admob.initialized = max.initialized = false;
    }

    /// Makes `fact` true and calls the start-up, as its source does.
    void comesTrue(Fact fact) {
        switch (fact) {
            case Fact::AdmobInitialised: admob.initialized = true; break;
            case Fact::MaxInitialised: max.initialized = true; break;
            case Fact::ServerEntryApplied: download.dataDownloadedFromServerFlag = true; break;
        }
        // Called after every change, whichever fact it was; the policy itself has to work out
        // whether anything is still missing.
        policy->InitialAdsCallForAllNetworks();
    }
    // The first two calls only wait; the start-up happens inside the third.
    void allFactsTrue() {
        comesTrue(Fact::AdmobInitialised);
        comesTrue(Fact::MaxInitialised);
        comesTrue(Fact::ServerEntryApplied);
    }

    ShowAdsFlag_ServerDownload& download;
};

// The journal of a start-up with every switch on, no ad ready and an unmediated banner. The order
// is part of the expectation, with the banner request ahead of the loads for the other formats.
const CallJournal kEveryFormat = {"AdMob.SubscribeAppStateChanged",         "AdMob.RequestBannerAd", "AdMob.LoadAppOpenAd",
                                  "MAX.LoadAppOpenAd",                      "AdMob.IsInterstitialAdAvailable",
                                  "AdMob.IsRewardedInterstitialAdAvailable", "MAX.IsRewardedAdAvailable",
                                  "MAX.InitializeAllAds"};

class StartUpOrders : public StartUpTest, public ::testing::WithParamInterface<std::vector<Fact>> {};

// Two facts must cause no network call and leave one reason, the third fact of the order; the
// third must then cause the full list at once.
TEST_P(StartUpOrders, HappenOnceWhenTheLastFactComesTrue) {
    allFormatsOn();
    const std::vector<Fact>& order = GetParam();
    comesTrue(order[0]);
    comesTrue(order[1]);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(policy->initialAdsCallDone());
    EXPECT_EQ(last().verdict, AdVerdict::Waiting);
    // Stops the test here if the list is not of length one, since its first element is read below.
    ASSERT_EQ(last().reasons.size(), 1u);
    const AdReason missing = order[2] == Fact::AdmobInitialised ? AdReason::AdmobNotInitialised
                             : order[2] == Fact::MaxInitialised ? AdReason::MaxNotInitialised
                                                                : AdReason::ServerEntryNotApplied;
    EXPECT_EQ(last().reasons[0], missing);

    comesTrue(order[2]);
    EXPECT_EQ(calls, kEveryFormat);
    EXPECT_TRUE(policy->initialAdsCallDone());
    EXPECT_EQ(last().request, AdRequest::BannerLoad);  // the start-up, then its banner request

    // Every later call (the other sources, a second matching server entry) does nothing.
    calls.clear();
    policy->InitialAdsCallForAllNetworks();
    policy->InitialAdsCallForAllNetworks();
    EXPECT_TRUE(calls.empty());
    // A repeated call is still logged, with its own reason, although it reaches no network.
    EXPECT_EQ(last().reasons, std::vector<AdReason>{AdReason::AlreadyStarted});
}

INSTANTIATE_TEST_SUITE_P(Orders, StartUpOrders,
                         ::testing::Values(std::vector<Fact>{Fact::ServerEntryApplied, Fact::MaxInitialised, Fact::AdmobInitialised},
                                           std::vector<Fact>{Fact::AdmobInitialised, Fact::MaxInitialised, Fact::ServerEntryApplied},
                                           std::vector<Fact>{Fact::AdmobInitialised, Fact::ServerEntryApplied, Fact::MaxInitialised}),
                         [](const auto& p) {
                             // The name comes from the last fact alone. A second order ending in
                             // the same fact would produce a duplicate name, which GoogleTest
                             // rejects.
                             switch (p.param[2]) {
                                 case Fact::AdmobInitialised: return std::string("AdmobLast");
                                 case Fact::MaxInitialised: return std::string("MaxLast");
                                 default: return std::string("ServerEntryLast");
                             }
                         });

TEST_F(StartUpTest, WaitsListingEveryMissingFact) {
    // The reasons are compared as a list, so their order, AdMob, MAX, then the server entry, is
    // fixed as well.
    policy->InitialAdsCallForAllNetworks();
    EXPECT_EQ(last().reasons,
              (std::vector<AdReason>{AdReason::AdmobNotInitialised, AdReason::MaxNotInitialised, AdReason::ServerEntryNotApplied}));
    // AdMob initialisation under way or failed is not initialised either.
    admob.initialized = false;
    max.initialized = true;
    download.dataDownloadedFromServerFlag = true;
    policy->InitialAdsCallForAllNetworks();
    EXPECT_EQ(last().reasons, std::vector<AdReason>{AdReason::AdmobNotInitialised});
    EXPECT_TRUE(calls.empty());
}

struct Switches {
    const char* name;
    // The rows below fill these by position, so reordering them would silently change what each
    // row switches on.
    bool interstitial, appOpen, rewarded, banner, mediatedBanner;
    CallJournal calls;
};

class StartUpSwitches : public StartUpTest, public ::testing::WithParamInterface<Switches> {};

// The switches must be set before the facts, because the start-up reads them in the call that
// completes the facts and does not run a second time.
TEST_P(StartUpSwitches, LoadOnlyWhatIsAllowed) {
    const Switches& s = GetParam();
    policy->showInterstitialAdsFlag = s.interstitial;
    policy->showAppOpenAdsFlag = s.appOpen;
    policy->showRewardedAdsFlag = s.rewarded;
    policy->showBannerAdsFlag = s.banner;
    policy->doShowMediatedBanner = s.mediatedBanner;
    allFactsTrue();
    EXPECT_EQ(calls, s.calls);
}

// Read against kEveryFormat, each row shows what a switch removes. NoBanner is that list without
// the banner request; NoAppOpenNoRewarded also loses both app-open loads and both rewarded
// questions, but keeps MAX.InitializeAllAds, which goes with interstitials.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpSwitches,
    ::testing::Values(
        // Banners still load with interstitials off; nothing else does.
        Switches{"InterstitialsOffBannersStillLoad", false, true, true, true, false, {"AdMob.SubscribeAppStateChanged", "AdMob.RequestBannerAd"}},
        Switches{"EverythingOff", false, false, false, false, false, {"AdMob.SubscribeAppStateChanged"}},
        Switches{"MediatedBanner", false, false, false, true, true, {"AdMob.SubscribeAppStateChanged", "MAX.RequestBannerAd"}},
        Switches{"NoAppOpenNoRewarded", true, false, false, false, false,
                 {"AdMob.SubscribeAppStateChanged", "AdMob.IsInterstitialAdAvailable", "MAX.InitializeAllAds"}},
        Switches{"NoBanner", true, true, true, false, false,
                 {"AdMob.SubscribeAppStateChanged", "AdMob.LoadAppOpenAd", "MAX.LoadAppOpenAd", "AdMob.IsInterstitialAdAvailable",
                  "AdMob.IsRewardedInterstitialAdAvailable", "MAX.IsRewardedAdAvailable", "MAX.InitializeAllAds"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(StartUpTest, TheBannerRetriesThreeTimesFiveTenAndFifteenSecondsApartWhileItsNetworkIsNotReady) {
    policy->showBannerAdsFlag = true;
    // This first attempt happens at time 0 and fails because AdMob is not initialised, which
    // starts the waiting.
    policy->callOperation("LoadBannerAd");
    EXPECT_EQ(last().verdict, AdVerdict::Retrying);
    std::vector<double> attempts;
    for (int i = 0; i < 200; ++i) {  // 50 s
        // A change in the log's total across one frame marks an attempt. The delays add up: 5,
        // then 5 + 10 = 15, then 15 + 15 = 30, and the loop's last 20 s show that no fourth retry
        // follows.
        const auto before = AdDecisionLog::of(engine).total();
        advance(0.25);
        if (AdDecisionLog::of(engine).total() != before) attempts.push_back(now());
    }
    EXPECT_EQ(attempts, (std::vector<double>{5.0, 15.0, 30.0}));
    EXPECT_EQ(last().verdict, AdVerdict::GivenUp);
    EXPECT_EQ(policy->bannerRetriesMade(), 3);
    // The network's readiness is tested before it is asked for a banner, so a failed attempt
    // leaves no call.
    EXPECT_TRUE(calls.empty());
}

TEST_F(StartUpTest, ABannerRetryRequestsTheBannerOnceItsNetworkIsReady) {
    policy->showBannerAdsFlag = true;
    // Makes MAX the banner's network, so its initialisation decides; AdMob stays uninitialised
    // throughout.
    policy->doShowMediatedBanner = true;
    policy->callOperation("LoadBannerAd");
    advance(5.0);
    EXPECT_EQ(last().verdict, AdVerdict::Retrying);
    max.initialized = true;
    // Reaches 15 s, when the second retry is due, so the banner is requested then and not at the
    // moment MAX becomes ready.
    advance(10.0);
    EXPECT_EQ(calls, CallJournal{"MAX.RequestBannerAd"});
    EXPECT_EQ(last().verdict, AdVerdict::Started);
    // Passes 30 s, when a third retry would have been due; success must have ended the series.
    advance(30.0);
    EXPECT_EQ(calls, CallJournal{"MAX.RequestBannerAd"});
}

// Two frames of 0.25 s explain the times of 0.5 and frame 2. The rewarded switch is off, so the
// request is refused before any network is asked, leaving network null and asked empty. The whole
// record is compared, so a key added to the dump must be added here too.
TEST_F(StartUpTest, TheRecordOfEachDecisionIsInTheStateDump) {
    advance(0.5);
    policy->ShowRewardedAd(false);
    const nlohmann::json ads = stateDump(engine).build(engine)["ads"];
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0], (nlohmann::json{{"request", "rewarded"},
                                      {"forceAdmob", false},
                                      {"verdict", "refused"},
                                      {"reason", "showRewardedAdsFlag off"},
                                      {"network", nullptr},
                                      {"asked", nlohmann::json::array()},
                                      {"panel", true},
                                      {"gameTime", 0.5},
                                      {"realTime", 0.5},
                                      {"frame", 2}}));
}

}  // namespace
}  // namespace tw::testing
