#pragma once
// The AppLovin MAX network controller: drives the MAX SDK for the ad policy. It waits until the
// consent service allows ad requests, initialises the SDK with the app's SDK key, and then
// loads, shows and reloads four formats, each addressed by its ad unit identifier: an
// interstitial, a rewarded ad, an app-open ad and one or two banners. Failed interstitial loads
// are retried after 2, 4, 8 and 16 s, and after the fifth failure in a row never again in the
// run (interstitials then come from AdMob only); failed rewarded loads are retried for ever,
// after 2, 4, 8, 16, 32 and then every 64 s. It reports what is shown and paid to the ad
// analytics, pays rewards through Data_Container::RewardedAdWatched, stamps the policy's
// last-shown times and calls the policy's start-up when the SDK is ready.
//
// An interstitial shown as rewarded stops the game (time scale 0) while it is on screen, and
// pays its reward when its revenue event arrives.
//
// MAX raises its events on threads of its own: every handler here is handed to the main loop
// through the controller's poster and runs in the queue phase of a frame, so nothing of the
// game is touched from the SDK's threads. The retries and delayed steps are delayed calls on
// game time.
//
// A Singleton placed in the start-up services and kept across scenes; while it lives it is the
// run's MaxAdNetwork. The SDK key and the unit identifiers are configuration: a field left at
// its placeholder takes the value of [max] in the deployment configuration.
#include <string>
#include <vector>

#include "game/ads/ad_network_readouts.hpp"
#include "game/ads/ad_networks.hpp"
#include "game/gameflow/base/singleton.hpp"
#include "kits/max_sandbox/max_sandbox.hpp"

class ShowAdsController;

class ApplovinAdsController;
using ApplovinAdsControllerBase = Singleton<ApplovinAdsController>;

/// The MAX readouts under names of the controller's own: its field `isInterstitialInProgress`
/// bears the name of the readout it answers.
class ApplovinReadouts : public MaxReadouts {
public:
    bool isInterstitialInProgress() const final { return interstitialLoadUnderWay(); }

protected:
    virtual bool interstitialLoadUnderWay() const = 0;
};

class ApplovinAdsController : public ApplovinAdsControllerBase, public MaxAdNetwork, public ApplovinReadouts {
    TW_COMPONENT(ApplovinAdsController, ApplovinAdsControllerBase)
public:
    // The placeholders of the configuration fields.
    static constexpr const char* kSdkKeyPlaceholder = "ENTER_MAX_SDK_KEY_HERE";
    static constexpr const char* kAppOpenPlaceholder = "ENTER_AppOpen_AD_UNIT_ID_HERE";
    static constexpr const char* kBannerPlaceholder = "ENTER_BANNER_AD_UNIT_ID_HERE";
    static constexpr const char* kInterstitialPlaceholder = "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE";
    static constexpr const char* kRewardedPlaceholder = "ENTER_REWARD_AD_UNIT_ID_HERE";

    /// The MAX SDK key (a deployment secret: never logged).
    std::string MaxSdkKey = kSdkKeyPlaceholder;
    std::string AppOpenAdUnitId = kAppOpenPlaceholder;
    /// The first (or only) banner unit, and the second one of the dual layout.
    std::string BannerAdUnitId_1 = kBannerPlaceholder;
    std::string BannerAdUnitId_2 = kBannerPlaceholder;
    std::string InterstitialAdUnitId = kInterstitialPlaceholder;
    std::string RewardedAdUnitId = kRewardedPlaceholder;
    /// An interstitial load is under way (after the fifth failure in a row: for the rest of the
    /// run, so that no MAX interstitial is asked for again).
    bool isInterstitialInProgress = false;
    /// A rewarded load is under way.
    bool isRewardedInProgress = false;

    /// Interstitial retries after a failed load; the fifth failure in a row gets none.
    static constexpr int kInterstitialRetries = 4;
    /// The back-off stops growing at 2 to this power (64 s).
    static constexpr int kLongestBackOffPower = 6;
    /// The app-open cover stays this long after the ad closes, in game seconds.
    static constexpr double kAppOpenCoverSeconds = 2;

    /// The back-off after `attempt` failed loads in a row: 2 to the power min(6, attempt) s.
    static double retryDelaySeconds(int attempt);

