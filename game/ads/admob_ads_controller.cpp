#include "game/ads/admob_ads_controller.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/errors.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/game_config.hpp"
#include "engine/platform/wall_clock.hpp"
#include "game/ads/show_ads_controller.hpp"
#include "game/analytics/ad_analytics.hpp"
#include "game/gameflow/base/data_container.hpp"
#include "game/gameflow/base/service_lookup.hpp"
#include "game/util/debug_log_extensions.hpp"
#include "game/util/internet_available.hpp"
#include "kits/adsandbox/test_ad_panel.hpp"
#include "kits/admob_sandbox/admob_banner_overlay.hpp"
#include "kits/admob_sandbox/admob_sandbox_kit.hpp"
#include "kits/consent/consent_controller.hpp"

using tw::admob::AdError;
using tw::admob::AdPosition;
using tw::admob::AdSize;
using tw::admob::AdValue;

namespace {

void log(const std::string& message) { DebugLogExtensions::Log(message, false); }
void logError(const std::string& message) { DebugLogExtensions::LogError(message, false); }

// Calls the handlers in the order they were added. A handler must not add to the same event, since
// that could move the vector being walked.
void raise(const std::vector<std::function<void()>>& event) {
    for (const auto& handler : event) handler();
}

}  // namespace

// The operation names are also what invoke() goes by, so "ShowFirstAppOpen" and
// "ShowAppOpenAdInvoke" must stay equal to the strings used in the delayed calls below.
void AdmobAdsController::describe(tw::TypeBuilder<AdmobAdsController>& t) {
    t.field("_appId", &AdmobAdsController::_appId)
        .field("appOpenAd_id", &AdmobAdsController::appOpenAd_id)
        .field("_bannerID", &AdmobAdsController::_bannerID)
        .field("_bannerID_2", &AdmobAdsController::_bannerID_2)
        .field("adSize_InSingleMode", &AdmobAdsController::adSize_InSingleMode,
               {{"Banner", 0}, {"AdaptiveBanner", 1}, {"AdaptiveHalfCenter", 2}, {"MediumRectangle", 3}, {"IABBanner", 4}, {"Leaderboard", 5}})
        .field("adPosition_InSingleMode", &AdmobAdsController::adPosition_InSingleMode,
               {{"Top", 0}, {"Bottom", 1}, {"TopLeft", 2}, {"TopRight", 3}, {"BottomLeft", 4}, {"BottomRight", 5}, {"Center", 6}})
        .field("screenPercentage", &AdmobAdsController::screenPercentage)
        .field("_interstitialID", &AdmobAdsController::_interstitialID)
        .field("_rewarded_interstitialID", &AdmobAdsController::_rewarded_interstitialID)
        .op("IsInterstitialAdAvailable", &AdmobAdsController::IsInterstitialAdAvailable)
        .op("ShowInterstitialAd", &AdmobAdsController::ShowInterstitialAd)
        .op("IsRewardedInterstitialAdAvailable", &AdmobAdsController::IsRewardedInterstitialAdAvailable)
        .op("ShowRewardedInterstitialAd", &AdmobAdsController::ShowRewardedInterstitialAd)
        .op("LoadAppOpenAd", &AdmobAdsController::LoadAppOpenAd)
        .op("IsAppOpenReadyToShow", &AdmobAdsController::IsAppOpenReadyToShow)
        .op("ShowAppOpenAd", &AdmobAdsController::ShowAppOpenAd)
        .op("RequestBannerAd", &AdmobAdsController::RequestBannerAd)
        .op("ShowBannerAd", &AdmobAdsController::ShowBannerAd)
        .op("HideBannerAd", &AdmobAdsController::HideBannerAd)
        .op("DestroyBannerAd", &AdmobAdsController::DestroyBannerAd)
        .op("RequestAndLoadInterstitialAd", &AdmobAdsController::RequestAndLoadInterstitialAd)
        .op("RequestAndLoadRewardedInterstitialAd", &AdmobAdsController::RequestAndLoadRewardedInterstitialAd)
        .op("DestroyInterstitialAd", &AdmobAdsController::DestroyInterstitialAd)
        .op("DestroyRewardedInterstitialAd", &AdmobAdsController::DestroyRewardedInterstitialAd)
        .op("DestroyAd", &AdmobAdsController::DestroyAd)
        .op("LogResponseInfo", &AdmobAdsController::LogResponseInfo)
        // Reached by delayed calls.
        .op("ShowFirstAppOpen", &AdmobAdsController::ShowFirstAppOpen)
        .op("ShowAppOpenAdInvoke", &AdmobAdsController::ShowAppOpenAdInvoke);
}

