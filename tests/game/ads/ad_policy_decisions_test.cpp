// The ad policy's decisions, request by request: switches, reachability, the minimum gaps at
// exactly their limit and just past it, the network order and fallback, and what happens when
// nothing can be shown (dropped, or the ad-not-available panel).
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "game/gameflow/menus/scene_loader.hpp"
#include "game/remote/show_ads_flag_server_download.hpp"
#include "tests/game/ads/ad_policy_fixture.hpp"

namespace tw::testing {
namespace {

// Sends ad requests through a real ShowAdsController backed by recording networks, then checks the
// networks' calls, the logged decision and the panel. A table of rows feeds one parameterised
// test: it turns the formats on, lets the row's setup change switches, readiness, reachability or
// time stamps, makes the request chosen by Ask and compares the outcome. The single tests after it
// cover what takes several steps, such as time passing, reports from another thread, pausing and
// failures. Both networks write to one shared journal, which is why calls between them can be
// checked in order and why it is cleared before the step under test.
enum class Ask { Interstitial, InterstitialAsRewarded, Rewarded, AppOpen, AppOpenOnResume, Banner };

/// What a row may set up before its request, with the game clock `now` (1 s into the run).
struct World {
    // These are references, so a setup changes the fixture's own objects and the request that
    // follows sees the change.
    ShowAdsController& policy;
    RecordingAdmob& admob;
    RecordingMax& max;
    FixedReachability& network;
    // Setups write stamps relative to this value. With now at 1, a stamp 20 s back is -19, so a
    // negative stamp is an ordinary past time and must still hold a request back.
    double now;
};

// Rows are filled by position, so a new field in the middle would shift the values in the whole
// table. An empty pair of braces stands for an empty call list in the calls position and for no
// reason in the reason position.
struct Row {
    const char* name;
    Ask ask;
    // Reaches the policy only with the two interstitial requests and the rewarded one; the
    // app-open and banner requests take no such argument, so its value has no effect in their
    // rows.
    bool forceAdmob;
    // Runs after every format has been switched on and the clock has reached 1 s, so a row states
    // only how it differs from that.
    std::function<void(World&)> setup;
    std::vector<std::string> calls;  // what the networks were asked and told, in order
    AdVerdict verdict;
    // Left empty when the decision must carry no reason at all; otherwise it must be the only
    // reason recorded.
    std::optional<AdReason> reason;
    bool panel;
};

// Rows combine this with allReady, so that a refusal can come only from reachability and not from
// a lack of ads.
void offline(World& w) { w.network.force(NetworkReachability::NotReachable); }
// Readying both networks shows the order: the first one asked can serve the ad, so a question to
// the second would be an extra call and fail the row. In the refusal rows it rules out missing ads
// as the cause.
void allReady(World& w) {
    w.admob.interstitialReady = w.admob.rewardedInterstitialReady = w.admob.appOpenReady = true;
    w.max.interstitialReady = w.max.rewardedReady = w.max.appOpenReady = true;
}
// Changes nothing and relies on the recorders starting with no ad ready. It has to exist because
// the test calls setup unconditionally, and calling an empty std::function throws.
void nothingReady(World&) {}

// Each pair holds the question to a network and the show call that follows a yes. The strings must
// equal what the recorders write, and they must stay above kRows: objects in one source file are
// initialised from top to bottom, and the table copies them.
const std::string kAdmobInterstitial = "AdMob.IsInterstitialAdAvailable", kShowAdmobInterstitial = "AdMob.ShowInterstitialAd";
const std::string kMaxInterstitial = "MAX.IsInterstitialAdAvailable", kShowMaxInterstitial = "MAX.ShowInterstitialAd";
// The formats differ here: AdMob answers a rewarded request with its rewarded interstitial, MAX
// with its rewarded ad. An interstitial shown as rewarded uses the plain interstitial pairs above
// instead.
const std::string kAdmobRewarded = "AdMob.IsRewardedInterstitialAdAvailable", kShowAdmobRewarded = "AdMob.ShowRewardedInterstitialAd";
const std::string kMaxRewarded = "MAX.IsRewardedAdAvailable", kShowMaxRewarded = "MAX.ShowRewardedAd";
const std::string kAdmobAppOpen = "AdMob.IsAppOpenReadyToShow", kShowAdmobAppOpen = "AdMob.ShowAppOpenAd";
const std::string kMaxAppOpen = "MAX.IsAppOpenReadyToShow", kShowMaxAppOpen = "MAX.ShowAdIfReady";

using V = AdVerdict;
using R = AdReason;

// The limits differ in which side they include. For the 10 s interstitial gap at now = 1, a stamp
// of -9 gives exactly 10 s and is refused, while -9.25 gives 10.25 s and is sent; the 30 s
// rewarded gap works the same way. App-open turns this round: 4.75 s is refused, but exactly 5 s
// is sent. The quarter-second values are exact in binary, so rounding cannot move a case across
// its limit.
const Row kRows[] = {
    // Plain interstitial: the interstitial switch, the interstitial gap (from the last interstitial
    // and from the last app-open ad), AdMob first when forced, dropped silently.
    {"InterstitialOff", Ask::Interstitial, true, [](World& w) { allReady(w); w.policy.showInterstitialAdsFlag = false; }, {}, V::Refused, R::InterstitialsOff, false},
    {"InterstitialAdmobFirstWhenForced", Ask::Interstitial, true, allReady, {kAdmobInterstitial, kShowAdmobInterstitial}, V::Sent, {}, false},
    {"InterstitialMaxFirstOtherwise", Ask::Interstitial, false, allReady, {kMaxInterstitial, kShowMaxInterstitial}, V::Sent, {}, false},
    {"InterstitialFallsBackToMax", Ask::Interstitial, true, [](World& w) { w.max.interstitialReady = true; },
     {kAdmobInterstitial, kMaxInterstitial, kShowMaxInterstitial}, V::Sent, {}, false},
    {"InterstitialFallsBackToAdmob", Ask::Interstitial, false, [](World& w) { w.admob.interstitialReady = true; },
     {kMaxInterstitial, kAdmobInterstitial, kShowAdmobInterstitial}, V::Sent, {}, false},
    {"InterstitialNothingReadyIsDropped", Ask::Interstitial, true, nothingReady, {kAdmobInterstitial, kMaxInterstitial}, V::Unavailable, R::NothingReady, false},
    {"InterstitialExactlyAtTheGap", Ask::Interstitial, true, [](World& w) { allReady(w); w.policy.lastTimeInterstitialAdCalled = w.now - 10; },
     {}, V::Refused, R::InterstitialGap, false},
    {"InterstitialJustPastTheGap", Ask::Interstitial, true, [](World& w) { allReady(w); w.policy.lastTimeInterstitialAdCalled = w.now - 10.25; },
     {kAdmobInterstitial, kShowAdmobInterstitial}, V::Sent, {}, false},
    {"InterstitialEightSecondsAfterAnAppOpenAd", Ask::Interstitial, true, [](World& w) { allReady(w); w.policy.lastTimeAppOpenAdCalled = w.now - 8; },
     {}, V::Refused, R::InterstitialGapAfterAppOpen, false},
    {"InterstitialExactlyAtTheGapAfterAnAppOpenAd", Ask::Interstitial, true,
     [](World& w) { allReady(w); w.policy.lastTimeAppOpenAdCalled = w.now - 10; }, {}, V::Refused, R::InterstitialGapAfterAppOpen, false},
    {"InterstitialAGapOfZero", Ask::Interstitial, true,
     [](World& w) { allReady(w); w.policy.interstitialAdDelayTime = 0; w.policy.lastTimeInterstitialAdCalled = w.now - 0.25; },
     {kAdmobInterstitial, kShowAdmobInterstitial}, V::Sent, {}, false},
    {"InterstitialWithoutNetworkIsStillAsked", Ask::Interstitial, true, [](World& w) { allReady(w); offline(w); },
     {kAdmobInterstitial, kShowAdmobInterstitial}, V::Sent, {}, false},

    // Interstitial as rewarded: reachability, the rewarded switch and the rewarded gap; the
    // panel, except inside the gap.
    {"AsRewardedWithoutNetwork", Ask::InterstitialAsRewarded, true, [](World& w) { allReady(w); offline(w); }, {}, V::Refused, R::NoNetwork, true},
    {"AsRewardedOff", Ask::InterstitialAsRewarded, true, [](World& w) { allReady(w); w.policy.showRewardedAdsFlag = false; },
     {}, V::Refused, R::RewardedOff, true},
    {"AsRewardedTwentySecondsAfterARewardedAd", Ask::InterstitialAsRewarded, true,
     [](World& w) { allReady(w); w.policy.lastTimeRewardedInterstitialAdCalled = w.now - 20; }, {}, V::Refused, R::RewardedGap, false},
    {"AsRewardedExactlyAtTheGap", Ask::InterstitialAsRewarded, true,
     [](World& w) { allReady(w); w.policy.lastTimeRewardedInterstitialAdCalled = w.now - 30; }, {}, V::Refused, R::RewardedGap, false},
    {"AsRewardedJustPastTheGap", Ask::InterstitialAsRewarded, false,
     [](World& w) { allReady(w); w.policy.lastTimeRewardedInterstitialAdCalled = w.now - 30.25; }, {kMaxInterstitial, kShowMaxInterstitial}, V::Sent, {}, false},
    {"AsRewardedIgnoresTheInterstitialGap", Ask::InterstitialAsRewarded, true,
     [](World& w) { allReady(w); w.policy.lastTimeInterstitialAdCalled = w.now; w.policy.showInterstitialAdsFlag = false; },
     {kAdmobInterstitial, kShowAdmobInterstitial}, V::Sent, {}, false},
    {"AsRewardedNothingReady", Ask::InterstitialAsRewarded, true, nothingReady, {kAdmobInterstitial, kMaxInterstitial}, V::Unavailable, R::NothingReady, true},

    // Rewarded: reachability, the rewarded switch, the rewarded gap; the panel and false in
    // every case where nothing is sent.
    {"RewardedWithoutNetworkAsksNoNetwork", Ask::Rewarded, true, [](World& w) { allReady(w); offline(w); }, {}, V::Refused, R::NoNetwork, true},
    {"RewardedOff", Ask::Rewarded, true, [](World& w) { allReady(w); w.policy.showRewardedAdsFlag = false; }, {}, V::Refused, R::RewardedOff, true},
    {"RewardedTwentySecondsAfterARewardedAd", Ask::Rewarded, true,
     [](World& w) { allReady(w); w.policy.lastTimeRewardedInterstitialAdCalled = w.now - 20; }, {}, V::Refused, R::RewardedGap, true},
    {"RewardedExactlyAtTheGap", Ask::Rewarded, true, [](World& w) { allReady(w); w.policy.lastTimeRewardedInterstitialAdCalled = w.now - 30; },
     {}, V::Refused, R::RewardedGap, true},
    {"RewardedJustPastTheGap", Ask::Rewarded, true, [](World& w) { allReady(w); w.policy.lastTimeRewardedInterstitialAdCalled = w.now - 30.25; },
     {kAdmobRewarded, kShowAdmobRewarded}, V::Sent, {}, false},
    {"RewardedAdmobFirstWhenForced", Ask::Rewarded, true, allReady, {kAdmobRewarded, kShowAdmobRewarded}, V::Sent, {}, false},
    {"RewardedMaxFirstOtherwise", Ask::Rewarded, false, allReady, {kMaxRewarded, kShowMaxRewarded}, V::Sent, {}, false},
    {"RewardedFallsBackToAdmob", Ask::Rewarded, false, [](World& w) { w.admob.rewardedInterstitialReady = true; },
     {kMaxRewarded, kAdmobRewarded, kShowAdmobRewarded}, V::Sent, {}, false},
    {"RewardedNothingReady", Ask::Rewarded, false, nothingReady, {kMaxRewarded, kAdmobRewarded}, V::Unavailable, R::NothingReady, true},

    // App-open: reachability, both switches, 5 s after each of the three stamps (at 5 s it
    // goes ahead), MAX first when mediated.
    {"AppOpenWithoutNetwork", Ask::AppOpen, false, [](World& w) { allReady(w); offline(w); }, {}, V::Refused, R::NoNetwork, false},
    {"AppOpenNeedsInterstitials", Ask::AppOpen, false, [](World& w) { allReady(w); w.policy.showInterstitialAdsFlag = false; },
     {}, V::Refused, R::InterstitialsOff, false},
    {"AppOpenOff", Ask::AppOpen, false, [](World& w) { allReady(w); w.policy.showAppOpenAdsFlag = false; }, {}, V::Refused, R::AppOpenOff, false},
    {"AppOpenFourSecondsAfterAnInterstitial", Ask::AppOpen, false,
     [](World& w) { allReady(w); w.policy.lastTimeInterstitialAdCalled = w.now - 4; }, {}, V::Refused, R::AppOpenGapAfterInterstitial, false},
    {"AppOpenFiveSecondsAfterAnInterstitial", Ask::AppOpen, false,
     [](World& w) { allReady(w); w.policy.lastTimeInterstitialAdCalled = w.now - 5; }, {kAdmobAppOpen, kShowAdmobAppOpen}, V::Sent, {}, false},
    {"AppOpenFourSecondsAfterAnAppOpenAd", Ask::AppOpen, false,
     [](World& w) { allReady(w); w.policy.lastTimeAppOpenAdCalled = w.now - 4.75; }, {}, V::Refused, R::AppOpenGap, false},
    {"AppOpenFourSecondsAfterARewardedAd", Ask::AppOpen, false,
     [](World& w) { allReady(w); w.policy.lastTimeRewardedInterstitialAdCalled = w.now - 4; }, {}, V::Refused, R::AppOpenGapAfterRewarded, false},
    {"AppOpenAdmobFirst", Ask::AppOpen, false, allReady, {kAdmobAppOpen, kShowAdmobAppOpen}, V::Sent, {}, false},
    {"AppOpenMaxFirstWhenMediated", Ask::AppOpen, false, [](World& w) { allReady(w); w.policy.doShowMediatedAppOpen = true; },
     {kMaxAppOpen, kShowMaxAppOpen}, V::Sent, {}, false},
    {"AppOpenFallsBackToAdmob", Ask::AppOpen, false, [](World& w) { w.admob.appOpenReady = true; w.policy.doShowMediatedAppOpen = true; },
     {kMaxAppOpen, kAdmobAppOpen, kShowAdmobAppOpen}, V::Sent, {}, false},
    {"AppOpenNothingReadyIsDropped", Ask::AppOpen, false, nothingReady, {kAdmobAppOpen, kMaxAppOpen}, V::Unavailable, R::NothingReady, false},

    // App-open on resume: its own switch, interstitials, reachability, 5 s after the last
    // app-open ad only; MAX alone is asked.
    {"ResumeNeedsItsSwitch", Ask::AppOpenOnResume, false, [](World& w) { allReady(w); w.policy.doShowAppOpenAfterAd = false; },
     {}, V::Refused, R::AppOpenAfterAdOff, false},
    {"ResumeNeedsInterstitials", Ask::AppOpenOnResume, false, [](World& w) { allReady(w); w.policy.showInterstitialAdsFlag = false; },
     {}, V::Refused, R::InterstitialsOff, false},
    {"ResumeWithoutNetwork", Ask::AppOpenOnResume, false, [](World& w) { allReady(w); offline(w); }, {}, V::Refused, R::NoNetwork, false},
    {"ResumeInsideFiveSecondsOfAnAppOpenAd", Ask::AppOpenOnResume, false,
     [](World& w) { allReady(w); w.policy.lastTimeAppOpenAdCalled = w.now - 4.75; }, {}, V::Refused, R::AppOpenGap, false},
    {"ResumeRightAfterAnInterstitial", Ask::AppOpenOnResume, false,
     [](World& w) { allReady(w); w.policy.lastTimeInterstitialAdCalled = w.now; }, {kMaxAppOpen, kShowMaxAppOpen}, V::Sent, {}, false},
    {"ResumeNeverAsksAdmob", Ask::AppOpenOnResume, false, [](World& w) { w.admob.appOpenReady = true; }, {kMaxAppOpen}, V::Unavailable, R::NothingReady, false},

    // Banners: their switch, then the banner's network only.
    {"BannerOff", Ask::Banner, false, [](World& w) { w.policy.showBannerAdsFlag = false; }, {}, V::Refused, R::BannersOff, false},
    {"BannerOnAdmob", Ask::Banner, false, nothingReady, {"AdMob.ShowBannerAd"}, V::Forwarded, {}, false},
    {"BannerOnMaxWhenMediated", Ask::Banner, false, [](World& w) { w.policy.doShowMediatedBanner = true; }, {"MAX.ShowBannerAd"}, V::Forwarded, {}, false},
};

// GoogleTest builds a new fixture for each row, so stamps, switches and journal entries do not
// carry over from one row to the next.
class PolicyDecisions : public AdPolicyTest, public ::testing::WithParamInterface<Row> {};

// The order of the steps matters: common state first, then the row's setup, then the clearing of
// the journal, and the request last. Anything the setup causes is thus left out of the comparison.
TEST_P(PolicyDecisions, FollowTheSummaryOfEachRequest) {
    const Row& row = GetParam();
    // Four frames of 0.25 s, which puts the clock at exactly 1.0.
    advance(1.0);
    allFormatsOn();
    policy->doShowAppOpenAfterAd = true;
    // The pause comes before the row's setup, so the setup shapes only what the resume finds, and
    // before the clearing of the journal, so a call made on pausing would not count.
    if (row.ask == Ask::AppOpenOnResume) engine.setApplicationPaused(true);
    World world{*policy, admob, max, *reachability, now()};
    row.setup(world);
    calls.clear();
    // Starts at the opposite of the value expected after a sent request: true before a plain
    // interstitial, false before the others. A request that forgot to write the flag would
    // therefore be caught below.
    policy->isCurrentCallIsRewardedCall = row.ask == Ask::Interstitial;  // the request must set it

    // Only ShowRewardedAd returns a result; the other requests leave this untouched and it is not
    // checked for them.
    bool result = false;
    switch (row.ask) {
        case Ask::Interstitial: policy->ShowInterstitialAd(row.forceAdmob, false); break;
        case Ask::InterstitialAsRewarded: policy->ShowInterstitialAd(row.forceAdmob, true); break;
        case Ask::Rewarded: result = policy->ShowRewardedAd(row.forceAdmob); break;
        case Ask::AppOpen: policy->ShowAppOpenAd(); break;
        // No request is called directly here: the policy has to react to the engine's resume by
        // itself.
        case Ask::AppOpenOnResume: engine.setApplicationPaused(false); break;
        case Ask::Banner: policy->ShowBannerAd(); break;
    }

    // Compares the whole list in order, so an extra question, a missing fallback or a show call
    // before its question each fail the row.
    EXPECT_EQ(calls, row.calls);
    const AdDecision& d = last();
    // Comparing the names instead of the enum values makes a failure print readable text.
    EXPECT_EQ(toString(d.verdict), std::string(toString(row.verdict)));
    if (row.reason) {
        // ASSERT leaves the test at once, which keeps the next line from indexing an empty list.
        ASSERT_EQ(d.reasons.size(), 1u);
        EXPECT_EQ(toString(d.reasons[0]), std::string(toString(*row.reason)));
    } else {
        // GoogleTest evaluates the streamed part only when the check fails, so the first element
        // is read only if there is one.
        EXPECT_TRUE(d.reasons.empty()) << toString(d.reasons[0]);
    }
    EXPECT_EQ(d.panel, row.panel);
    // The logged field says what the policy decided, this says what the scene shows. panelShown is
    // also false when the panel was never created, which covers the rows that expect none.
    EXPECT_EQ(panelShown(), row.panel);
    // These are the requests that take forceAdmob; app-open is left out even though it has a
    // network order of its own.
    const bool fullScreen = row.ask == Ask::Interstitial || row.ask == Ask::InterstitialAsRewarded || row.ask == Ask::Rewarded;
    if (row.ask == Ask::Rewarded) {
        // The return value must be true for a sent ad and false for a refused or unavailable one.
        EXPECT_EQ(result, row.verdict == V::Sent);
    }
    // The flag is compared only for sent requests; rows that are refused or find no ad make no
    // claim about it.
    if (row.verdict == V::Sent && fullScreen) {
        EXPECT_EQ(policy->isCurrentCallIsRewardedCall, row.ask != Ask::Interstitial);
    }
    // The log must repeat the argument for requests that have one and stay empty for the rest, so
    // that false is not confused with not applicable.
    EXPECT_EQ(d.forceAdmob, fullScreen ? std::optional<bool>(row.forceAdmob) : std::nullopt);
    EXPECT_EQ(d.gameTime, now());
}

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PolicyDecisions, ::testing::ValuesIn(kRows), [](const auto& p) { return std::string(p.param.name); });

// The clock reads about 0.017 s here. If an unset stamp counted as an ad at time zero, the 5 s, 10
// s and 30 s gaps would refuse all three requests, so a stamp never written must not hold anything
// back.
TEST_F(AdPolicyTest, RightAfterLaunchEveryFormatIsAllowedAtOnce) {
    allFormatsOn();
    admob.interstitialReady = admob.rewardedInterstitialReady = admob.appOpenReady = true;
    engine.runFrame(1.0 / 60.0);  // requests come from components, in the first frame at the earliest
    policy->ShowAppOpenAd();
    EXPECT_EQ(last().verdict, AdVerdict::Sent);
    policy->ShowInterstitialAd(true, false);
    EXPECT_EQ(last().verdict, AdVerdict::Sent);
    EXPECT_TRUE(policy->ShowRewardedAd(true));
}

// Brackets the hiding time instead of hitting it: the panel is still up after 1.75 s and gone
// after 2.25 s.
TEST_F(AdPolicyTest, ThePanelHidesTwoSecondsLater) {
    advance(1.0);
    EXPECT_FALSE(policy->ShowRewardedAd(false));  // rewarded ads are off
    EXPECT_TRUE(panelShown());
    advance(1.75);
    EXPECT_TRUE(panelShown());
    advance(0.5);
    EXPECT_FALSE(panelShown());
}

// The policy has to find the loader in the scene and cut its wait to 1 s, but only when AdMob
// serves the ad; a MAX ad must leave the wait alone.
TEST_F(AdPolicyTest, AnAdmobAppOpenAdShortensTheLoadingScreen) {
    allFormatsOn();
    auto& loader = make<SceneLoader>("Loading");
    admob.appOpenReady = true;
    policy->ShowAppOpenAd();
    EXPECT_EQ(loader.waitTimeToLoad, 1.0f);

    // Put back to a value other than 1, so that the last check can tell an untouched wait from one
    // shortened again.
    loader.waitTimeToLoad = 5.0f;
    admob.appOpenReady = false;
    max.appOpenReady = true;
    // Five seconds is enough for the app-open gap, which lets a request through at exactly its
    // limit, so the first ad cannot block the second.
    advance(5.0);
    policy->ShowAppOpenAd();
    EXPECT_EQ(last().network, AdNetworkName::Max);
    EXPECT_EQ(loader.waitTimeToLoad, 5.0f);
}

TEST_F(AdPolicyTest, ComingBackToTheForegroundAsksForAnAppOpenAd) {
    allFormatsOn();
    ShowAdsFlag_ServerDownload& download = make<ShowAdsFlag_ServerDownload>("Download");
    download.setEnabled(false);  // no downloads: the entry counts as applied
    download.dataDownloadedFromServerFlag = true;
    policy->InitialAdsCallForAllNetworks();
    // Without a listener the reports below would go nowhere, and the checks for an empty journal
    // would pass without testing anything.
    ASSERT_EQ(admob.appStateListeners.size(), 1u);

    // The reports come back at the end of a frame, from whatever thread they were made on.
    admob.appOpenReady = true;
    calls.clear();
    // Joining at once makes the order certain: the report has been made before the next frame
    // runs, yet on a thread other than the game's.
    std::thread([this] { admob.raise(AppState::Background); }).join();
    advance(0.25);
    EXPECT_TRUE(calls.empty());
    std::thread([this] { admob.raise(AppState::Foreground); }).join();
    // Still empty although the report has been made, because it is acted on only when a frame
    // runs; the next advance delivers it.
    EXPECT_TRUE(calls.empty());
    advance(0.25);
    EXPECT_EQ(calls, (CallJournal{kAdmobAppOpen, kShowAdmobAppOpen}));

    // With the switch off the report still leads to a logged decision, a refusal, but no network
    // is asked.
    policy->showAppOpenAdsFlag = false;
    calls.clear();
    admob.raise(AppState::Foreground);
    advance(0.25);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(last().request, AdRequest::AppOpenOnForeground);
    EXPECT_EQ(last().reasons, std::vector<AdReason>{AdReason::AppOpenOff});

    // The notifier outlives the policy: a report made before it went, and any later one, reach
    // nothing.
    const auto decisions = AdDecisionLog::of(engine).total();
    // Made while the policy still exists but delivered only in the frame after its destruction.
    admob.raise(AppState::Foreground);
    engine.destroy(policy->gameObject());
    advance(0.25);
    admob.raise(AppState::Foreground);
    advance(0.25);
    // Counts decisions instead of calls because the app-open switch is still off: a policy that
    // kept reacting would log a refusal and leave the journal empty all the same.
    EXPECT_EQ(AdDecisionLog::of(engine).total(), decisions);
}

// An ad is ready and the switches are on, so the missing network is the only thing that can refuse
// the first resume.
TEST_F(AdPolicyTest, PauseAndResumeAreLoggedAndAFailedResumeKeepsThePausedState) {
    verboseLogging();
    allFormatsOn();
    policy->doShowAppOpenAfterAd = true;
    max.appOpenReady = true;
    reachability->force(NetworkReachability::NotReachable);
    engine.setApplicationPaused(true);
    // The message is matched by its text, spelling included, so a change of wording in the policy
    // has to be made here too.
    EXPECT_TRUE(logged(LogLevel::Info, "IsAplicationPaused : True"));
    engine.setApplicationPaused(false);
    EXPECT_TRUE(logged(LogLevel::Info, "IsAplicationPaused : False"));
    EXPECT_EQ(last().reasons, std::vector<AdReason>{AdReason::NoNetwork});

    // The refused resume left the paused state recorded: the next resume (the platform may
    // report one without a pause between) tries again.
    reachability->force(std::nullopt);
    calls.clear();
    engine.setApplicationPaused(true);
    engine.setApplicationPaused(false);
    // Once the forced state is lifted, the same pause and resume reaches MAX, with no call to
    // AdMob.
    EXPECT_EQ(calls, (CallJournal{kMaxAppOpen, kShowMaxAppOpen}));
}

// The banner switch has to be on for the first part, since ShowBannerAd would otherwise stop
// before reaching the network that throws.
TEST_F(AdPolicyTest, ABannerFailureIsLoggedAndPassedOn) {
    verboseLogging();
    policy->showBannerAdsFlag = true;
    admob.bannerFails = true;
    EXPECT_THROW(policy->ShowBannerAd(), std::runtime_error);
    EXPECT_THROW(policy->HideBannerAd(), std::runtime_error);
    EXPECT_THROW(policy->DestroyBannerAd(), std::runtime_error);
    // One error for each of the three calls: the failure is logged once and then thrown on to the
    // caller.
    EXPECT_EQ(log->count(LogLevel::Error), 3u);
    EXPECT_TRUE(logged(LogLevel::Error, "banner view is gone"));

    // Hiding and destroying do not look at the switch.
    policy->showBannerAdsFlag = false;
    admob.bannerFails = false;
    calls.clear();
    policy->ShowBannerAd();
    policy->HideBannerAd();
    policy->DestroyBannerAd();
    // ShowBannerAd leaves no entry because its switch is off, while the other two still reach
    // AdMob. A banner already on screen can therefore be removed after banners are switched off.
    EXPECT_EQ(calls, (CallJournal{"AdMob.HideBannerAd", "AdMob.DestroyBannerAd"}));
}

}  // namespace
}  // namespace tw::testing
