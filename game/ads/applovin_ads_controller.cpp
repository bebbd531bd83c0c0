#include "game/ads/applovin_ads_controller.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/errors.hpp"
#include "engine/platform/game_config.hpp"
#include "game/ads/show_ads_controller.hpp"
#include "game/analytics/ad_analytics.hpp"
#include "game/gameflow/base/data_container.hpp"
#include "game/gameflow/base/service_lookup.hpp"
#include "game/remote/show_ads_flag_server_download.hpp"
#include "game/util/debug_log_extensions.hpp"
#include "game/util/internet_available.hpp"
#include "game/util/sdk_call.hpp"
#include "game/util/wait_routine_extensions.hpp"
#include "kits/max_sandbox/max_sandbox_kit.hpp"

using tw::max::MaxAdInfo;
using tw::max::MaxErrorInfo;

namespace {

/// The ad information as the app-open ad writes it when it is displayed.
std::string adInfoText(const MaxAdInfo& info) {
    std::ostringstream out;
    out << "AdUnitIdentifier: " << info.adUnitIdentifier << ", AdFormat: " << info.adFormat << ", NetworkName: " << info.networkName
        << ", CreativeIdentifier: " << info.creativeIdentifier << ", Placement: " << info.placement << ", Revenue: " << info.revenue
        << ", RevenuePrecision: " << info.revenuePrecision;
    return out.str();
}

/// `field` takes `configured` when it still holds its placeholder and the configuration names one.
void takeConfigured(std::string& field, const char* placeholder, const std::string& configured) {
    // A value other than the placeholder wins over the configuration, and an empty configured
    // value leaves the placeholder standing.
    if (field == placeholder && !configured.empty()) field = configured;
}

}  // namespace

// The delayed calls below name IsInterstitialAdAvailable, IsRewardedAdAvailable and
// ShowAppOpenAdInvoke as strings, so a renamed operation needs its string changed as well.
void ApplovinAdsController::describe(tw::TypeBuilder<ApplovinAdsController>& t) {
    t.field("MaxSdkKey", &ApplovinAdsController::MaxSdkKey)
        .field("AppOpenAdUnitId", &ApplovinAdsController::AppOpenAdUnitId)
        .field("BannerAdUnitId_1", &ApplovinAdsController::BannerAdUnitId_1)
        .field("BannerAdUnitId_2", &ApplovinAdsController::BannerAdUnitId_2)
        .field("InterstitialAdUnitId", &ApplovinAdsController::InterstitialAdUnitId)
        .field("RewardedAdUnitId", &ApplovinAdsController::RewardedAdUnitId)
        .field("isInterstitialInProgress", &ApplovinAdsController::isInterstitialInProgress)
        .field("isRewardedInProgress", &ApplovinAdsController::isRewardedInProgress)
        .op("InitializeAllAds", &ApplovinAdsController::InitializeAllAds)
        .op("IsInterstitialAdAvailable", &ApplovinAdsController::IsInterstitialAdAvailable)
        .op("ShowInterstitialAd", &ApplovinAdsController::ShowInterstitialAd)
        .op("IsRewardedAdAvailable", &ApplovinAdsController::IsRewardedAdAvailable)
        .op("ShowRewardedAd", &ApplovinAdsController::ShowRewardedAd)
        .op("LoadAppOpenAd", &ApplovinAdsController::LoadAppOpenAd)
        .op("IsAppOpenReadyToShow", &ApplovinAdsController::IsAppOpenReadyToShow)
        .op("ShowAdIfReady", &ApplovinAdsController::ShowAdIfReady)
        .op("ShowAppOpenAdInvoke", &ApplovinAdsController::ShowAppOpenAdInvoke)
        .op("RequestBannerAd", &ApplovinAdsController::RequestBannerAd)
        .op("ShowBannerAd", &ApplovinAdsController::ShowBannerAd)
        .op("HideBannerAd", &ApplovinAdsController::HideBannerAd)
        .op("DestroyBannerAd", &ApplovinAdsController::DestroyBannerAd);
}