// Runs `step` and logs a std::exception instead of letting it out, so a missing policy or consent
// component ends the step and not the caller. What the step did before the throw stays done. A
// return inside the lambda leaves just the step, which is why results come back through captured
// locals. Exceptions not derived from std::exception still pass through.
template <class F>
void AdmobAdsController::guarded(F&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        logError(e.what());
    }
}

// --- Lifetime ----------------------------------------------------------------------------------

void AdmobAdsController::awake() {
    Singleton::awake();
    // A duplicate that is not the instance stops here, so it neither takes unit ids nor replaces
    // the registered network.
    if (Instance() != this) return;
    isAdmobInitialized.reset();  // a new run's SDK: not initialised yet
    takeConfiguredUnits();
    AdNetworks::of(engine()).setAdmob(this);
    registered_ = true;
}

// A unit id set on the component wins: a field with text is kept, and an empty one takes the
// configured id. The test devices go the other way, as a non-empty configured list replaces the
// component's own.
void AdmobAdsController::takeConfiguredUnits() {
    const tw::GameConfig* config = engine().service<tw::GameConfig>();
    if (config == nullptr) return;
    const tw::GameConfig::AdMob& ids = config->admob;
    auto fill = [](std::string& field, const std::string& configured) {
        if (field.empty()) field = configured;
    };
    fill(_appId, ids.appId);
    fill(appOpenAd_id, ids.appOpen);
    fill(_bannerID, ids.banner);
    fill(_bannerID_2, ids.banner2);
    fill(_interstitialID, ids.interstitial);
    fill(_rewarded_interstitialID, ids.rewardedInterstitial);
    if (!ids.testDevices.empty()) TestDeviceIds = ids.testDevices;
}

void AdmobAdsController::onDestroy() {
    if (registered_) {
        // The registry holds a plain pointer, so it must be cleared before this component is gone.
        // If another network has registered since, withdraw leaves that one in place.
        AdNetworks::of(engine()).withdraw(this);
        // The SDK keeps raising its events through this component's poster, which drops them
        // from now on; its full-screen ads go back to the timed presenter.
        if (auto* kit = engine().service<tw::admob::AdmobSandboxKit>()) kit->sdk().setPresenter(nullptr);
        registered_ = false;
    }
    Singleton::onDestroy();
}

tw::admob::MobileAdsSandbox& AdmobAdsController::sdk() { return tw::admob::admobSandbox(engine()).sdk(); }

void AdmobAdsController::usePresenter() {
    // One test ad panel serves every sandbox network of the run; the first network makes it.
    tw::adsandbox::TestAdPanel* panel = engine().findObjectOfType<tw::adsandbox::TestAdPanel>();
    // The closing behaviour is set on a panel made here; one that is already there keeps its own
    // setting.
    if (panel == nullptr) {
        panel = &gameObject().addComponent<tw::adsandbox::TestAdPanel>();
        panel->closesByItself = tw::admob::admobSandbox(engine()).adsCloseByThemselves();
    }
    sdk().setPresenter(panel);
    // The SDK's banner views, drawn over the game.
    auto* overlay = engine().findObjectOfType<tw::admob::AdmobBannerOverlay>();
    if (overlay == nullptr) overlay = &gameObject().addComponent<tw::admob::AdmobBannerOverlay>();
    overlay->drawBannersOf(sdk());
}

