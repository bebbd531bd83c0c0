/*
 * Decides whether an ad request may go out and which of the two networks, AdMob or MAX, receives
 * it. A request is checked against the policy's flags, the connection and the time since earlier
 * ads, and then offered to the networks in a preferred order. The outcome is gathered in an
 * AdDecision and written to the decision log. Start-up must succeed once before app foreground
 * reports are listened to. The last-call times are read but not set by the methods here.
 */
#include "game/ads/show_ads_controller.hpp"

#include <exception>
#include <string>

#include "engine/loop/engine.hpp"
#include "game/gameflow/menus/scene_loader.hpp"
#include "game/remote/show_ads_flag_server_download.hpp"
#include "game/util/debug_log_extensions.hpp"
#include "game/util/internet_available.hpp"

namespace {

// `forceAdmob` stays empty for requests that offer no such choice, which keeps them distinct from
// a caller that passed false.
AdDecision decision(AdRequest request, std::optional<bool> forceAdmob = std::nullopt) {
    AdDecision d;
    d.request = request;
    d.forceAdmob = forceAdmob;
    return d;
}

}  // namespace

// What each full-screen format asks and calls on the two networks.
const ShowAdsController::Format ShowAdsController::kInterstitial{&AdmobAdNetwork::IsInterstitialAdAvailable, &AdmobAdNetwork::ShowInterstitialAd,
                                                                 &MaxAdNetwork::IsInterstitialAdAvailable, &MaxAdNetwork::ShowInterstitialAd};
// The two networks pair different formats here: AdMob answers with its rewarded interstitial, MAX
// with its rewarded ad.
const ShowAdsController::Format ShowAdsController::kRewarded{&AdmobAdNetwork::IsRewardedInterstitialAdAvailable,
                                                             &AdmobAdNetwork::ShowRewardedInterstitialAd, &MaxAdNetwork::IsRewardedAdAvailable,
                                                             &MaxAdNetwork::ShowRewardedAd};
const ShowAdsController::Format ShowAdsController::kAppOpen{&AdmobAdNetwork::IsAppOpenReadyToShow, &AdmobAdNetwork::ShowAppOpenAd,
                                                            &MaxAdNetwork::IsAppOpenReadyToShow, &MaxAdNetwork::ShowAdIfReady};
// The null AdMob entries make sendToFirstReady pass over that network without listing it as asked.
const ShowAdsController::Format ShowAdsController::kAppOpenMaxOnly{nullptr, nullptr, &MaxAdNetwork::IsAppOpenReadyToShow,
                                                                   &MaxAdNetwork::ShowAdIfReady};