// The failure handlers raise their counter before they call this, so a first failure passes 1 and
// waits 2 s. Attempt 9 is cut to 6 and waits 64 s.
double ApplovinAdsController::retryDelaySeconds(int attempt) { return std::pow(2.0, std::min(kLongestBackOffPower, attempt)); }

// --- Lifetime ---------------------------------------------------------------------------------

void ApplovinAdsController::awake() {
    Singleton::awake();
    // A duplicate stops here with sdk_ still null. start and onDestroy test that null, so a
    // duplicate neither initialises the SDK nor clears the listeners of the surviving instance.
    if (Instance() != this) return;
    // Has to come before start, which hands MaxSdkKey to the SDK.
    takeConfiguredIdentifiers();
    sdk_ = &tw::max::maxSandboxKit(engine()).sdk();
    AdNetworks::of(engine()).setMax(this);
}

void ApplovinAdsController::takeConfiguredIdentifiers() {
    const tw::GameConfig* config = engine().service<tw::GameConfig>();
    if (config == nullptr) return;
    takeConfigured(MaxSdkKey, kSdkKeyPlaceholder, config->max.sdkKey);
    takeConfigured(AppOpenAdUnitId, kAppOpenPlaceholder, config->max.appOpen);
    takeConfigured(BannerAdUnitId_1, kBannerPlaceholder, config->max.banner);
    takeConfigured(BannerAdUnitId_2, kBannerPlaceholder, config->max.banner2);
    takeConfigured(InterstitialAdUnitId, kInterstitialPlaceholder, config->max.interstitial);
    takeConfigured(RewardedAdUnitId, kRewardedPlaceholder, config->max.rewarded);
}

void ApplovinAdsController::start() {
    if (sdk_ == nullptr) return;  // a duplicate on its way out
    sdkCall([this] {
        tw::max::MaxSandbox* sdk = sdk_;
        // The listener and the key are set before the consent wait begins, because the wait may
        // call initializeSdk and the initialised event is what sets everything else going.
        sdk->onSdkInitialized.set(poster().wrap([this](tw::max::MaxSdkConfiguration) { InitialAdsCallForApplovin(); }));
        sdk->setSdkKey(MaxSdkKey);
        // The SDK outlives this controller (it is the run's), so the wait may call it alone.
        WaitRoutineExtensions::WaitUntilConsentIsTaken([sdk] { sdk->initializeSdk(); });
    });
}

void ApplovinAdsController::onDestroy() {
    Singleton::onDestroy();
    if (sdk_ == nullptr) return;
    // Needs sdk_, so the pointer is cleared last. Once it is null, IsInitialized answers false and
    // the debugger text is empty.
    unsubscribeAll();
    AdNetworks::of(engine()).withdraw(this);
    sdk_ = nullptr;
}

// The listeners capture this controller while the SDK lives on after it, so they must be gone
// before the controller is. A listener newly added to another event needs its reset here too.
void ApplovinAdsController::unsubscribeAll() {
    tw::max::MaxSandbox& s = *sdk_;
    s.onSdkInitialized.set(nullptr);
    // The three full-screen formats share one event type, so one loop serves them. It also resets
    // events that never got a listener, such as the interstitial's click.
    for (tw::max::MaxFullScreenEvents* e : {&s.interstitial, &s.rewarded, &s.appOpen}) {
        e->onAdLoaded.set(nullptr);
        e->onAdLoadFailed.set(nullptr);
        e->onAdDisplayed.set(nullptr);
        e->onAdDisplayFailed.set(nullptr);
        e->onAdHidden.set(nullptr);
        e->onAdClicked.set(nullptr);
        e->onAdRevenuePaid.set(nullptr);
        e->onAdReceivedReward.set(nullptr);
    }
    s.banner.onAdLoaded.set(nullptr);
    s.banner.onAdLoadFailed.set(nullptr);
    s.banner.onAdClicked.set(nullptr);
    s.banner.onAdRevenuePaid.set(nullptr);
}