// Sets up the SDK and then asks for consent. InitializeGoogleMobileAds can be reached twice, from
// the last step here and from the consent callback; its own check lets just the first call
// through.
void AdmobAdsController::start() {
    guarded([this] {
        tw::admob::MobileAdsSandbox& ads = sdk();
        usePresenter();
        if (const auto* device = engine().service<tw::Device>()) ads.setScreenDpi(device->dpi());
        // 1. Pause the app behind full-screen ads on iOS; raise every ad event on the main loop
        //    (through this component's poster: nothing arrives once it is gone).
        ads.setIosAppPauseOnBackground(true);
        ads.setRaiseAdEventsOnMainLoop(poster());
        // 2. Test devices.
        ads.setTestDeviceIds(TestDeviceIds);
        // 3. Consent. The consent component is found before the game is frozen, so that a
        //    missing one cannot leave the game standing still.
        ConsentController& consent = tw::require(engine().findObjectOfType<ConsentController>(), "ConsentController");
        log("Google Mobile Ads gathering consent.");
        // Read before the freeze below. The other way round, 0 would be remembered and restoring
        // it would leave the game standing still.
        timeScaleBeforeConsent_ = engine().time().timeScale();
        engine().time().setTimeScale(0);
        ConsentRequestParameters request;
        request.tagForUnderAgeOfConsent = false;
        request.testDeviceHashedIds = TestDeviceIds;
        // The consent flow can outlast this component, so the callback must not use `this`. It
        // carries a reference that turns null and its own copies of the engine pointer and the
        // time scale, which are enough to set the game going again.
        tw::Ref<AdmobAdsController> self(*this);
        tw::Engine* e = &engine();
        const double before = timeScaleBeforeConsent_;
        consent.gatherConsent(request, [self, e, before](const std::optional<std::string>& error) {
            if (AdmobAdsController* controller = self.get()) controller->OnConsentGathered(error);
            else restoreTimeScale(*e, before);  // the game goes on even without its ad controller
        });
        // 4. Consent settled in an earlier run: initialise at once.
        if (adsMayBeRequested(consent.consentStatus())) InitializeGoogleMobileAds();
    });
}

// The time scale is restored outside the guarded step, so an exception in the step cannot leave
// the game frozen. An error does not rule ads out: it is logged, and the consent status alone
// decides whether the SDK is initialised.
void AdmobAdsController::OnConsentGathered(const std::optional<std::string>& error) {
    guarded([this, &error] {
        ConsentController& consent = tw::require(engine().findObjectOfType<ConsentController>(), "ConsentController");
        if (error) logError("Failed to gather consent with error: " + *error);
        else log(std::string("Google Mobile Ads consent updated: ") + toString(consent.consentStatus()));
        if (adsMayBeRequested(consent.consentStatus())) InitializeGoogleMobileAds();
    });
    restoreTimeScale(engine(), timeScaleBeforeConsent_);
}

// With `before` at 1, a current scale of 0 becomes 1 and a current 0.5 stays 0.5; with `before` at
// 0 nothing changes.
void AdmobAdsController::restoreTimeScale(tw::Engine& engine, double before) {
    // Only a game still standing still for the consent flow is set going again, at the time
    // scale it had: a game that another screen froze first (the first-launch consent panel)
    // stays frozen, and one that was set going meanwhile is left as it is.
    if (engine.time().timeScale() == 0) engine.time().setTimeScale(before);
}

// --- Initialisation ----------------------------------------------------------------------------

void AdmobAdsController::InitializeGoogleMobileAds() {
    if (isAdmobInitialized.has_value()) return;  // under way or done
    // Set before the SDK is called: if it were set afterwards, a callback arriving at once would
    // have its true overwritten by false.
    isAdmobInitialized = false;
    log("Google Mobile Ads Initializing.");
    tw::Ref<AdmobAdsController> self(*this);
    sdk().initialize([self](std::optional<tw::admob::InitializationStatus> status) {
        if (AdmobAdsController* controller = self.get()) controller->onInitialized(status);
    });
}

void AdmobAdsController::onInitialized(const std::optional<tw::admob::InitializationStatus>& status) {
    guarded([this, &status] {
        if (!status) {
            logError("Google Mobile Ads initialization failed.");
            // Emptied rather than left false, so that a later InitializeGoogleMobileAds gets past
            // its check and can try again.
            isAdmobInitialized.reset();
            return;
        }
        for (const tw::admob::AdapterStatus& adapter : status->adapters) log("Adapter " + adapter.name + " is " + adapter.state);
        log("Google Mobile Ads initialization complete.");
        // Must be true before the policy's start-up runs, because until then the interstitial and
        // rewarded questions answer false and load nothing.
        isAdmobInitialized = true;
        post([this] {
            if (ShowAdsController* p = ShowAdsController::Instance()) p->InitialAdsCallForAllNetworks();
            else logError("ShowAdsController not found");
        });
        // These are added on success, after which the flag keeps InitializeGoogleMobileAds from
        // starting again, so each handler is in its list once. A second copy would pay an
        // interstitial counted as rewarded twice for one closing.
        OnInterstitialAdClosedEvent.push_back([this] { OnInterstitialAdClosed(); });
        OnInterstitialAdLoadedEvent.push_back([this] { OnInterstitialAdLoaded(); });
        OnRewardedInterstitialAdClosedEvent.push_back([this] { OnRewardedInterstitialAdClosed(); });
        OnRewardedInterstitialAdLoadedEvent.push_back([this] { OnRewardedInterstitialAdLoaded(); });
    });
}