// The operation names for LoadBannerAd and HideRewardedAdNotAvailablePanel must match the strings
// given to invoke below, as the delayed calls find their step by that name.
void ShowAdsController::describe(tw::TypeBuilder<ShowAdsController>& t) {
    t.field("showInterstitialAdsFlag", &ShowAdsController::showInterstitialAdsFlag)
        .field("showAppOpenAdsFlag", &ShowAdsController::showAppOpenAdsFlag)
        .field("showRewardedAdsFlag", &ShowAdsController::showRewardedAdsFlag)
        .field("showBannerAdsFlag", &ShowAdsController::showBannerAdsFlag)
        .field("showCustomNativeAdsFlag", &ShowAdsController::showCustomNativeAdsFlag)
        .field("doShowMediatedBanner", &ShowAdsController::doShowMediatedBanner)
        .field("doShowMediatedAppOpen", &ShowAdsController::doShowMediatedAppOpen)
        .field("doShowAppOpenAfterAd", &ShowAdsController::doShowAppOpenAfterAd)
        .field("doShowInGameAds", &ShowAdsController::doShowInGameAds)
        .field("inGameAdsDelayTime", &ShowAdsController::inGameAdsDelayTime)
        .field("isAdmobLimited", &ShowAdsController::isAdmobLimited)
        .field("doShowAdsOnVehiclePickup", &ShowAdsController::doShowAdsOnVehiclePickup)
        .field("interstitialAdDelayTime", &ShowAdsController::interstitialAdDelayTime)
        .field("rewardedAdDelayTime", &ShowAdsController::rewardedAdDelayTime)
        .field("lastTimeInterstitialAdCalled", &ShowAdsController::lastTimeInterstitialAdCalled)
        .field("lastTimeRewardedInterstitialAdCalled", &ShowAdsController::lastTimeRewardedInterstitialAdCalled)
        .field("lastTimeAppOpenAdCalled", &ShowAdsController::lastTimeAppOpenAdCalled)
        .field("bannerCountType", &ShowAdsController::bannerCountType, {{"SingleBanner", 0}, {"DualBanner", 1}})
        .field("isCurrentCallIsRewardedCall", &ShowAdsController::isCurrentCallIsRewardedCall)
        .field("canvasBlackBarTemplate", &ShowAdsController::canvasBlackBarTemplate)
        .field("canvasBlackBarInstantiateObject", &ShowAdsController::canvasBlackBarInstantiateObject)
        .field("canvasBlackAppOpenTemplate", &ShowAdsController::canvasBlackAppOpenTemplate)
        .field("canvasBlackAppOpenInstantiateObject", &ShowAdsController::canvasBlackAppOpenInstantiateObject)
        .field("waitTimeToCallAppOpenAfterHideBanner", &ShowAdsController::waitTimeToCallAppOpenAfterHideBanner)
        .field("adNotAvailableCanvasTemplate", &ShowAdsController::adNotAvailableCanvasTemplate)
        .field("adNotAvailableCanvasInstance", &ShowAdsController::adNotAvailableCanvasInstance)
        .op("InitialAdsCallForAllNetworks", &ShowAdsController::InitialAdsCallForAllNetworks)
        .op("ShowInterstitialAd", &ShowAdsController::ShowInterstitialAd)
        .op("ShowRewardedAd", &ShowAdsController::ShowRewardedAd)
        .op("ShowAppOpenAd", &ShowAdsController::ShowAppOpenAd)
        .op("ShowBannerAd", &ShowAdsController::ShowBannerAd)
        .op("HideBannerAd", &ShowAdsController::HideBannerAd)
        .op("DestroyBannerAd", &ShowAdsController::DestroyBannerAd)
        .op("ShowBlackBarBannerCanvas", &ShowAdsController::ShowBlackBarBannerCanvas)
        .op("HideBlackBarBannerCanvas", &ShowAdsController::HideBlackBarBannerCanvas)
        .op("DestroyBlackBarBannerCanvas", &ShowAdsController::DestroyBlackBarBannerCanvas)
        .op("ShowBlackAppOpenCanvas", &ShowAdsController::ShowBlackAppOpenCanvas)
        .op("HideBlackAppOpenCanvas", &ShowAdsController::HideBlackAppOpenCanvas)
        .op("DestroyBlackAppOpenCanvas", &ShowAdsController::DestroyBlackAppOpenCanvas)
        // Private steps reached by delayed calls.
        .op("LoadBannerAd", &ShowAdsController::LoadBannerAd)
        .op("HideRewardedAdNotAvailablePanel", &ShowAdsController::HideRewardedAdNotAvailablePanel);
}

void ShowAdsController::awake() {
    Singleton::awake();
    // Only the component that Instance() returns goes on; a further copy does not reach the steps
    // below.
    if (Instance() != this) return;
    isFirstAppOpenAdShown = false;  // a new run's policy: its first app-open ad is still to come
    AdDecisionLog::of(engine());
}

// --- Start-up ---------------------------------------------------------------------------------

