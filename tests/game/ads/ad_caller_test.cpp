// AdCaller on a panel: what each opening of the panel and each button asks of the policy, in
// which network order, and the reward id written to Data_Container::currentRewardedAdId before
// every request counted as rewarded (and only then).
#include <gtest/gtest.h>

#include "game/ads/ad_caller.hpp"
#include "game/gameflow/base/data_container.hpp"
#include "tests/game/ads/ad_policy_fixture.hpp"

namespace tw::testing {
namespace {

// Tests what a panel component asks of the ad policy when the panel opens and when its button
// methods are called. The fixture turns both kinds of ad on and makes both networks ready, so the
// first network asked shows the preferred order. Two records are compared: the decision log holds
// the requests made to the policy, and the call journal holds the calls that reached the networks.
// A static reward id is shared by all tests, so each sets it first where it matters and the
// destructor clears it.
class AdCallerTest : public AdPolicyTest {
protected:
    AdCallerTest() {
        policy->showInterstitialAdsFlag = policy->showRewardedAdsFlag = true;
        admob.interstitialReady = admob.rewardedInterstitialReady = max.interstitialReady = max.rewardedReady = true;
        panel = &liveScene().createObject("LevelComplete");
        // The panel is inactive before the component is added, so no request goes out before a
        // test opens it.
        panel->setActive(false);
        caller = &panel->addComponent<AdCaller>();
    }
    ~AdCallerTest() override { Data_Container::currentRewardedAdId = 0; }

    /// Opens the panel and closes it again; the requests it made, in order.
    std::vector<AdRequest> open() {
        // Both records are emptied first, so they describe this opening alone.
        AdDecisionLog::of(engine).clear();
        calls.clear();
        panel->setActive(true);
        // Closing the panel again lets the next call trigger a fresh enable.
        panel->setActive(false);
        std::vector<AdRequest> asked;
        for (const AdDecision& d : AdDecisionLog::of(engine).decisions()) asked.push_back(d.request);
        return asked;
    }

    GameObject* panel = nullptr;
    AdCaller* caller = nullptr;
};

TEST_F(AdCallerTest, WithTheDefaultsEveryOpeningAsksAdmobFirstForAPlainInterstitial) {
    Data_Container::currentRewardedAdId = 0;
    for (int opening = 1; opening <= 3; ++opening) {
        EXPECT_EQ(open(), std::vector<AdRequest>{AdRequest::Interstitial}) << "opening " << opening;
        // AdMob is ready, so the request ends there and MAX is not even queried.
        EXPECT_EQ(calls, (CallJournal{"AdMob.IsInterstitialAdAvailable", "AdMob.ShowInterstitialAd"}));
        EXPECT_EQ(last().forceAdmob, true);
        advance(11);  // past the interstitial gap, as a real network stamps it
        // Sets the last interstitial 11 back from the present, so the next opening is not held up
        // by the gap.
        policy->lastTimeInterstitialAdCalled = now() - 11;
    }
    EXPECT_EQ(Data_Container::currentRewardedAdId, 0) << "a plain interstitial selects no reward";
}

// When both flags are set, one opening makes two requests, the interstitial first. A rewarded
// request reaches AdMob as a rewarded interstitial but MAX as a rewarded ad, which is why the
// journals differ by more than the network name.
TEST_F(AdCallerTest, TheVariantsAskInTheirOrderAndSelectTheirRewardFirst) {
    struct Variant {
        const char* name;
        bool forceAdmob, staticOnEnable, rewardedOnEnable;
        int rewardId;
        std::vector<AdRequest> asked;
        CallJournal calls;
        int selected;  // currentRewardedAdId afterwards (it starts at 0)
    };
    const Variant variants[] = {
        {"MAX first", false, true, false, 9999, {AdRequest::Interstitial}, {"MAX.IsInterstitialAdAvailable", "MAX.ShowInterstitialAd"}, 0},
        {"rewarded only", true, false, true, 999, {AdRequest::Rewarded},
         {"AdMob.IsRewardedInterstitialAdAvailable", "AdMob.ShowRewardedInterstitialAd"}, 999},
        {"both, MAX first", false, true, true, 9999, {AdRequest::Interstitial, AdRequest::Rewarded},
         {"MAX.IsInterstitialAdAvailable", "MAX.ShowInterstitialAd", "MAX.IsRewardedAdAvailable", "MAX.ShowRewardedAd"}, 9999},
        {"nothing on enable", true, false, false, 9999, {}, {}, 0},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        // Starting from 0 shows whether the row wrote the id: a plain interstitial leaves 0 even
        // though the component holds 9999.
        Data_Container::currentRewardedAdId = 0;
        caller->doForceToPlayAdmobAd = v.forceAdmob;
        caller->doShowStaticAdOnEnable = v.staticOnEnable;
        caller->doShowRewardedAdOnEnable = v.rewardedOnEnable;
        caller->currentRewardedAdId = v.rewardId;
        EXPECT_EQ(open(), v.asked);
        EXPECT_EQ(calls, v.calls);
        EXPECT_EQ(Data_Container::currentRewardedAdId, v.selected);
        advance(31);  // past both gaps
    }
}

TEST_F(AdCallerTest, ButtonsAskForAnInterstitialPlainOrAsRewardedAndForARewardedAd) {
    advance(1);  // past the rewarded gap from the start of the run
    caller->doShowStaticAdOnEnable = false;
    caller->currentRewardedAdId = 0;  // the store's offer 0
    // A nonzero id is put in place because the reward to be selected is 0; otherwise a missing
    // write would go unnoticed.
    Data_Container::currentRewardedAdId = 5;
    // The methods are called directly, with the panel still closed, so no request from an opening
    // mixes in.
    caller->ShowStaticAd(false);
    EXPECT_EQ(last().request, AdRequest::Interstitial);
    EXPECT_EQ(Data_Container::currentRewardedAdId, 5) << "a plain interstitial selects no reward";

    caller->ShowStaticAd(true);
    EXPECT_EQ(last().request, AdRequest::InterstitialAsRewarded);
    EXPECT_EQ(last().verdict, AdVerdict::Sent);
    EXPECT_EQ(Data_Container::currentRewardedAdId, 0);
    // The policy marks the interstitial as a rewarded call although the ad itself is of the plain
    // kind.
    EXPECT_TRUE(policy->isCurrentCallIsRewardedCall);

    advance(31);
    Data_Container::currentRewardedAdId = 5;
    caller->ShowRewardedAd();
    EXPECT_EQ(last().request, AdRequest::Rewarded);
    // AdMob comes first by default, and this test leaves that setting alone.
    EXPECT_EQ(last().network, AdNetworkName::AdMob);
    EXPECT_EQ(Data_Container::currentRewardedAdId, 0);
}

TEST_F(AdCallerTest, WithoutAPolicyNothingIsAskedAndNothingFails) {
    policy->gameObject().setActive(false);
    engine.destroy(*policy);
    advance(kStep);
    // With the interstitial on by default, this opening tries both kinds of request without a
    // policy.
    caller->doShowRewardedAdOnEnable = true;
    EXPECT_TRUE(open().empty());
    caller->ShowStaticAd(true);
    caller->ShowRewardedAd();
    // The journal was last cleared inside open(), so this covers the opening and both button
    // calls.
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace tw::testing