// --- Interstitial and rewarded interstitial ----------------------------------------------------

bool AdmobAdsController::IsInterstitialAdAvailable() {
    // Stays false when the SDK is not ready, when a load has just been started and when the step
    // throws. The load ends later in onFullScreenLoaded, so it is a later question that gets true.
    bool available = false;
    guarded([this, &available] {
        // Compared with true because the optional has three states: a bare test would also pass
        // while it holds false, which means initialisation is under way.
        if (isAdmobInitialized != true) return;
        if (interstitialAd && interstitialAd->canShowAd()) {
            available = true;
            return;
        }
        RequestAndLoadInterstitialAd();
    });
    return available;
}

// Follows the interstitial question, but on the rewarded slot, which has its own unit, ad and
// load; neither slot's state affects the other's answer.
bool AdmobAdsController::IsRewardedInterstitialAdAvailable() {
    bool available = false;
    guarded([this, &available] {
        if (isAdmobInitialized != true) return;
        if (rewardedInterstitialAd && rewardedInterstitialAd->canShowAd()) {
            available = true;
            return;
        }
        RequestAndLoadRewardedInterstitialAd();
    });
    return available;
}

void AdmobAdsController::RequestAndLoadInterstitialAd() {
    guarded([this] { loadFullScreen(interstitialAd, _interstitialID, false); });
}

void AdmobAdsController::RequestAndLoadRewardedInterstitialAd() {
    guarded([this] { loadFullScreen(rewardedInterstitialAd, _rewarded_interstitialID, true); });
}

void AdmobAdsController::releaseAd(FullScreenAd& slot) {
    // An ad on screen is only let go, not destroyed: destroying it would silence the rest of
    // its events (its impression and paid report, the closing that pays an interstitial shown
    // as rewarded and loads the next one). A load started while it is up replaces it.
    if (slot && slot != onScreen_) slot->destroy();
    slot.reset();
}

// Without reachability the ad already held is kept. Otherwise it is released before the load is
// asked for, so the slot is empty until the load succeeds, and a failed load leaves it empty.
void AdmobAdsController::loadFullScreen(FullScreenAd& slot, const std::string& unit, bool rewarded) {
    if (!IsInternetAvailable()) return;
    releaseAd(slot);
    tw::Ref<AdmobAdsController> self(*this);
    // The callback keeps a pointer to member instead of the slot reference. The reference would
    // dangle if the controller went first, whereas the member is looked up after self.get() has
    // shown the controller to be alive.
    FullScreenAd AdmobAdsController::*member = rewarded ? &AdmobAdsController::rewardedInterstitialAd : &AdmobAdsController::interstitialAd;
    auto done = [self, member, rewarded](FullScreenAd ad, std::optional<AdError> error) {
        if (AdmobAdsController* controller = self.get()) controller->onFullScreenLoaded(controller->*member, ad, error, rewarded);
    };
    if (rewarded) sdk().loadRewardedInterstitial(unit, done);
    else sdk().loadInterstitial(unit, done);
}

// Puts a loaded ad in its slot, wires its events and tells the loaded handlers. On failure the
// slot is not touched and no event is raised.
void AdmobAdsController::onFullScreenLoaded(FullScreenAd& slot, const FullScreenAd& ad, const std::optional<AdError>& error,
                                            bool rewarded) {
    guarded([&] {
        // A missing ad and a reported error each count as failure; with no ad and no error the
        // logged message simply ends after the colon.
        if (!ad || error) {
            logError("interstitial ad failed to load an ad with error : " + (error ? error->message : std::string()));
            return;
        }
        log("Interstitial ad loaded with response : " + ad->responseInfo().toString());
        // A newer ad replaces one that a load still under way had brought (at most one is held).
        if (slot && slot != ad) releaseAd(slot);
        slot = ad;
        const std::string unit = rewarded ? _rewarded_interstitialID : _interstitialID;
        // The paid and closed handlers are stored in the ad itself, so they capture a plain
        // pointer. A shared one would form a cycle and keep the ad alive after the slot let it go.
        tw::admob::AdmobFullScreenAd* raw = ad.get();
        ad->onAdPaid.set([this, unit, raw](AdValue value) {
            guarded([&] {
                logPaid("Interstitial ad paid ", value);
                reportPaid(unit, raw->responseInfo(), value);
            });
        });
        raise(rewarded ? OnRewardedInterstitialAdLoadedEvent : OnInterstitialAdLoadedEvent);
        ad->onAdFullScreenContentClosed.set([this, raw, rewarded] {
            // Comes before the closed event because its handlers load the next ad: releaseAd then
            // no longer takes this ad for one on screen and destroys it instead of merely letting
            // it go.
            offScreen(raw);
            raise(rewarded ? OnRewardedInterstitialAdClosedEvent : OnInterstitialAdClosedEvent);
        });
        // A failed show clears the marker but raises no closed event, so it neither pays nor loads
        // from here. The next availability question that finds the ad unusable starts the load.
        ad->onAdFullScreenContentFailed.set([this, raw](AdError) { offScreen(raw); });
    });
}