void ShowAdsController::InitialAdsCallForAllNetworks() {
    // Start-up runs its body at most once per component. A call that ends in Waiting changes no
    // start-up state, so it can be repeated until both networks and the server entry are ready.
    AdDecision d = decision(AdRequest::StartUp);
    if (isInitialAdsCallForAllNetworksAlreadyCalled) {
        d.reasons.push_back(AdReason::AlreadyStarted);
        record(std::move(d));
        return;
    }
    AdmobAdNetwork* admobNetwork = admob();
    MaxAdNetwork* maxNetwork = max();
    const ShowAdsFlag_ServerDownload* download = ShowAdsFlag_ServerDownload::Instance();
    // These three checks are independent rather than chained, so the log entry names everything
    // still outstanding, not just the first item.
    if (admobNetwork == nullptr || !admobNetwork->IsAdmobInitialized()) d.reasons.push_back(AdReason::AdmobNotInitialised);
    if (maxNetwork == nullptr || !maxNetwork->IsInitialized()) d.reasons.push_back(AdReason::MaxNotInitialised);
    if (download == nullptr || !download->dataDownloadedFromServerFlag) d.reasons.push_back(AdReason::ServerEntryNotApplied);
    if (!d.reasons.empty()) {
        d.verdict = AdVerdict::Waiting;
        record(std::move(d));
        return;
    }

    // The notifier may report from another thread and outlive this component: its reports come
    // back through the policy's poster, at the end of a frame, and only while the policy lives.
    admobNetwork->SubscribeAppStateChanged(poster().wrap([this](AppState state) { OnAppStateChanged(state); }));
    // Set only after all checks have passed. From here on a further call ends in AlreadyStarted,
    // which also keeps the app-state listener from being subscribed twice.
    isInitialAdsCallForAllNetworksAlreadyCalled = true;
    d.verdict = AdVerdict::Started;
    record(std::move(d));

    if (showBannerAdsFlag) LoadBannerAd();
    // With interstitials off, start-up ends here: app-open loading, the rewarded queries and
    // InitializeAllAds are skipped even when their own flags are on. Banners are handled before
    // this line and do not depend on it.
    if (!showInterstitialAdsFlag) return;
    if (showAppOpenAdsFlag) LoadAppOpenAd();
    // The answers of this and the rewarded queries below are not used; nothing is shown during
    // start-up.
    admobNetwork->IsInterstitialAdAvailable();
    if (showRewardedAdsFlag) {
        admobNetwork->IsRewardedInterstitialAdAvailable();
        maxNetwork->IsRewardedAdAvailable();
    }
    maxNetwork->InitializeAllAds();
}

// Requests a banner from the one network selected by doShowMediatedBanner, and tries again later
// while that network is not initialised. The banner flag is read on each attempt, so switching
// banners off also ends a pending series of retries.
void ShowAdsController::LoadBannerAd() {
    AdDecision d = decision(AdRequest::BannerLoad);
    if (!showBannerAdsFlag) {
        d.reasons.push_back(AdReason::BannersOff);
        record(std::move(d));
        return;
    }
    if (doShowMediatedBanner) {
        // If MAX is selected but not ready, control falls through to the retry below; AdMob is not
        // used as a substitute.
        if (MaxAdNetwork* network = max(); network != nullptr && network->IsInitialized()) {
            network->RequestBannerAd();
            d.verdict = AdVerdict::Started;
            d.network = AdNetworkName::Max;
            record(std::move(d));
            return;
        }
    } else if (AdmobAdNetwork* network = admob(); network != nullptr && network->IsAdmobInitialized()) {
        network->RequestBannerAd();
        d.verdict = AdVerdict::Started;
        d.network = AdNetworkName::AdMob;
        record(std::move(d));
        return;
    }
    d.reasons.push_back(AdReason::BannerNetworkNotInitialised);
    // The wait grows by 5 with each retry: a count of 0 becomes 1 and waits 5 seconds, a count of
    // 1 becomes 2 and waits 10. Once the count reaches kBannerRetries, no further call is
    // scheduled.
    if (bannerLoadCount < kBannerRetries) {
        ++bannerLoadCount;
        invoke("LoadBannerAd", bannerLoadCount * 5.0);
        d.verdict = AdVerdict::Retrying;
    } else {
        d.verdict = AdVerdict::GivenUp;
    }
    record(std::move(d));
}

