#pragma once
// The AdMob network controller: drives the AdMob SDK (our sandbox of it) for the ad policy. At
// start it gathers the user's consent through the consent component, with the game standing
// still (time scale 0) until the consent flow completes (then at the time scale it had, unless
// another screen set it going meanwhile), and initialises the SDK once consent
// is settled; then it loads, shows and reloads four formats on the policy's request: up to two
// banners, an interstitial, a rewarded interstitial and an app-open ad (which expires four
// hours after it loaded). It reports impressions and paid revenue to the ad analytics, pays
// rewards through Data_Container::RewardedAdWatched, stamps the policy's last-shown times and
// calls the policy's start-up once the SDK is ready.
//
// The SDK raises its events on the main loop (through this component's poster, so none
// arrives after the component is gone); the initialisation's call of the policy, the
// interstitial's closed step and the rewarded interstitial's reward go once more through the
// main-loop queue. Every operation catches its failures and writes their message with
// DebugLogExtensions::LogError; availability questions then answer false.
//
// Placed in the start-up services with `dontDestroyOnLoad`; one instance serves the run and
// registers itself in the engine's AdNetworks while it lives. Main thread only.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/ad_network_readouts.hpp"
#include "game/ads/ad_networks.hpp"
#include "game/ads/banner_size.hpp"
#include "game/gameflow/base/singleton.hpp"
#include "kits/admob_sandbox/mobile_ads_sandbox.hpp"

class ShowAdsController;
class AdAnalytics;
enum class AdType;

class AdmobAdsController : public Singleton<AdmobAdsController>, public AdmobAdNetwork, public AdmobReadouts {
    TW_COMPONENT(AdmobAdsController, Singleton<AdmobAdsController>)
public:
    using BannerView = std::shared_ptr<tw::admob::AdmobBannerView>;
    using FullScreenAd = std::shared_ptr<tw::admob::AdmobFullScreenAd>;
    using WallTime = std::chrono::system_clock::time_point;

    /// No value: initialisation not started, or it failed. False: under way. True: done.
    static inline std::optional<bool> isAdmobInitialized;

    /// The AdMob app identifier (configuration; no operation reads it).
    std::string _appId;
    /// Ad unit identifiers; an empty one takes the deployment configuration's ([admob]).
    std::string appOpenAd_id;
    std::string _bannerID;
    std::string _bannerID_2;
    std::string _interstitialID;
    std::string _rewarded_interstitialID;

    /// The first banner and the second (dual mode only); read by the black-bar layout.
    BannerView bannerView;
    BannerView bannerView_2;

    /// Size and position of the single banner in single mode.
    BannerSize adSize_InSingleMode = BannerSize::AdaptiveHalfCenter;
    tw::admob::AdPosition adPosition_InSingleMode = tw::admob::AdPosition::Top;
    /// Width of the AdaptiveHalfCenter banner as a share (percent) of the screen width.
    float screenPercentage = 55;

    /// Devices on which the SDK serves test ads: the configuration's [admob] test_devices when
    /// it names any.
    static inline std::vector<std::string> TestDeviceIds{"SIMULATOR", "33BE2250B43518CCDA7DE426D04EE231"};
    /// Lifetime of a loaded app-open ad.
    static constexpr std::chrono::hours TIMEOUT{4};

    // --- What the policy calls -----------------------------------------------------------
    bool IsAdmobInitialized() const override { return isAdmobInitialized == true; }
    /// True when an interstitial is loaded and can be shown; otherwise starts a load (when the
    /// device reports reachability) and answers false.
    bool IsInterstitialAdAvailable() override;
    /// Shows the loaded interstitial, stamping the policy's rewarded or interstitial time.
    void ShowInterstitialAd() override;
    bool IsRewardedInterstitialAdAvailable() override;
    /// Shows the loaded rewarded interstitial; its reward is paid when the SDK grants it.
    void ShowRewardedInterstitialAd() override;
    /// Throws away the app-open ad held and loads a new one.
    void LoadAppOpenAd() override;
    /// True when an app-open ad is loaded, can be shown and has not expired; otherwise loads.
    bool IsAppOpenReadyToShow() override;
    /// Covers the screen, stamps the policy and opens the ad waitTimeToCallAppOpenAfterHideBanner
    /// seconds later; writes "App open ad is not ready yet." when there is none to show.
    void ShowAppOpenAd() override;
    /// Makes and loads the banner views (one in single mode, two in dual mode).
    void RequestBannerAd() override;
    /// Shows the banner views, making the missing ones.
    void ShowBannerAd() override;
    void HideBannerAd() override;
    void DestroyBannerAd() override;
    void SubscribeAppStateChanged(std::function<void(AppState)> listener) override;