void AdmobAdsController::ShowInterstitialAd() {
    guarded([this] {
        if (!interstitialAd || !interstitialAd->canShowAd()) return;
        // Fetched before anything is shown: if the policy is missing, the step ends here with no
        // ad up and no marker set.
        ShowAdsController& p = policy();
        // Marked before show(), so that a closed or failed event raised from within show() finds
        // the marker and clears it. Set afterwards, it would go on naming an ad that is already
        // gone.
        onScreen_ = interstitialAd;
        interstitialAd->show();
        // An interstitial counted as rewarded stamps the rewarded time and leaves the interstitial
        // one alone, so it counts towards the rewarded gap. The same flag is read again on closing
        // to decide whether a reward is paid.
        if (p.isCurrentCallIsRewardedCall) p.lastTimeRewardedInterstitialAdCalled = gameClock();
        else p.lastTimeInterstitialAdCalled = gameClock();
    });
}

void AdmobAdsController::ShowRewardedInterstitialAd() {
    guarded([this] {
        if (!rewardedInterstitialAd || !rewardedInterstitialAd->canShowAd()) return;
        ShowAdsController& p = policy();
        onScreen_ = rewardedInterstitialAd;
        rewardedInterstitialAd->show([this](tw::admob::Reward) {
            // The reward is paid as the SDK grants it, whatever the player does next.
            post([] {
                if (Data_Container* data = Data_Container::Instance()) data->RewardedAdWatched();
            });
        });
        p.lastTimeRewardedInterstitialAdCalled = gameClock();
    });
}

void AdmobAdsController::OnInterstitialAdClosed() {
    guarded([this] {
        post([this] {
            IsInterstitialAdAvailable();  // loads the next one
            // Relies on the flag still holding what it held when the ad was shown, as it decides
            // both the payment and the type that is reported.
            if (policy().isCurrentCallIsRewardedCall) {
                if (Data_Container* data = Data_Container::Instance()) data->RewardedAdWatched();
                report(AdType::admob_interstitial_asrewarded);
            } else {
                report(AdType::admob_interstitial);
            }
        });
    });
}

// Pays nothing, unlike the interstitial's closing: the grant callback given to show() does that,
// and paying here as well would count one ad twice.
void AdmobAdsController::OnRewardedInterstitialAdClosed() {
    guarded([this] {
        IsRewardedInterstitialAdAvailable();  // loads the next one
        report(AdType::admob_rewarded_interstitial);
    });
}

void AdmobAdsController::DestroyInterstitialAd() {
    guarded([this] { releaseAd(interstitialAd); });
}

void AdmobAdsController::DestroyRewardedInterstitialAd() {
    guarded([this] { releaseAd(rewardedInterstitialAd); });
}

// --- App-open ----------------------------------------------------------------------------------

void AdmobAdsController::LoadAppOpenAd() {
    // The held ad is released before the new load is asked for, so a load that fails leaves no
    // app-open ad. This load goes ahead without the reachability check that loadFullScreen makes.
    guarded([this] {
        if (_appOpenAd) {
            log("Destroying app open ad.");
            releaseAd(_appOpenAd);
        }
        log("Loading app open ad.");
        tw::Ref<AdmobAdsController> self(*this);
        sdk().loadAppOpen(appOpenAd_id, [self](FullScreenAd ad, std::optional<AdError> error) {
            if (AdmobAdsController* controller = self.get()) controller->onAppOpenLoaded(ad, error);
        });
    });
}