void ShowAdsController::LoadAppOpenAd() {
    // Both networks are told to load, whichever is preferred, so that either can serve when
    // sendToFirstReady asks them in turn.
    if (AdmobAdNetwork* network = admob()) network->LoadAppOpenAd();
    if (MaxAdNetwork* network = max()) network->LoadAppOpenAd();
}

// --- Interstitials and rewarded ads -----------------------------------------------------------

bool ShowAdsController::sendToFirstReady(const Format& format, bool admobFirst, AdDecision& d) {
    // Walks the two networks in order of preference, shows the ad on the first one that is ready
    // and returns true. With `admobFirst` false, MAX is asked first and AdMob only if MAX is
    // missing or has nothing ready. The decision records which networks were asked and which one
    // was used.
    for (const AdNetworkName name : {admobFirst ? AdNetworkName::AdMob : AdNetworkName::Max,
                                     admobFirst ? AdNetworkName::Max : AdNetworkName::AdMob}) {
        bool shown = false;
        if (name == AdNetworkName::AdMob) {
            AdmobAdNetwork* network = admob();
            // A missing network or a format it does not serve is skipped before `asked` is
            // extended, so that list holds only networks that were really queried.
            if (network == nullptr || format.admobReady == nullptr) continue;
            d.asked.push_back(name);
            // The assignment inside the condition is deliberate: readiness is stored for the check
            // after the branches, and the show call runs only when it is true.
            if ((shown = (network->*format.admobReady)())) (network->*format.admobShow)();
        } else {
            MaxAdNetwork* network = max();
            if (network == nullptr || format.maxReady == nullptr) continue;
            d.asked.push_back(name);
            if ((shown = (network->*format.maxReady)())) (network->*format.maxShow)();
        }
        if (!shown) continue;
        d.verdict = AdVerdict::Sent;
        d.network = name;
        return true;
    }
    // Reached when neither network showed an ad, including the case where neither exists.
    d.verdict = AdVerdict::Unavailable;
    d.reasons.push_back(AdReason::NothingReady);
    return false;
}

// Serves two kinds of request with the same interstitial format. A plain interstitial follows the
// interstitial flag and gaps, while one considered as rewarded follows the rewarded flag and gap
// and may tell the player that no ad is available.
void ShowAdsController::ShowInterstitialAd(bool doForceAdmobAd, bool doConsiderAsRewardedAd) {
    const double now = gameClock();
    if (!doConsiderAsRewardedAd) {
        AdDecision d = decision(AdRequest::Interstitial, doForceAdmobAd);
        // The checks are chained, so only the first obstacle is recorded. The comparison is
        // strict: with a last call at 100 and a delay of 30, a request at exactly 130 is refused
        // and one just after it passes. The same delay also applies after an app-open ad.
        if (!showInterstitialAdsFlag) d.reasons.push_back(AdReason::InterstitialsOff);
        else if (!(now > lastTimeInterstitialAdCalled + interstitialAdDelayTime)) d.reasons.push_back(AdReason::InterstitialGap);
        else if (!(now > lastTimeAppOpenAdCalled + interstitialAdDelayTime)) d.reasons.push_back(AdReason::InterstitialGapAfterAppOpen);
        if (d.reasons.empty()) {
            // Set before sending, so the flag already tells the kind of request while the
            // network's show call runs.
            isCurrentCallIsRewardedCall = false;
            sendToFirstReady(kInterstitial, doForceAdmobAd, d);  // nothing ready: dropped silently
        }
        record(std::move(d));
        return;
    }

    // The plain interstitial flag is not consulted on this path; only the connection, the rewarded
    // flag and the rewarded gap count.
    AdDecision d = decision(AdRequest::InterstitialAsRewarded, doForceAdmobAd);
    if (!IsInternetAvailable()) {
        d.reasons.push_back(AdReason::NoNetwork);
        d.panel = true;
    } else if (!showRewardedAdsFlag) {
        d.reasons.push_back(AdReason::RewardedOff);
        d.panel = true;
    } else if (!(now > lastTimeRewardedInterstitialAdCalled + rewardedAdDelayTime)) {
        d.reasons.push_back(AdReason::RewardedGap);  // inside the gap: no panel
    } else {
        isCurrentCallIsRewardedCall = true;
        // The panel is wanted exactly when neither network had an interstitial to show.
        d.panel = !sendToFirstReady(kInterstitial, doForceAdmobAd, d);
    }
    if (d.panel) ShowRewardedAdNotAvailablePanel();
    record(std::move(d));
}

