/*
 * Runs the in-play interstitial as a per-frame chain of gates that ends in a coroutine. While the
 * gates in `update` hold, game time adds up; when they all pass, `startCountdown` shows the
 * counter canvas, optionally freezes the game and starts the `countdown` routine. That routine
 * writes the two numbers, clears the screen, lifts the freeze and hands the request to the policy.
 * `frozeGame_` ties the halves together: it is set with the freeze, and `endFreeze` consumes it
 * from either the routine or `onDisable`.
 */
#include "game/ads/show_ads_periodically_game_play.hpp"

#include <utility>

#include "engine/core/errors.hpp"
#include "engine/loop/engine.hpp"
#include "game/ads/ad_network_readouts.hpp"
#include "game/ads/show_ads_controller.hpp"
#include "game/connectivity/continues_internet_connectivity_controller.hpp"
#include "game/gameflow/level/gameplay_hud.hpp"
#include "game/util/internet_available.hpp"

void ShowAdsPeriodicallyGamePlay::describe(tw::TypeBuilder<ShowAdsPeriodicallyGamePlay>& t) {
    t.field("timeCounterToShowAd", &ShowAdsPeriodicallyGamePlay::timeCounterToShowAd)
        .field("doPauseTimeScale", &ShowAdsPeriodicallyGamePlay::doPauseTimeScale)
        .field("canvasBlackAdsTemplate", &ShowAdsPeriodicallyGamePlay::canvasBlackAdsTemplate)
        .field("canvasBlackAdsInstantiateObject", &ShowAdsPeriodicallyGamePlay::canvasBlackAdsInstantiateObject)
        .field("canvasBlackAds_CounterTemplate_ScreenBottom", &ShowAdsPeriodicallyGamePlay::canvasBlackAds_CounterTemplate_ScreenBottom)
        .field("canvasBlackAds_CounterTemplate_FullScreen", &ShowAdsPeriodicallyGamePlay::canvasBlackAds_CounterTemplate_FullScreen)
        .field("canvasBlackAdsCounterInstantiateObject", &ShowAdsPeriodicallyGamePlay::canvasBlackAdsCounterInstantiateObject)
        .op("ShowBlackAdsCanvas", &ShowAdsPeriodicallyGamePlay::ShowBlackAdsCanvas)
        .op("HideBlackAdsCanvas", &ShowAdsPeriodicallyGamePlay::HideBlackAdsCanvas)
        .op("DestroyBlackAdsCanvas", &ShowAdsPeriodicallyGamePlay::DestroyBlackAdsCanvas)
        .op("ShowBlackCounterCanvas", &ShowAdsPeriodicallyGamePlay::ShowBlackCounterCanvas)
        .op("HideBlackCounterCanvas", &ShowAdsPeriodicallyGamePlay::HideBlackCounterCanvas)
        .op("DestroyBlackCounterCanvas", &ShowAdsPeriodicallyGamePlay::DestroyBlackCounterCanvas)
        .op("ShowAdCountdown", &ShowAdsPeriodicallyGamePlay::ShowAdCountdown);
}

std::string ShowAdsPeriodicallyGamePlay::CountdownText(bool fullScreen, int counter) {
    // The rich-text colour applies to the digit alone; the strip's text also breaks into two
    // lines, the full-screen one stays on one.
    const std::string number = "<color=\"red\">" + std::to_string(counter) + "</color>";
    if (fullScreen) return "Ad. Will Show in " + number + " Sec...";
    return "Ad.Loading. \nAd. Will Show in " + number + " Seconds";
}

// --- The periodic ad ---------------------------------------------------------------------------

