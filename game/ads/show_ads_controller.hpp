#pragma once
// The ad policy: the one place that decides whether an ad is shown, when, and from which of the
// two ad networks (AdMob, AppLovin MAX). It holds the switches and minimum gaps that the server
// entry of the ad-flags file fills in, starts the loading of every format once when the last of
// its three facts comes true (AdMob initialised, MAX initialised, server entry applied), and
// offers the entry points that scene triggers, the coin store, the offline guard and
// cross-promotion call. It never loads or shows an ad itself: for each request it asks the
// preferred network whether the format is ready (which starts a load when it is not), falls
// back to the other one, and tells the chosen one to show.
//
// The network controllers call back into it: they stamp the three last-shown times with the
// game clock when they show, read `isCurrentCallIsRewardedCall`, show and hide the covering
// canvases (the hide of the app-open cover by name, 2 s after the ad closes) and call
// `InitialAdsCallForAllNetworks` when their SDK is ready.
//
// Placed in the start-up services with `dontDestroyOnLoad`; one instance serves the run. The
// game's screens find it as an AdPolicy. Every decision goes to the AdDecisionLog (the state
// dump's "ads" section). Main thread only.
#include "engine/core/ref.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/template_ref.hpp"
#include "game/ads/ad_decision_log.hpp"
#include "game/ads/ad_networks.hpp"
#include "game/ads/ad_policy.hpp"
#include "game/gameflow/base/singleton.hpp"

/// One banner or two banners along the top edge.
enum class BannerCountType { SingleBanner = 0, DualBanner = 1 };

class ShowAdsController;
using ShowAdsControllerBase = Singleton<ShowAdsController, AdPolicy>;

class ShowAdsController : public ShowAdsControllerBase {
    TW_COMPONENT(ShowAdsController, ShowAdsControllerBase)
public:
    // Switches: the scene designer's values until the server entry overwrites them.
    /// Interstitials allowed; also required for app-open ads and for any loading beyond banners.
    bool showInterstitialAdsFlag = false;
    bool showAppOpenAdsFlag = false;
    /// Rewarded ads, and interstitials shown as rewarded, allowed.
    bool showRewardedAdsFlag = false;
    bool showBannerAdsFlag = false;
    /// Cross-promotion allowed; read by the promotion views and the menu, not by the policy.
    bool showCustomNativeAdsFlag = false;
    /// Banners from MAX (true) or AdMob (false); no fallback between the two.
    bool doShowMediatedBanner = false;
    /// App-open ads asked from MAX first (true) or AdMob first (false).
    bool doShowMediatedAppOpen = false;
    /// Show a MAX app-open ad when the app returns from the background.
    bool doShowAppOpenAfterAd = false;
    /// Periodic interstitials during play, every `inGameAdsDelayTime` seconds.
    bool doShowInGameAds = false;
    float inGameAdsDelayTime = 90;
    /// Network order of the periodic in-play interstitial.
    bool isAdmobLimited = false;
    /// Kept for scene triggers; nothing reads it.
    bool doShowAdsOnVehiclePickup = false;
    /// Minimum gap, in game seconds, between two interstitials and after an app-open ad.
    float interstitialAdDelayTime = 10;
    /// Minimum gap, in game seconds, between two rewarded ads (or interstitials as rewarded).
    float rewardedAdDelayTime = 30;

    // Last-shown stamps on the game clock, set by the network controllers. Starting at -30
    // makes every format available from the start of a run.
    double lastTimeInterstitialAdCalled = -30;
    double lastTimeRewardedInterstitialAdCalled = -30;
    double lastTimeAppOpenAdCalled = -30;

    /// Not set by the server; the scene designer may change it.
    BannerCountType bannerCountType = BannerCountType::DualBanner;
    /// Whether the ad last sent to a network counts as rewarded (which stamp, event and reward).
    bool isCurrentCallIsRewardedCall = false;

    /// The black bars behind the AdMob banners, and its one instance.
    tw::TemplateRef canvasBlackBarTemplate;
    tw::Ref<tw::GameObject> canvasBlackBarInstantiateObject;
    /// The black cover shown while an app-open ad opens and closes, and its one instance.
    tw::TemplateRef canvasBlackAppOpenTemplate;
    tw::Ref<tw::GameObject> canvasBlackAppOpenInstantiateObject;
    /// The first app-open attempt of this run has been made (set by the network controllers).
    static inline bool isFirstAppOpenAdShown = false;
    /// Seconds between covering the screen and opening an app-open ad.
    float waitTimeToCallAppOpenAfterHideBanner = 0.5f;
    /// The ad-not-available panel, and its one instance.
    tw::TemplateRef adNotAvailableCanvasTemplate;
    tw::Ref<tw::GameObject> adNotAvailableCanvasInstance;