// Returns true only when a network was given the ad to show, not when a reward was earned. Every
// other outcome shows the not-available panel, including a request inside the gap, where the
// interstitial counted as rewarded stays silent.
bool ShowAdsController::ShowRewardedAd(bool doForceAdmobAd) {
    AdDecision d = decision(AdRequest::Rewarded, doForceAdmobAd);
    if (!IsInternetAvailable()) d.reasons.push_back(AdReason::NoNetwork);
    else if (!showRewardedAdsFlag) d.reasons.push_back(AdReason::RewardedOff);
    else if (!(gameClock() > lastTimeRewardedInterstitialAdCalled + rewardedAdDelayTime)) d.reasons.push_back(AdReason::RewardedGap);

    if (d.reasons.empty()) {
        isCurrentCallIsRewardedCall = true;
        if (sendToFirstReady(kRewarded, doForceAdmobAd, d)) {
            record(std::move(d));
            return true;
        }
    }
    d.panel = true;
    ShowRewardedAdNotAvailablePanel();
    record(std::move(d));
    return false;
}

// --- App-open ads ------------------------------------------------------------------------------

void ShowAdsController::ShowAppOpenAd() {
    // App-open ads use the fixed kAppOpenGap after all three kinds of ad. Here the comparison lets
    // a request through at exactly the end of the gap, unlike the strict check for interstitials.
    // Only the first obstacle is recorded.
    AdDecision d = decision(AdRequest::AppOpen);
    const double now = gameClock();
    if (!IsInternetAvailable()) d.reasons.push_back(AdReason::NoNetwork);
    else if (!showInterstitialAdsFlag) d.reasons.push_back(AdReason::InterstitialsOff);
    else if (!showAppOpenAdsFlag) d.reasons.push_back(AdReason::AppOpenOff);
    else if (now < lastTimeAppOpenAdCalled + kAppOpenGap) d.reasons.push_back(AdReason::AppOpenGap);
    else if (now < lastTimeInterstitialAdCalled + kAppOpenGap) d.reasons.push_back(AdReason::AppOpenGapAfterInterstitial);
    else if (now < lastTimeRewardedInterstitialAdCalled + kAppOpenGap) d.reasons.push_back(AdReason::AppOpenGapAfterRewarded);
    if (!d.reasons.empty()) {
        record(std::move(d));
        return;
    }

    // AdMob is preferred unless doShowMediatedAppOpen is set. The loading wait is shortened only
    // when AdMob actually took the ad, so the network is examined after a successful send.
    if (sendToFirstReady(kAppOpen, !doShowMediatedAppOpen, d) && d.network == AdNetworkName::AdMob) SkipLoadingScreen();
    record(std::move(d));
}

void ShowAdsController::SkipLoadingScreen() {
    // Without a scene loader in the running scene there is nothing to shorten.
    if (SceneLoader* loader = engine().findObjectOfType<SceneLoader>()) loader->waitTimeToLoad = 1.0f;
}