    // --- What the ad policy calls -----------------------------------------------------------
    /// True when the SDK reports itself initialised.
    bool IsInitialized() const override;
    /// Sets up the interstitial and rewarded ads (as the policy's switches allow), once: only
    /// when the SDK is initialised and the server entry has been applied; before that it does
    /// nothing and may be called again.
    void InitializeAllAds() override;
    /// With network reachability and the SDK initialised: true when the interstitial is ready;
    /// otherwise a load starts (unless one is under way) and the answer is false.
    bool IsInterstitialAdAvailable() override;
    /// Shows the ready interstitial and stamps the policy's rewarded or interstitial time.
    void ShowInterstitialAd() override;
    /// As IsInterstitialAdAvailable, for the rewarded ad.
    bool IsRewardedAdAvailable() override;
    /// Shows the ready rewarded ad and stamps the policy's rewarded time.
    void ShowRewardedAd() override;
    /// Asks the SDK to load the app-open unit.
    void LoadAppOpenAd() override;
    /// True when the app-open unit is ready; otherwise a load starts and the answer is false
    /// (whether the SDK is initialised or not).
    bool IsAppOpenReadyToShow() override;
    /// When the app-open unit is ready: stamps the policy's app-open time, shows the black
    /// app-open cover and opens the ad `waitTimeToCallAppOpenAfterHideBanner` later; otherwise
    /// loads it.
    void ShowAdIfReady() override;
    /// Makes the banners (while the device is reachable): two transparent ones at the top
    /// left and right in the dual layout, one on black at the top centre otherwise. Each shows
    /// as soon as it has loaded.
    void RequestBannerAd() override;
    /// Shows (with auto-refresh), hides or destroys banner 1 and, in the dual layout, banner 2.
    void ShowBannerAd() override;
    void HideBannerAd() override;
    void DestroyBannerAd() override;

    // --- Steps reached by name or from the SDK's events -----------------------------------------
    /// The SDK has initialised: subscribes the app-open events and queues the policy's start-up.
    void InitialAdsCallForApplovin();
    /// Subscribes the interstitial events and loads, once.
    void InitializeInterstitialAds();
    void LoadInterstitial();
    /// Subscribes the rewarded events and loads, once.
    void InitializeRewardedAds();
    void LoadRewardedAd();
    /// Opens the app-open ad (the second half of ShowAdIfReady).
    void ShowAppOpenAdInvoke();

    /// Failed interstitial and rewarded loads in a row.
    int interstitialRetries() const { return interstitialRetryAttempt; }
    int rewardedRetries() const { return rewardedRetryAttempt; }
    /// Whether InitializeAllAds has completed.
    bool allAdsInitialized() const { return isLocallyInitializedFlag; }
    /// The SDK this controller drives (the run's MAX sandbox).
    tw::max::MaxSandbox& sdk() const;
    /// The SDK's mediation debugger text (initialisation, every unit, the last events).
    std::string mediationDebuggerText() const override;
    /// The tallest of the banners in use that the SDK shows (all are made along the top edge).
    float topBannersHeightInPixels() const override;

    static void describe(tw::TypeBuilder<ApplovinAdsController>& t);

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
    bool interstitialLoadUnderWay() const override { return isInterstitialInProgress; }

private:
    // The SDK's events, run on the main loop.
    void onInterstitialLoaded();
    void onInterstitialLoadFailed();
    void onInterstitialDisplayFailed();
    void onInterstitialDisplayed();
    void onInterstitialHidden();
    void onInterstitialRevenuePaid(const tw::max::MaxAdInfo& info);
    void onRewardedLoaded();
    void onRewardedLoadFailed();
    void onRewardedDisplayFailed();
    void onRewardedDisplayed();
    void onRewardedHidden();
    void onRewardedReceivedReward();
    void onRewardedRevenuePaid(const tw::max::MaxAdInfo& info);
    void onAppOpenLoaded();
    void onAppOpenLoadFailed(const tw::max::MaxErrorInfo& error);
    void onAppOpenDisplayed(const tw::max::MaxAdInfo& info);
    void onAppOpenDisplayFailed();
    void onAppOpenHidden();
    void onAppOpenRevenuePaid(const tw::max::MaxAdInfo& info);
    void onBannerLoaded(const std::string& unit);
    void onBannerLoadFailed(const tw::max::MaxErrorInfo& error);
    void onBannerClicked();
    void onBannerRevenuePaid(const tw::max::MaxAdInfo& info);

    /// Fields left at their placeholder take the deployment configuration's values.
    void takeConfiguredIdentifiers();
    /// Clears every event listener of the SDK (this controller's are the only ones).
    void unsubscribeAll();
    /// Banner 1 and, in the dual layout, banner 2.
    std::vector<std::string> bannersInUse() const;
    /// The availability question of a full-screen unit: with reachability and the SDK
    /// initialised, whether `ready` says `unit` is; when not, `load` unless `loading`.
    bool readyOrLoad(bool (tw::max::MaxSandbox::*ready)(const std::string&) const, const std::string& unit, bool loading,
                     void (ApplovinAdsController::*load)());
    /// Reports a paid impression to the ad analytics, if it is there.
    void reportPaid(const tw::max::MaxAdInfo& info);
    ShowAdsController& policy() const;
    bool dualBanners() const;

    tw::max::MaxSandbox* sdk_ = nullptr;
    bool isLocallyInitializedFlag = false;
    int interstitialRetryAttempt = 0;
    bool interstitialInitializedLocally = false;
    int rewardedRetryAttempt = 0;
    bool rewardedInitializedLocally = false;
    /// The time scale found when an interstitial went up, given back when it goes (a game
    /// paused behind the ad stays paused).
    double timeScaleBeforeInterstitial_ = 1;
};