tw::max::MaxSandbox& ApplovinAdsController::sdk() const { return tw::require(sdk_, "the MAX SDK (ApplovinAdsController instance)"); }

// Tests the pointer itself instead of calling sdk(), so a readout can ask at any time, even before
// awake or after onDestroy.
std::string ApplovinAdsController::mediationDebuggerText() const { return sdk_ != nullptr ? sdk_->debuggerText() : std::string(); }

float ApplovinAdsController::topBannersHeightInPixels() const {
    if (sdk_ == nullptr || ShowAdsController::Instance() == nullptr) return 0;
    float height = 0;
    for (const std::string& unit : bannersInUse())
        if (sdk_->bannerVisible(unit)) height = std::max(height, static_cast<float>(sdk_->bannerHeightPixels(unit)));
    return height;
}

ShowAdsController& ApplovinAdsController::policy() const { return tw::require(ShowAdsController::Instance(), "ShowAdsController instance"); }

// --- Initialisation ---------------------------------------------------------------------------

bool ApplovinAdsController::IsInitialized() const { return sdk_ != nullptr && sdk_->isInitialized(); }

// Only the app-open listeners are set here. Those of the interstitial and rewarded formats wait
// for InitializeAllAds or for the first load of their format.
void ApplovinAdsController::InitialAdsCallForApplovin() {
    sdkCall([this] {
        tw::max::MaxFullScreenEvents& e = sdk().appOpen;
        e.onAdHidden.set(poster().wrap([this](std::string, MaxAdInfo) { onAppOpenHidden(); }));
        e.onAdLoaded.set(poster().wrap([this](std::string, MaxAdInfo) { onAppOpenLoaded(); }));
        e.onAdDisplayed.set(poster().wrap([this](std::string, MaxAdInfo info) { onAppOpenDisplayed(info); }));
        e.onAdLoadFailed.set(poster().wrap([this](std::string, MaxErrorInfo error) { onAppOpenLoadFailed(error); }));
        e.onAdRevenuePaid.set(poster().wrap([this](std::string, MaxAdInfo info) { onAppOpenRevenuePaid(info); }));
        // An app-open ad that cannot open takes its black cover away again.
        e.onAdDisplayFailed.set(poster().wrap([this](std::string, MaxErrorInfo, MaxAdInfo) { onAppOpenDisplayFailed(); }));
        // The policy is looked up when the queued step runs, not when it is queued, so the step
        // does nothing if there is no policy by then.
        post([] {
            if (ShowAdsController* p = ShowAdsController::Instance()) p->InitialAdsCallForAllNetworks();
        });
    });
}

void ApplovinAdsController::InitializeAllAds() {
    if (isLocallyInitializedFlag) return;
    sdkCall([this] {
        if (!IsInitialized()) return;
        // The policy's switches are read only after the server entry has arrived, so that its
        // values decide which formats start. The early returns leave the flag false, which keeps
        // the next call effective.
        const ShowAdsFlag_ServerDownload* download = ShowAdsFlag_ServerDownload::Instance();
        if (download == nullptr || !download->dataDownloadedFromServerFlag) return;
        const ShowAdsController& p = policy();
        if (p.showInterstitialAdsFlag) InitializeInterstitialAds();
        if (p.showRewardedAdsFlag) InitializeRewardedAds();
        // Set even when a switch left a format out. Such a format can still start later: its
        // availability question calls the loader, and the loader initialises the format on demand.
        isLocallyInitializedFlag = true;
    });
}

// --- Interstitial -------------------------------------------------------------------------------