// Reacts to the reports subscribed at start-up. Only a return to the foreground matters, and it is
// logged even when app-open ads are off.
void ShowAdsController::OnAppStateChanged(AppState state) {
    if (state != AppState::Foreground) return;
    if (showAppOpenAdsFlag) {
        ShowAppOpenAd();
        return;
    }
    AdDecision d = decision(AdRequest::AppOpenOnForeground);
    d.reasons.push_back(AdReason::AppOpenOff);
    record(std::move(d));
}

void ShowAdsController::onApplicationPause(bool paused) {
    DebugLogExtensions::Log(std::string("IsAplicationPaused : ") + logText(paused), false);
    // Acts only on a change from paused to running, so a first report of running, with no pause
    // recorded before it, asks for no ad.
    if (isApplicationPaused && !paused) {
        AdDecision d = decision(AdRequest::AppOpenOnResume);
        // This path is governed by doShowAppOpenAfterAd rather than showAppOpenAdsFlag, and it
        // looks only at the gap after the last app-open ad, not after interstitial or rewarded
        // ones.
        if (!doShowAppOpenAfterAd) d.reasons.push_back(AdReason::AppOpenAfterAdOff);
        else if (!showInterstitialAdsFlag) d.reasons.push_back(AdReason::InterstitialsOff);
        else if (!IsInternetAvailable()) d.reasons.push_back(AdReason::NoNetwork);
        else if (gameClock() < lastTimeAppOpenAdCalled + kAppOpenGap) d.reasons.push_back(AdReason::AppOpenGap);
        if (!d.reasons.empty()) {
            // Refused: the new state is not recorded, as the step returns before it.
            record(std::move(d));
            return;
        }
        // Only MAX can serve this request, as the format has no AdMob entries.
        sendToFirstReady(kAppOpenMaxOnly, false, d);
        record(std::move(d));
    }
    isApplicationPaused = paused;
}

// --- Banners -----------------------------------------------------------------------------------

void ShowAdsController::ShowBannerAd() {
    // Only showing depends on the banner flag. Hiding and destroying skip this check, so a banner
    // can still be removed after banners have been switched off.
    if (!showBannerAdsFlag) {
        AdDecision d = decision(AdRequest::Banner);
        d.reasons.push_back(AdReason::BannersOff);
        record(std::move(d));
        return;
    }
    forwardBanner(AdRequest::Banner, &AdmobAdNetwork::ShowBannerAd, &MaxAdNetwork::ShowBannerAd);
}

void ShowAdsController::HideBannerAd() {
    forwardBanner(AdRequest::BannerHide, &AdmobAdNetwork::HideBannerAd, &MaxAdNetwork::HideBannerAd);
}

void ShowAdsController::DestroyBannerAd() {
    forwardBanner(AdRequest::BannerDestroy, &AdmobAdNetwork::DestroyBannerAd, &MaxAdNetwork::DestroyBannerAd);
}

// Passes one banner operation to the selected network, given as a member function for each
// network. The selection is made anew on every call, so a hide or destroy reaches the banner shown
// earlier only while doShowMediatedBanner keeps its value.
void ShowAdsController::forwardBanner(AdRequest request, void (AdmobAdNetwork::*onAdmob)(), void (MaxAdNetwork::*onMax)()) {
    AdDecision d = decision(request);
    AdmobAdNetwork* admobNetwork = doShowMediatedBanner ? nullptr : admob();
    MaxAdNetwork* maxNetwork = doShowMediatedBanner ? max() : nullptr;
    if (admobNetwork == nullptr && maxNetwork == nullptr) {
        d.verdict = AdVerdict::Unavailable;
        d.reasons.push_back(AdReason::NetworkMissing);
        record(std::move(d));
        return;
    }
    d.verdict = AdVerdict::Forwarded;
    d.network = doShowMediatedBanner ? AdNetworkName::Max : AdNetworkName::AdMob;
    // Recorded before the call, so the log holds the decision even if the network throws.
    record(std::move(d));
    try {
        // The check above leaves exactly one pointer set, so a null `maxNetwork` means that
        // `admobNetwork` is valid.
        if (maxNetwork != nullptr) (maxNetwork->*onMax)();
        else (admobNetwork->*onAdmob)();
    } catch (const std::exception& e) {
        DebugLogExtensions::LogError(e.what(), false);
        // Passed on after logging, so the caller still learns that the operation failed.
        throw;
    }
}