void ShowAdsPeriodicallyGamePlay::update() {
    ShowAdsController* policy = ShowAdsController::Instance();
    if (policy == nullptr) return;
    if (!internetAvailable(engine()) || !policy->doShowInGameAds) return;
    const tw::Time& time = engine().time();
    // Counted before the readiness test, so time spent without a ready ad still counts. Offline or
    // with in-play ads switched off the counter keeps its value and resumes from there.
    timeCounterToShowAd += static_cast<float>(time.deltaTime());
    if (!IsInterstitialAdAvailable(*policy)) return;
    if (timeCounterToShowAd <= policy->inGameAdsDelayTime) return;
    // An interstitial shown from elsewhere pushes the periodic one back: with a delay of 90 and
    // the last one at 60, the counter may pass 90 earlier, but the clock must pass 150.
    if (time.time() <= policy->lastTimeInterstitialAdCalled + policy->inGameAdsDelayTime) return;
    // One countdown at a time, and none over a game that another screen holds still.
    if (countdownRunning() || time.timeScale() == 0) return;
    startCountdown();
}

bool ShowAdsPeriodicallyGamePlay::IsInterstitialAdAvailable(ShowAdsController& policy) {
    if (!policy.showInterstitialAdsFlag) return false;
    AdNetworks& networks = AdNetworks::of(engine());
    AdmobAdNetwork* admob = networks.admob();
    MaxAdNetwork* max = networks.max();
    // Both controllers must exist, even though one ready network is enough below.
    if (admob == nullptr || max == nullptr) return false;
    const double now = engine().time().time();
    // The gap is strict: with a gap of 10 and a stamp of 100, a clock of 110 still fails. The
    // starting stamp of -30 passes from time 0.
    if (!(now > policy.lastTimeInterstitialAdCalled + policy.interstitialAdDelayTime)) return false;
    if (!(now > policy.lastTimeAppOpenAdCalled + policy.interstitialAdDelayTime)) return false;
    // A lambda, so that AdMob is looked at only when its turn comes in the order below.
    auto admobHoldsOne = [&] {
        const AdmobReadouts* readouts = admobReadouts(engine());
        return admob->IsAdmobInitialized() && readouts != nullptr && readouts->holdsShowableInterstitial();
    };
    // Short-circuiting decides who is asked: with `isAdmobLimited` MAX is asked every time this
    // point is reached, otherwise only when AdMob holds nothing.
    if (policy.isAdmobLimited) return max->IsInterstitialAdAvailable() || admobHoldsOne();
    return admobHoldsOne() || max->IsInterstitialAdAvailable();
}

void ShowAdsPeriodicallyGamePlay::ShowAdCountdown() {
    if (!countdownRunning()) startCountdown();
}

void ShowAdsPeriodicallyGamePlay::startCountdown() {
    // Reset at the start, not when an ad shows, so a countdown that ends without an ad still costs
    // a full delay before the next.
    timeCounterToShowAd = 0;
    // Must come before the routine starts, because `writeCountdown` dereferences the counter
    // instance without a check.
    ShowBlackCounterCanvas();
    if (doPauseTimeScale) {
        engine().time().setTimeScale(0);
        frozeGame_ = true;
    }
    countdown_ = startRoutine(countdown());
}

tw::Routine ShowAdsPeriodicallyGamePlay::countdown() {
    writeCountdown(2);
    // Real time is needed here: with the time scale at 0 a wait in game time would not end.
    co_await tw::wait::realSeconds(kFirstCountSeconds);
    writeCountdown(1);
    co_await tw::wait::realSeconds(kSecondCountSeconds);

    // Makes the cover if there is none yet and leaves it inactive.
    made(canvasBlackAdsInstantiateObject, canvasBlackAdsTemplate).setActive(false);
    HideBlackCounterCanvas();
    endFreeze();
    // Offline there is no ad to fetch; the no-internet screen asks for one when the network
    // comes back.
    if (!internetAvailable(engine())) co_return;
    // `isAdmobLimited` is negated because the first argument means AdMob first. The second asks
    // for a plain interstitial, which the policy checks again after the 2.5 s of countdown.
    if (ShowAdsController* policy = ShowAdsController::Instance()) policy->ShowInterstitialAd(!policy->isAdmobLimited, false);
}