void AdmobAdsController::onAppOpenLoaded(const FullScreenAd& ad, const std::optional<AdError>& error) {
    guarded([&] {
        if (error) {
            logError("App open ad failed to load an ad with error : " + error->message);
            return;
        }
        if (!ad) {
            logError("Unexpected error: App open ad load event fired with  null ad and null error.");
            return;
        }
        log("App open ad loaded with response : " + ad->responseInfo().toString());
        if (_appOpenAd && _appOpenAd != ad) releaseAd(_appOpenAd);
        _appOpenAd = ad;
        // The age is measured on the wall clock from the moment of loading, so time during which
        // the game stands still counts towards it.
        _expireTime = wallNow() + TIMEOUT;
        listenToAppOpen(*ad);
        // Comes last because it can lead straight to ShowAppOpenAd, which needs the ad, its expiry
        // time and its handlers in place.
        firstAppOpenRule();
    });
}

// Called after each successful app-open load, but does nothing once a first app-open ad has been
// tried. Two loads before that can schedule two calls, of which the second finds the flag set.
void AdmobAdsController::firstAppOpenRule() {
    if (ShowAdsController::isFirstAppOpenAdShown) return;
    if (policy().doShowMediatedAppOpen) {
        // MAX goes first: AdMob tries 5 s later, only if no first app-open ad was tried by then.
        invoke("ShowFirstAppOpen", 5);
        return;
    }
    ShowFirstAppOpen();
}

void AdmobAdsController::ShowFirstAppOpen() {
    guarded([this] {
        // Checked again because this may run five seconds after firstAppOpenRule looked, and
        // another path may have made the attempt in between.
        if (ShowAdsController::isFirstAppOpenAdShown) return;
        // The order matters: a missing policy throws before the flag is set and does not use up
        // the attempt. The flag is set before the request, so an attempt the policy refuses still
        // counts and is not repeated on the next load.
        ShowAdsController& p = policy();
        ShowAdsController::isFirstAppOpenAdShown = true;
        p.ShowAppOpenAd();
    });
}

// Wires the ad's events, again with a plain pointer because the ad stores the handlers. An
// app-open ad is reported to analytics on its impression, whereas the interstitial formats are
// reported when they close.
void AdmobAdsController::listenToAppOpen(tw::admob::AdmobFullScreenAd& ad) {
    tw::admob::AdmobFullScreenAd* raw = &ad;
    ad.onAdPaid.set([this, raw](AdValue value) {
        guarded([&] {
            logPaid("App open ad paid ", value);
            reportPaid(appOpenAd_id, raw->responseInfo(), value);
        });
    });
    ad.onAdImpressionRecorded.set([this] {
        guarded([this] {
            report(AdType::admob_appopen);
            log("App open ad recorded an impression.");
        });
    });
    ad.onAdClicked.set([] { log("App open ad was clicked."); });
    ad.onAdFullScreenContentOpened.set([] { log("App open ad full screen content opened."); });
    ad.onAdFullScreenContentClosed.set([this, raw] {
        guarded([this, raw] {
            offScreen(raw);
            log("App open ad full screen content closed.");
            LoadAppOpenAd();
            // Takes down the cover that ShowAppOpenAd put up, two seconds after the ad closes. The
            // failure handler schedules the same call, because no closing may follow there and the
            // cover would stay over the game.
            policy().invoke("HideBlackAppOpenCanvas", 2);
        });
    });
    ad.onAdFullScreenContentFailed.set([this, raw](AdError e) {
        guarded([this, raw, &e] {
            offScreen(raw);
            logError("App open ad failed to open full screen content with error : " + e.message);
            policy().invoke("HideBlackAppOpenCanvas", 2);
        });
    });
}

// The expiry test is strict: at exactly the load time plus TIMEOUT the ad already counts as
// expired. _expireTime is tested for a value before it is read.
bool AdmobAdsController::appOpenShowable() const {
    return _appOpenAd && _appOpenAd->canShowAd() && _expireTime && wallNow() < *_expireTime;
}

// An ad past its expiry is replaced here as well: it is not showable, so LoadAppOpenAd releases it
// and asks for another.
bool AdmobAdsController::IsAppOpenReadyToShow() {
    bool ready = false;
    guarded([this, &ready] {
        if (appOpenShowable()) {
            ready = true;
            return;
        }
        LoadAppOpenAd();
    });
    return ready;
}

// Shows in two steps: the cover goes up now and the ad follows after the policy's wait, through a
// delayed call by name. The time is stamped at this request, so the policy's gap runs from here
// and not from the moment the ad appears.
void AdmobAdsController::ShowAppOpenAd() {
    guarded([this] {
        if (!appOpenShowable()) {
            logError("App open ad is not ready yet.");
            return;
        }
        ShowAdsController& p = policy();
        log("Showing app open ad.");
        p.lastTimeAppOpenAdCalled = gameClock();
        p.ShowBlackAppOpenCanvas();
        invoke("ShowAppOpenAdInvoke", p.waitTimeToCallAppOpenAfterHideBanner);
    });
}