void ApplovinAdsController::InitializeInterstitialAds() {
    if (interstitialInitializedLocally) return;
    // Set before the load at the end, because LoadInterstitial calls back into this method while
    // the flag is false and the two would otherwise call each other without end.
    interstitialInitializedLocally = true;
    tw::max::MaxFullScreenEvents& e = sdk().interstitial;
    e.onAdLoaded.set(poster().wrap([this](std::string, MaxAdInfo) { onInterstitialLoaded(); }));
    e.onAdLoadFailed.set(poster().wrap([this](std::string, MaxErrorInfo) { onInterstitialLoadFailed(); }));
    e.onAdDisplayFailed.set(poster().wrap([this](std::string, MaxErrorInfo, MaxAdInfo) { onInterstitialDisplayFailed(); }));
    e.onAdHidden.set(poster().wrap([this](std::string, MaxAdInfo) { onInterstitialHidden(); }));
    e.onAdRevenuePaid.set(poster().wrap([this](std::string, MaxAdInfo info) { onInterstitialRevenuePaid(info); }));
    e.onAdDisplayed.set(poster().wrap([this](std::string, MaxAdInfo) { onInterstitialDisplayed(); }));
    // The listeners are in place by now, so the result of this first load reaches the handlers.
    if (!isInterstitialInProgress) LoadInterstitial();
}

void ApplovinAdsController::LoadInterstitial() {
    // The initialiser calls LoadInterstitial again with its flag set, and that inner call sends
    // the request. The return keeps this outer call from sending a second one.
    if (!interstitialInitializedLocally) {
        InitializeInterstitialAds();
        return;
    }
    // Stays true until the load ends. The loaded handler clears it, as does the failure handler
    // for the first four failures in a row; until then readyOrLoad asks for no other load.
    isInterstitialInProgress = true;
    sdk().loadInterstitial(InterstitialAdUnitId);
}

// Member pointers let the interstitial and rewarded formats share one routine. `loading` is a copy
// of the format's flag taken at the call, so a change made by `load` does not show in it.
bool ApplovinAdsController::readyOrLoad(bool (tw::max::MaxSandbox::*ready)(const std::string&) const, const std::string& unit,
                                        bool loading, void (ApplovinAdsController::*load)()) {
    bool available = false;
    sdkCall([&] {
        // Without network or SDK the answer is false and no load starts, so the in-progress flag
        // is not left set by a request that was never sent.
        if (!internetAvailable(engine()) || !IsInitialized()) return;
        if ((sdk().*ready)(unit)) {
            available = true;
            return;
        }
        if (!loading) (this->*load)();
    });
    return available;
}

// Also serves as the retry and reload step: the handlers call it for the load it starts and ignore
// its answer.
bool ApplovinAdsController::IsInterstitialAdAvailable() {
    return readyOrLoad(&tw::max::MaxSandbox::isInterstitialReady, InterstitialAdUnitId, isInterstitialInProgress,
                       &ApplovinAdsController::LoadInterstitial);
}

void ApplovinAdsController::ShowInterstitialAd() {
    sdkCall([this] {
        // Unlike the availability question, this starts no load when the unit is not ready, and it
        // leaves the policy's times as they were.
        if (!sdk().isInterstitialReady(InterstitialAdUnitId)) return;
        sdk().showInterstitial(InterstitialAdUnitId);
        // Only one of the two times is stamped: the rewarded one when the interstitial stands in
        // for a rewarded ad, the interstitial one otherwise.
        ShowAdsController& p = policy();
        (p.isCurrentCallIsRewardedCall ? p.lastTimeRewardedInterstitialAdCalled : p.lastTimeInterstitialAdCalled) = engine().time().time();
    });
}

void ApplovinAdsController::onInterstitialLoaded() {
    DebugLogExtensions::Log("Interstitial loaded", false);
    isInterstitialInProgress = false;
    // Only failures in a row count. After three failures and one success, the next failure waits 2
    // s again, not 16 s.
    interstitialRetryAttempt = 0;
}