void ShowAdsPeriodicallyGamePlay::writeCountdown(int counter) {
    // Looked up once per counter instance and then kept; `DestroyBlackCounterCanvas` clears it.
    if (!timeCounterTextComponent) {
        tw::GameObject& counterCanvas = *canvasBlackAdsCounterInstantiateObject;
        timeCounterTextComponent = tw::require(counterCanvas.getComponentInChildren<tw::Text>(true), "a text under the ad countdown");
    }
    timeCounterTextComponent->text = CountdownText(doPauseTimeScale, counter);
}

void ShowAdsPeriodicallyGamePlay::endFreeze() {
    // Clears the flag while testing it, so a second call, such as `onDisable` after a finished
    // countdown, changes nothing.
    if (!std::exchange(frozeGame_, false)) return;
    tw::Time& time = engine().time();
    if (time.timeScale() != 0) return;  // someone set the game going already
    if (ContinuesInternetConnectivityController* guard = ContinuesInternetConnectivityController::Instance(); guard != nullptr && guard->screenShown()) {
        guard->setSavedTimeScale(1);  // the guard saved this freeze; it restores the running game
        return;
    }
    if (const Gameplayhud* hud = engine().findObjectOfType<Gameplayhud>()) {
        const tw::GameObject* pause = hud->PauseDialog.get();
        if (pause != nullptr && pause->activeInHierarchy()) return;  // paused: Resume sets it going
    }
    // The game resumes at 1, since `startCountdown` stores no earlier scale.
    time.setTimeScale(1);
}

void ShowAdsPeriodicallyGamePlay::onDisable() {
    // The countdown's routine ends with the component (a scene change among others): neither its
    // strip nor a freeze of its own may outlive it.
    HideBlackCounterCanvas();
    endFreeze();
}

// --- Instances ----------------------------------------------------------------------------------

tw::GameObject& ShowAdsPeriodicallyGamePlay::made(tw::Ref<tw::GameObject>& instance, const tw::TemplateRef& tmpl) {
    if (!instance) instance = engine().instantiate(tmpl.resolve(engine().templates()));
    return *instance;
}

void ShowAdsPeriodicallyGamePlay::ShowBlackAdsCanvas() { made(canvasBlackAdsInstantiateObject, canvasBlackAdsTemplate).setActive(true); }

void ShowAdsPeriodicallyGamePlay::HideBlackAdsCanvas() {
    if (tw::GameObject* o = canvasBlackAdsInstantiateObject.get()) o->setActive(false);
}

void ShowAdsPeriodicallyGamePlay::DestroyBlackAdsCanvas() {
    if (tw::GameObject* o = canvasBlackAdsInstantiateObject.get()) engine().destroy(*o);
    canvasBlackAdsInstantiateObject.reset();
}

void ShowAdsPeriodicallyGamePlay::ShowBlackCounterCanvas() {
    // The choice matters only while no instance exists. After a change of `doPauseTimeScale`, the
    // other layout appears only once the old instance has been destroyed.
    const tw::TemplateRef& tmpl = doPauseTimeScale ? canvasBlackAds_CounterTemplate_FullScreen : canvasBlackAds_CounterTemplate_ScreenBottom;
    made(canvasBlackAdsCounterInstantiateObject, tmpl).setActive(true);
}

void ShowAdsPeriodicallyGamePlay::HideBlackCounterCanvas() {
    if (tw::GameObject* o = canvasBlackAdsCounterInstantiateObject.get()) o->setActive(false);
}

void ShowAdsPeriodicallyGamePlay::DestroyBlackCounterCanvas() {
    if (tw::GameObject* o = canvasBlackAdsCounterInstantiateObject.get()) engine().destroy(*o);
    canvasBlackAdsCounterInstantiateObject.reset();
    // The text belongs to the destroyed canvas; emptying the reference makes the next
    // `writeCountdown` search the new one.
    timeCounterTextComponent.reset();
}