void AdmobAdsController::ShowAppOpenAdInvoke() {
    guarded([this] {
        // During the wait DestroyAd or a new load may have emptied the slot, or a finished load
        // may have filled it with another ad; the one it holds now is shown.
        if (!_appOpenAd) return;
        onScreen_ = _appOpenAd;
        _appOpenAd->show();
    });
}

void AdmobAdsController::DestroyAd() {
    guarded([this] {
        if (!_appOpenAd) return;
        log("Destroying app open ad.");
        releaseAd(_appOpenAd);
    });
}

void AdmobAdsController::LogResponseInfo() {
    guarded([this] {
        if (_appOpenAd) log(_appOpenAd->responseInfo().toString());
    });
}

// A hidden banner still gives its height, because hiding keeps the view; after a destroy the
// answer is empty.
std::optional<float> AdmobAdsController::bannerHeightInPixels(AdmobBannerView view) const {
    const BannerView& banner = view == AdmobBannerView::First ? bannerView : bannerView_2;
    if (!banner) return std::nullopt;
    return static_cast<float>(banner->heightInPixels());
}

float AdmobAdsController::topBannersHeightInPixels() const {
    using tw::admob::AdPosition;
    float height = 0;
    for (const BannerView* view : {&bannerView, &bannerView_2}) {
        const BannerView& banner = *view;
        if (!banner || banner->destroyed() || !banner->visible() || !banner->loaded()) continue;
        const AdPosition at = banner->position();
        if (at == AdPosition::Top || at == AdPosition::TopLeft || at == AdPosition::TopRight)
            height = std::max(height, static_cast<float>(banner->heightInPixels()));
    }
    return height;
}

// The same test as IsInterstitialAdAvailable without its load, so it can be asked repeatedly
// without any effect.
bool AdmobAdsController::holdsShowableInterstitial() const {
    return isAdmobInitialized == true && interstitialAd && interstitialAd->canShowAd();
}

// Compares before clearing, so that a late event of an earlier ad cannot remove the marker of the
// one now on screen.
void AdmobAdsController::offScreen(const tw::admob::AdmobFullScreenAd* ad) {
    if (onScreen_.get() == ad) onScreen_.reset();
}

// --- Banners -----------------------------------------------------------------------------------

bool AdmobAdsController::dualMode() { return policy().bannerCountType == BannerCountType::DualBanner; }

void AdmobAdsController::showBlackBar() { policy().ShowBlackBarBannerCanvas(); }

AdSize AdmobAdsController::singleModeSize() const {
    const tw::Device* device = engine().service<tw::Device>();
    // Without a device service a screen 1280 pixels wide at 160 dpi is assumed; at that density
    // one pixel equals one density-independent pixel.
    const int width = device != nullptr ? device->screenWidth() : 1280;
    const double dpi = device != nullptr ? device->dpi() : 160;
    return bannerAdSize(adSize_InSingleMode, screenPercentage, width, dpi);
}

// Makes, wires and loads one view: 0 is the first, any other number the second. Size and position
// come from the fields that RequestBannerAd fills. The old view is overwritten without a destroy,
// so callers destroy it first or call this for an empty slot.
void AdmobAdsController::createBanner(int which) {
    BannerView& view = which == 0 ? bannerView : bannerView_2;
    const std::string unit = which == 0 ? _bannerID : _bannerID_2;
    view = sdk().createBanner(unit, which == 0 ? adSize : adSize_2, which == 0 ? adPosition : adPosition_2);
    tw::admob::AdmobBannerView* raw = view.get();
    view->onAdImpressionRecorded.set([this, unit] { guarded([&] { onBannerImpression(unit); }); });
    view->onAdPaid.set([this, unit, raw](AdValue value) {
        guarded([&] {
            logPaid("Banner view paid ", value);
            reportPaid(unit, raw->responseInfo(), value);
        });
    });
    // Loading comes after the handlers are set, so that no impression or paid event can arrive
    // before they are there.
    view->loadAd();
}

void AdmobAdsController::onBannerImpression(const std::string& unit) {
    AdAnalytics* a = analytics();
    if (a == nullptr) return;
    if (unit == _bannerID) a->AdAnalysis(BannerAdTypes::_first);
    if (unit == _bannerID_2) a->AdAnalysis(BannerAdTypes::_second);
}