void ApplovinAdsController::onInterstitialLoadFailed() {
    ++interstitialRetryAttempt;
    // After the fifth failure in a row the unit stays marked as loading: no availability
    // question loads it again in this run.
    if (interstitialRetryAttempt > kInterstitialRetries) return;
    // Cleared before the delayed question, which would start no load while the flag is set.
    // Another availability question may start the load during the wait; the delayed one then finds
    // the flag set and sends nothing.
    isInterstitialInProgress = false;
    invoke("IsInterstitialAdAvailable", retryDelaySeconds(interstitialRetryAttempt));
}

void ApplovinAdsController::onInterstitialDisplayFailed() {
    // Cleared first so that the question on the next line may start a replacement load. The
    // failure counter stays as it is, since it counts loads, not displays.
    isInterstitialInProgress = false;
    IsInterstitialAdAvailable();
}

void ApplovinAdsController::onInterstitialDisplayed() {
    sdkCall([this] {
        if (AdAnalytics* analytics = liveService<AdAnalytics>(engine()))
            analytics->AdAnalysis(policy().isCurrentCallIsRewardedCall ? AdType::mediated_interstitial_adrewarded : AdType::mediated_interstitial);
    });
    // Saved before the clock is stopped. While the scale is 0, delayed calls on game time stand
    // still, but the hidden handler comes through the poster's queue and can still restore the
    // scale.
    timeScaleBeforeInterstitial_ = engine().time().timeScale();
    engine().time().setTimeScale(0);  // the game stands still behind the ad
}

void ApplovinAdsController::onInterstitialHidden() {
    // Back to the scale the ad found: 1 in play, 0 under the pause dialog or an outcome panel.
    engine().time().setTimeScale(timeScaleBeforeInterstitial_);
    // Back to the default, so a hidden event with no displayed event before it sets the scale to 1
    // and not to one left over from an earlier ad.
    timeScaleBeforeInterstitial_ = 1;
    DebugLogExtensions::Log("Interstitial dismissed", false);
    isInterstitialInProgress = false;
    // Asks for the next interstitial as soon as this one closes, so that it can be ready before
    // the policy wants it.
    IsInterstitialAdAvailable();
}

void ApplovinAdsController::onInterstitialRevenuePaid(const MaxAdInfo& info) {
    reportPaid(info);
    sdkCall([this] {
        // The flag is read when the event is handled, not when the ad was shown, so the policy
        // must keep it unchanged until the revenue event has come through. An ordinary
        // interstitial ends here with its revenue reported and no reward.
        if (!policy().isCurrentCallIsRewardedCall) return;
        tw::require(Data_Container::Instance(), "Data_Container instance").RewardedAdWatched();
    });
}

// --- Rewarded ----------------------------------------------------------------------------------

void ApplovinAdsController::InitializeRewardedAds() {
    if (rewardedInitializedLocally) return;
    // Set before the load below for the same reason as in InitializeInterstitialAds:
    // LoadRewardedAd calls back here while it is false.
    rewardedInitializedLocally = true;
    tw::max::MaxFullScreenEvents& e = sdk().rewarded;
    e.onAdLoaded.set(poster().wrap([this](std::string, MaxAdInfo) { onRewardedLoaded(); }));
    e.onAdLoadFailed.set(poster().wrap([this](std::string, MaxErrorInfo) { onRewardedLoadFailed(); }));
    e.onAdDisplayFailed.set(poster().wrap([this](std::string, MaxErrorInfo, MaxAdInfo) { onRewardedDisplayFailed(); }));
    e.onAdDisplayed.set(poster().wrap([this](std::string, MaxAdInfo) { onRewardedDisplayed(); }));
    e.onAdClicked.set([](std::string, MaxAdInfo) {});  // nothing to do
    e.onAdHidden.set(poster().wrap([this](std::string, MaxAdInfo) { onRewardedHidden(); }));
    // The SDK's reward value is dropped; the event only says that a reward is due, and
    // RewardedAdWatched takes no amount.
    e.onAdReceivedReward.set(poster().wrap([this](std::string, tw::max::MaxReward, MaxAdInfo) { onRewardedReceivedReward(); }));
    e.onAdRevenuePaid.set(poster().wrap([this](std::string, MaxAdInfo info) { onRewardedRevenuePaid(info); }));
    if (!isRewardedInProgress) LoadRewardedAd();
}