// --- Covering canvases and the ad-not-available panel -------------------------------------------

void ShowAdsController::showKept(tw::Ref<tw::GameObject>& instance, const tw::TemplateRef& tmpl) {
    // Creates the object from its template only when the reference is empty; later shows
    // reactivate the same one, with whatever state it had. Keeping it across scene loads lets the
    // reference stay usable after a scene change.
    if (!instance) {
        tw::GameObject& made = engine().instantiate(tmpl.resolve(engine().templates()));
        engine().dontDestroyOnLoad(made);
        instance = made;
    }
    instance->setActive(true);
}

void ShowAdsController::hideKept(const tw::Ref<tw::GameObject>& instance) {
    // Hiding something that was never made, or was already destroyed, does nothing.
    if (tw::GameObject* o = instance.get()) o->setActive(false);
}

void ShowAdsController::destroyKept(tw::Ref<tw::GameObject>& instance) {
    // Forgotten at once, though it goes only at the end of the frame: a show in the same frame
    // makes a new one instead of bringing back the one on its way out.
    if (tw::GameObject* o = instance.get()) engine().destroy(*o);
    instance.reset();
}

// These six are thin pairings of an instance with its template. Each instance must stay with its
// own template, since showKept consults the template only while the instance is empty.
void ShowAdsController::ShowBlackBarBannerCanvas() { showKept(canvasBlackBarInstantiateObject, canvasBlackBarTemplate); }
void ShowAdsController::HideBlackBarBannerCanvas() { hideKept(canvasBlackBarInstantiateObject); }
void ShowAdsController::DestroyBlackBarBannerCanvas() { destroyKept(canvasBlackBarInstantiateObject); }
void ShowAdsController::ShowBlackAppOpenCanvas() { showKept(canvasBlackAppOpenInstantiateObject, canvasBlackAppOpenTemplate); }
void ShowAdsController::HideBlackAppOpenCanvas() { hideKept(canvasBlackAppOpenInstantiateObject); }
void ShowAdsController::DestroyBlackAppOpenCanvas() { destroyKept(canvasBlackAppOpenInstantiateObject); }

void ShowAdsController::ShowRewardedAdNotAvailablePanel() {
    showKept(adNotAvailableCanvasInstance, adNotAvailableCanvasTemplate);
    // The panel takes itself down by a delayed call after kPanelSeconds, so callers need not hide
    // it.
    invoke("HideRewardedAdNotAvailablePanel", kPanelSeconds);
}

// If the panel was destroyed before the delayed call arrives, the empty reference makes this a
// no-op.
void ShowAdsController::HideRewardedAdNotAvailablePanel() { hideKept(adNotAvailableCanvasInstance); }
void ShowAdsController::DestroyRewardedAdNotAvailablePanel() { destroyKept(adNotAvailableCanvasInstance); }

// --- Helpers ----------------------------------------------------------------------------------

bool ShowAdsController::IsInternetAvailable() const { return internetAvailable(engine()); }

// Takes the decision by value and moves it into the log, so callers that hand theirs over with
// std::move must not read it afterwards.
void ShowAdsController::record(AdDecision d) { AdDecisionLog::of(engine()).record(engine(), std::move(d)); }

// Looked up on each use rather than stored, and may be null, so callers test the result before
// using it. The same holds for max().
AdmobAdNetwork* ShowAdsController::admob() { return AdNetworks::of(engine()).admob(); }

MaxAdNetwork* ShowAdsController::max() { return AdNetworks::of(engine()).max(); }

// The gap checks compare this clock with the last-call times, so those times must be taken from
// the same engine clock.
double ShowAdsController::gameClock() const { return engine().time().time(); }