    /// The fixed gap, in game seconds, before an app-open ad.
    static constexpr double kAppOpenGap = 5;
    /// How long the ad-not-available panel stays, in game seconds.
    static constexpr double kPanelSeconds = 2;
    /// Banner retries after the first request, 5, 10 and 15 s apart.
    static constexpr int kBannerRetries = 3;

    /// Starts every format once, when AdMob and MAX are initialised and the server entry has
    /// been applied; each of the three calls this when its own part comes true.
    void InitialAdsCallForAllNetworks();
    /// A plain interstitial (paced by the interstitial gap, dropped silently when none is
    /// ready), or with `doConsiderAsRewardedAd` one counted as rewarded (paced by the rewarded
    /// gap; the panel when it cannot be shown). AdMob is asked first when `doForceAdmobAd`.
    void ShowInterstitialAd(bool doForceAdmobAd, bool doConsiderAsRewardedAd) override;
    /// A rewarded ad, AdMob's rewarded interstitial first when `doForceAdmobAd`, else MAX's
    /// rewarded video first. True when one was sent to a network; otherwise the panel shows.
    bool ShowRewardedAd(bool doForceAdmobAd) override;
    /// An app-open ad, at least 5 s after the last app-open ad, interstitial and rewarded ad.
    void ShowAppOpenAd();
    /// The AdMob SDK's app-state notifier (subscribed at start-up; its reports arrive at the
    /// end of a frame): back in the foreground, an app-open ad.
    void OnAppStateChanged(AppState state);
    /// Banner display on the banner's network (ShowBannerAd only while banners are allowed).
    /// A failure of the network is logged and passed on.
    void ShowBannerAd();
    void HideBannerAd();
    void DestroyBannerAd();
    /// The black bars behind the banners: made once from their template, kept across scenes.
    void ShowBlackBarBannerCanvas();
    void HideBlackBarBannerCanvas();
    void DestroyBlackBarBannerCanvas();
    /// The black app-open cover, the same way.
    void ShowBlackAppOpenCanvas();
    void HideBlackAppOpenCanvas();
    void DestroyBlackAppOpenCanvas();
    /// True when the device reports any network reachability.
    bool IsInternetAvailable() const override;
    /// The promotions switch as the game's screens ask for it: `showCustomNativeAdsFlag`.
    bool showCustomNativeAds() const override { return showCustomNativeAdsFlag; }

    /// Whether the start-up of all formats has run.
    bool initialAdsCallDone() const { return isInitialAdsCallForAllNetworksAlreadyCalled; }
    /// Banner retries made so far.
    int bannerRetriesMade() const { return bannerLoadCount; }

    static void describe(tw::TypeBuilder<ShowAdsController>& t);

protected:
    void awake() override;
    void onApplicationPause(bool paused) override;

private:
    /// Requests the banner on its network; while that network is not initialised, retries.
    void LoadBannerAd();
    /// Asks AdMob to load its app-open ad and MAX to load its app-open unit.
    void LoadAppOpenAd();
    /// Shortens the current scene's loading screen to 1 s (behind an AdMob app-open ad).
    void SkipLoadingScreen();
    void ShowRewardedAdNotAvailablePanel();
    void HideRewardedAdNotAvailablePanel();
    void DestroyRewardedAdNotAvailablePanel();

    /// The readiness question and the show of one format on each network; null: not asked.
    struct Format {
        bool (AdmobAdNetwork::*admobReady)();
        void (AdmobAdNetwork::*admobShow)();
        bool (MaxAdNetwork::*maxReady)();
        void (MaxAdNetwork::*maxShow)();
    };
    static const Format kInterstitial, kRewarded, kAppOpen, kAppOpenMaxOnly;

    /// Asks the networks in order (AdMob first when `admobFirst`) whether `format` is ready and
    /// shows it on the first that has one, writing the networks asked, the verdict and the
    /// network into `d`. False when none had one ready.
    bool sendToFirstReady(const Format& format, bool admobFirst, AdDecision& d);
    /// Passes a banner call to the banner's network, logging and passing on its failure.
    void forwardBanner(AdRequest request, void (AdmobAdNetwork::*onAdmob)(), void (MaxAdNetwork::*onMax)());
    /// Shows a made-once, kept instance of `tmpl`, making it when `instance` is empty.
    void showKept(tw::Ref<tw::GameObject>& instance, const tw::TemplateRef& tmpl);
    static void hideKept(const tw::Ref<tw::GameObject>& instance);
    void destroyKept(tw::Ref<tw::GameObject>& instance);
    void record(AdDecision d);
    AdmobAdNetwork* admob();
    MaxAdNetwork* max();
    double gameClock() const;

    bool isInitialAdsCallForAllNetworksAlreadyCalled = false;
    bool isApplicationPaused = false;
    int bannerLoadCount = 0;
};