void ApplovinAdsController::LoadRewardedAd() {
    if (!rewardedInitializedLocally) {
        InitializeRewardedAds();
        return;
    }
    // Cleared by the loaded handler and by every load failure, so this format never stays marked
    // as loading once a load has ended.
    isRewardedInProgress = true;
    sdk().loadRewardedAd(RewardedAdUnitId);
}

bool ApplovinAdsController::IsRewardedAdAvailable() {
    return readyOrLoad(&tw::max::MaxSandbox::isRewardedAdReady, RewardedAdUnitId, isRewardedInProgress, &ApplovinAdsController::LoadRewardedAd);
}

void ApplovinAdsController::ShowRewardedAd() {
    sdkCall([this] {
        if (!sdk().isRewardedAdReady(RewardedAdUnitId)) return;
        sdk().showRewardedAd(RewardedAdUnitId);
        // No choice of stamp is needed here, because a rewarded ad counts against the rewarded
        // time whatever the policy's current call is.
        policy().lastTimeRewardedInterstitialAdCalled = engine().time().time();
    });
}

void ApplovinAdsController::onRewardedLoaded() {
    DebugLogExtensions::Log("Rewarded ad loaded", false);
    isRewardedInProgress = false;
    rewardedRetryAttempt = 0;
}

// There is no upper limit as there is for the interstitial. The counter keeps rising while the
// wait levels off: failure 6 waits 64 s, and so does failure 20.
void ApplovinAdsController::onRewardedLoadFailed() {
    ++rewardedRetryAttempt;
    isRewardedInProgress = false;
    invoke("IsRewardedAdAvailable", retryDelaySeconds(rewardedRetryAttempt));
}

// isRewardedInProgress was already cleared when the ad loaded, so the question alone is enough to
// start the replacement load.
void ApplovinAdsController::onRewardedDisplayFailed() { IsRewardedAdAvailable(); }

void ApplovinAdsController::onRewardedDisplayed() {
    sdkCall([this] {
        if (AdAnalytics* analytics = liveService<AdAnalytics>(engine())) analytics->AdAnalysis(AdType::mediated_rewarded);
    });
}

void ApplovinAdsController::onRewardedHidden() { IsRewardedAdAvailable(); }

// The reward hangs on this event and not on the hidden or revenue event, so an ad closed without
// it pays nothing. onRewardedRevenuePaid only reports, which keeps one ad from paying twice.
void ApplovinAdsController::onRewardedReceivedReward() {
    DebugLogExtensions::Log("Rewarded ad received reward", false);
    sdkCall([] { tw::require(Data_Container::Instance(), "Data_Container instance").RewardedAdWatched(); });
}

void ApplovinAdsController::onRewardedRevenuePaid(const MaxAdInfo& info) { reportPaid(info); }

// --- App-open ----------------------------------------------------------------------------------

void ApplovinAdsController::LoadAppOpenAd() {
    sdkCall([this] { sdk().loadAppOpenAd(AppOpenAdUnitId); });
}

// No flag tracks app-open loads, so each question asked while the unit is not ready sends another
// load request.
bool ApplovinAdsController::IsAppOpenReadyToShow() {
    bool ready = false;
    sdkCall([&] {
        if (sdk().isAppOpenAdReady(AppOpenAdUnitId)) ready = true;
        else sdk().loadAppOpenAd(AppOpenAdUnitId);
    });
    return ready;
}