    // --- What the scene components read (no load is started) ------------------------------
    std::optional<float> bannerHeightInPixels(AdmobBannerView view) const override;
    float singleBannerScreenPercentage() const override { return screenPercentage; }
    bool holdsShowableInterstitial() const override;
    float topBannersHeightInPixels() const override;

    // --- Further operations ----------------------------------------------------------------
    void RequestAndLoadInterstitialAd();
    void RequestAndLoadRewardedInterstitialAd();
    void DestroyInterstitialAd();
    void DestroyRewardedInterstitialAd();
    /// Destroys the app-open ad, writing "Destroying app open ad.".
    void DestroyAd();
    /// Writes the app-open ad's response information.
    void LogResponseInfo();
    /// The first app-open ad of the run, 5 s after the first app-open load (when MAX goes first).
    void ShowFirstAppOpen();
    /// Opens the app-open ad held, if there still is one (scheduled by ShowAppOpenAd).
    void ShowAppOpenAdInvoke();
    /// The loaded interstitial.
    const FullScreenAd& InterstitialAd() const { return interstitialAd; }
    /// True when the device reports any network reachability.
    bool IsInternetAvailable() const;
    /// When the loaded app-open ad expires.
    std::optional<WallTime> appOpenExpireTime() const { return _expireTime; }

    /// The SDK in use (this run's AdMob sandbox).
    tw::admob::MobileAdsSandbox& sdk();

    static void describe(tw::TypeBuilder<AdmobAdsController>& t);

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

private:
    void InitializeGoogleMobileAds();
    void OnConsentGathered(const std::optional<std::string>& error);
    static void restoreTimeScale(tw::Engine& engine, double before);
    void OnInterstitialAdClosed();
    void OnInterstitialAdLoaded() {}
    void OnRewardedInterstitialAdClosed();
    void OnRewardedInterstitialAdLoaded() {}
    void onInitialized(const std::optional<tw::admob::InitializationStatus>& status);

    /// Loads an interstitial (or a rewarded interstitial) into `slot`, releasing the old ad first.
    void loadFullScreen(FullScreenAd& slot, const std::string& unit, bool rewarded);
    void onFullScreenLoaded(FullScreenAd& slot, const FullScreenAd& ad, const std::optional<tw::admob::AdError>& error,
                            bool rewarded);
    void onAppOpenLoaded(const FullScreenAd& ad, const std::optional<tw::admob::AdError>& error);
    void listenToAppOpen(tw::admob::AdmobFullScreenAd& ad);
    /// The first app-open ad of the run, after an app-open load.
    void firstAppOpenRule();
    /// Destroys the ad in `slot` (only lets go of it while it is on screen) and empties the slot.
    void releaseAd(FullScreenAd& slot);
    /// `ad` has closed or failed to open.
    void offScreen(const tw::admob::AdmobFullScreenAd* ad);
    bool appOpenShowable() const;

    /// Makes the banner view `which` (0: first, 1: second) for its unit, size and position,
    /// subscribes its events and loads it.
    void createBanner(int which);
    void onBannerImpression(const std::string& unit);
    void onBannerPaid(const std::string& unit, const BannerView& view, const tw::admob::AdValue& value);
    bool dualMode();
    void showBlackBar();
    /// The single mode's size from adSize_InSingleMode and the device's screen.
    tw::admob::AdSize singleModeSize() const;

    /// Runs `step` inside the failure guard: a failure is written with LogError (message only).
    template <class F>
    void guarded(F&& step);
    void logPaid(const char* label, const tw::admob::AdValue& value);
    void reportPaid(const std::string& unit, const tw::admob::ResponseInfo& info, const tw::admob::AdValue& value);
    void report(AdType adType);
    ShowAdsController& policy();
    AdAnalytics* analytics();
    double gameClock() const;
    WallTime wallNow() const;
    void takeConfiguredUnits();
    void usePresenter();

    tw::admob::AdSize adSize = tw::admob::AdSize::banner();
    tw::admob::AdPosition adPosition = tw::admob::AdPosition::TopRight;
    tw::admob::AdSize adSize_2 = tw::admob::AdSize::banner();
    tw::admob::AdPosition adPosition_2 = tw::admob::AdPosition::TopLeft;

    FullScreenAd interstitialAd;
    FullScreenAd rewardedInterstitialAd;
    FullScreenAd _appOpenAd;
    /// The full-screen ad on screen now, if any.
    FullScreenAd onScreen_;
    std::optional<WallTime> _expireTime;

    std::vector<std::function<void()>> OnInterstitialAdClosedEvent, OnInterstitialAdLoadedEvent,
        OnRewardedInterstitialAdClosedEvent, OnRewardedInterstitialAdLoadedEvent;
    std::vector<std::function<void(AppState)>> appStateListeners_;
    bool registered_ = false;
    double timeScaleBeforeConsent_ = 1;
};