// Builds the banners anew. Dual mode gives two standard banners, the first at the top right and
// the second at the top left. Single mode replaces the first view's size and position with the
// component's settings and does not touch the second view.
void AdmobAdsController::RequestBannerAd() {
    guarded([this] {
        if (bannerView) {
            bannerView->destroy();
            bannerView.reset();
        }
        adSize = AdSize::banner();
        adPosition = AdPosition::TopRight;
        const bool dual = dualMode();
        if (!dual) {
            adSize = singleModeSize();
            adPosition = adPosition_InSingleMode;
        }
        createBanner(0);
        if (dual) {
            if (bannerView_2) {
                bannerView_2->destroy();
                bannerView_2.reset();
            }
            adSize_2 = AdSize::banner();
            adPosition_2 = AdPosition::TopLeft;
            createBanner(1);
        }
        showBlackBar();
    });
}

void AdmobAdsController::ShowBannerAd() {
    guarded([this] {
        const bool dual = dualMode();
        // A missing second view matters in dual mode alone; single mode does not look at it.
        if (!bannerView || (dual && !bannerView_2)) {
            // The missing views are made and loaded again as at start-up; nothing is destroyed.
            if (!bannerView) createBanner(0);
            if (dual && !bannerView_2) createBanner(1);
        }
        bannerView->show();
        if (dual) bannerView_2->show();
        showBlackBar();
    });
}

// The views are kept, so ShowBannerAd can bring them back without a new load.
void AdmobAdsController::HideBannerAd() {
    guarded([this] {
        if (bannerView) bannerView->hide();
        if (dualMode() && bannerView_2) bannerView_2->hide();
        policy().HideBlackBarBannerCanvas();
    });
}

// Emptying the pointers is what makes a later ShowBannerAd create and load the banners again
// instead of showing destroyed ones.
void AdmobAdsController::DestroyBannerAd() {
    guarded([this] {
        if (bannerView) {
            bannerView->destroy();
            bannerView.reset();
        }
        if (dualMode() && bannerView_2) {
            bannerView_2->destroy();
            bannerView_2.reset();
        }
        policy().DestroyBlackBarBannerCanvas();
    });
}

// --- App state ---------------------------------------------------------------------------------

void AdmobAdsController::SubscribeAppStateChanged(std::function<void(AppState)> listener) {
    appStateListeners_.push_back(std::move(listener));
}

void AdmobAdsController::onApplicationPause(bool paused) {
    // The SDK's app-state notifier: the app went to the background or came back.
    const AppState state = paused ? AppState::Background : AppState::Foreground;
    // Listeners hear the change in the order they subscribed. None may subscribe another from
    // inside the call, as that could move the vector being walked.
    for (const auto& listener : appStateListeners_) listener(state);
}

// --- Helpers -----------------------------------------------------------------------------------

void AdmobAdsController::logPaid(const char* label, const AdValue& value) {
    // The amount is logged in micros, millionths of the currency unit: 2500 with USD logs "2500
    // USD." and means 0.0025 dollars.
    log(std::string(label) + std::to_string(value.valueMicros) + " " + value.currencyCode + ".");
}

// Without live analytics the report is dropped. `info` and `value` are passed by address and are
// sure to exist just for the length of this call, so the receiver must copy what it wants to keep.
void AdmobAdsController::reportPaid(const std::string& unit, const tw::admob::ResponseInfo& info, const AdValue& value) {
    if (AdAnalytics* a = analytics()) a->PaidAdAnalytics(unit, &info, &value);
}

void AdmobAdsController::report(AdType adType) {
    if (AdAnalytics* a = analytics()) a->AdAnalysis(adType);
}

AdAnalytics* AdmobAdsController::analytics() { return liveService<AdAnalytics>(engine()); }

// For steps that cannot go on without the policy: inside guarded a missing one is logged and ends
// the step. Code that can do without it tests ShowAdsController::Instance() for null instead.
ShowAdsController& AdmobAdsController::policy() { return tw::require(ShowAdsController::Instance(), "ShowAdsController"); }

bool AdmobAdsController::IsInternetAvailable() const { return internetAvailable(engine()); }

// The policy's last-shown times are stamped with this clock and the app-open expiry with the wall
// clock below; the two must not be compared.
double AdmobAdsController::gameClock() const { return engine().time().time(); }

AdmobAdsController::WallTime AdmobAdsController::wallNow() const { return tw::wallClock(engine()).now(); }