void ApplovinAdsController::ShowAdIfReady() {
    sdkCall([this] {
        if (!sdk().isAppOpenAdReady(AppOpenAdUnitId)) {
            sdk().loadAppOpenAd(AppOpenAdUnitId);
            return;
        }
        ShowAdsController& p = policy();
        // Stamped when the cover goes up, before the ad itself opens, so the policy's time also
        // counts attempts that fail to display.
        p.lastTimeAppOpenAdCalled = engine().time().time();
        // The cover stays up through the wait and the ad. The hidden and display-failed handlers
        // each schedule its removal, so a new way of ending the ad has to do so too.
        p.ShowBlackAppOpenCanvas();
        invoke("ShowAppOpenAdInvoke", p.waitTimeToCallAppOpenAfterHideBanner);
    });
}

// Readiness is not asked again after the wait; an ad that fails to open is dealt with in
// onAppOpenDisplayFailed.
void ApplovinAdsController::ShowAppOpenAdInvoke() {
    sdkCall([this] { sdk().showAppOpenAd(AppOpenAdUnitId); });
}

void ApplovinAdsController::onAppOpenLoaded() {
    sdkCall([this] {
        ShowAdsController& p = policy();
        // Lets one loaded ad open by itself. Closing an ad loads the next, so without this test
        // each reload would open another ad. While the policy's switch is off the flag stays
        // false, and a later load can still be the first one shown.
        if (ShowAdsController::isFirstAppOpenAdShown || !p.doShowMediatedAppOpen) return;
        // Set before the policy is called, so a further loaded event finds the automatic showing
        // already used up.
        ShowAdsController::isFirstAppOpenAdShown = true;
        p.ShowAppOpenAd();
    });
}

void ApplovinAdsController::onAppOpenHidden() {
    sdkCall([this] {
        sdk().loadAppOpenAd(AppOpenAdUnitId);
        // The delayed call is made on the policy, which owns the cover, so the name must be an
        // operation of ShowAdsController and not of this class.
        policy().invoke("HideBlackAppOpenCanvas", kAppOpenCoverSeconds);
    });
}

void ApplovinAdsController::onAppOpenDisplayFailed() {
    sdkCall([this] {
        // Same two steps as after a normal close: without the first no fresh ad would be requested
        // here, without the second the black cover would stay over the game.
        sdk().loadAppOpenAd(AppOpenAdUnitId);
        policy().invoke("HideBlackAppOpenCanvas", kAppOpenCoverSeconds);
    });
}

void ApplovinAdsController::onAppOpenDisplayed(const MaxAdInfo& info) {
    DebugLogExtensions::Log(adInfoText(info), false);
    sdkCall([this] {
        if (AdAnalytics* analytics = liveService<AdAnalytics>(engine())) analytics->AdAnalysis(AdType::mediated_appopen);
    });
}

// Logs and schedules no retry. The next request comes from LoadAppOpenAd, IsAppOpenReadyToShow or
// ShowAdIfReady.
void ApplovinAdsController::onAppOpenLoadFailed(const MaxErrorInfo& error) { DebugLogExtensions::Log(error.message, false); }

void ApplovinAdsController::onAppOpenRevenuePaid(const MaxAdInfo& info) { reportPaid(info); }

// --- Banners -----------------------------------------------------------------------------------

bool ApplovinAdsController::dualBanners() const { return policy().bannerCountType == BannerCountType::DualBanner; }

// The layout is read from the policy at each call. If it changed from dual to single after
// RequestBannerAd, banner 2 would drop out of later show, hide and destroy calls, so it has to
// stay the same while banners exist.
std::vector<std::string> ApplovinAdsController::bannersInUse() const {
    if (dualBanners()) return {BannerAdUnitId_1, BannerAdUnitId_2};
    return {BannerAdUnitId_1};
}

void ApplovinAdsController::RequestBannerAd() {
    if (!internetAvailable(engine())) return;
    sdkCall([this] {
        tw::max::MaxSandbox& s = sdk();
        // Listening before the banners are made: a banner starts loading when it is made, and
        // its first load may end at once.
        s.banner.onAdLoaded.set(poster().wrap([this](std::string unit, MaxAdInfo) { onBannerLoaded(unit); }));
        s.banner.onAdLoadFailed.set(poster().wrap([this](std::string, MaxErrorInfo error) { onBannerLoadFailed(error); }));
        s.banner.onAdClicked.set(poster().wrap([this](std::string, MaxAdInfo) { onBannerClicked(); }));
        s.banner.onAdRevenuePaid.set(poster().wrap([this](std::string, MaxAdInfo info) { onBannerRevenuePaid(info); }));
        // The units made here must match bannersInUse, which the show, hide and destroy calls go
        // by.
        if (dualBanners()) {
            s.createBanner(BannerAdUnitId_1, tw::max::BannerPosition::TopLeft);
            s.setBannerBackgroundColor(BannerAdUnitId_1, tw::max::Colour{0, 0, 0, 0});
            s.createBanner(BannerAdUnitId_2, tw::max::BannerPosition::TopRight);
            s.setBannerBackgroundColor(BannerAdUnitId_2, tw::max::Colour{0, 0, 0, 0});
        } else {
            s.createBanner(BannerAdUnitId_1, tw::max::BannerPosition::TopCenter);
            s.setBannerBackgroundColor(BannerAdUnitId_1, tw::max::Colour{0, 0, 0, 1});
        }
    });
}

void ApplovinAdsController::onBannerLoaded(const std::string& unit) {
    sdkCall([&] {
        sdk().showBanner(unit);
        sdk().startBannerAutoRefresh(unit);
    });
    sdkCall([&] {
        AdAnalytics* analytics = liveService<AdAnalytics>(engine());
        // Leaves only this inner step, so the log line below is written with or without analytics.
        if (analytics == nullptr) return;
        // The banners are told apart by identifier alone, so the two fields must hold different
        // units for a load to be reported as just one of them.
        if (unit == BannerAdUnitId_1) analytics->AdAnalysis(BannerAdTypes::_first);
        if (unit == BannerAdUnitId_2) analytics->AdAnalysis(BannerAdTypes::_second);
    });
    DebugLogExtensions::Log("Banner ad loaded", false);
}

// Schedules no retry of its own, unlike the interstitial and rewarded failure handlers.
void ApplovinAdsController::onBannerLoadFailed(const MaxErrorInfo& error) {
    DebugLogExtensions::LogError("Banner ad failed to load with error code: " + tw::max::errorCodeName(error.code), false);
}

void ApplovinAdsController::onBannerClicked() { DebugLogExtensions::Log("Banner ad clicked", false); }

void ApplovinAdsController::onBannerRevenuePaid(const MaxAdInfo& info) {
    DebugLogExtensions::Log("Banner ad revenue paid", false);
    reportPaid(info);
}

void ApplovinAdsController::ShowBannerAd() {
    sdkCall([this] {
        for (const std::string& unit : bannersInUse()) {
            sdk().showBanner(unit);
            sdk().startBannerAutoRefresh(unit);
        }
    });
}

void ApplovinAdsController::HideBannerAd() {
    sdkCall([this] {
        for (const std::string& unit : bannersInUse()) sdk().hideBanner(unit);
    });
}

void ApplovinAdsController::DestroyBannerAd() {
    sdkCall([this] {
        for (const std::string& unit : bannersInUse()) sdk().destroyBanner(unit);
    });
}

// --- Analytics ---------------------------------------------------------------------------------

void ApplovinAdsController::reportPaid(const MaxAdInfo& info) {
    // Shared by the revenue handlers of all four formats; the unit identifier tells the analytics
    // which one paid. Without a live analytics service the report is dropped and not kept for
    // later.
    sdkCall([&] {
        if (AdAnalytics* analytics = liveService<AdAnalytics>(engine())) analytics->PaidAdAnalytics(info.adUnitIdentifier, info);
    });
}
