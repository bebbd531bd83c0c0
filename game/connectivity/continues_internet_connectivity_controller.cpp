/*
 * Compares the network with the no-internet screen at intervals and acts only when the two
 * disagree. The screen's active state is thus the guard's memory of being offline, and pausing and
 * resuming take turns around the one saved time scale.
 */
#include "game/connectivity/continues_internet_connectivity_controller.hpp"

#include "game/ads/ad_policy.hpp"
#include "game/gameflow/base/service_lookup.hpp"
#include "game/util/internet_available.hpp"

void ContinuesInternetConnectivityController::describe(tw::TypeBuilder<ContinuesInternetConnectivityController>& t) {
    t.field("waitTimeToCheck", &ContinuesInternetConnectivityController::waitTimeToCheck)
        .field("internetConnectivityCanvas", &ContinuesInternetConnectivityController::internetConnectivityCanvas)
        .field("lastTimeScaleBool", &ContinuesInternetConnectivityController::lastTimeScaleBool);
}

bool ContinuesInternetConnectivityController::IsInternetAvailable() const { return internetAvailable(engine()); }

bool ContinuesInternetConnectivityController::screenShown() const {
    const tw::GameObject* screen = internetConnectivityCanvas.get();
    return screen != nullptr && screen->activeInHierarchy();
}

void ContinuesInternetConnectivityController::update() {
    // One physics step per frame, not the frame's scaled time: a frozen game still counts.
    timeCounter += static_cast<float>(engine().time().fixedDeltaTime());
    // With a fixed step of 0.02, say, 5 seconds take about 250 frames, which is roughly 4.2 real
    // seconds at 60 frames a second.
    if (timeCounter < waitTimeToCheck) return;
    timeCounter = 0;

    const bool reachable = IsInternetAvailable();
    tw::GameObject& screen = *internetConnectivityCanvas;
    const bool screenUp = screen.activeInHierarchy();
    if (reachable && screenUp) {
        ResumeTimeScale();
        screen.setActive(false);
        if (AdPolicy* policy = liveService<AdPolicy>(engine())) policy->ShowInterstitialAd(true, false);
    } else if (!reachable && !screenUp) {
        // Reached only while the screen is down: a second pause would save the guard's own 0 and
        // the game would stay frozen after the network returns.
        PauseTimeScale();
        screen.setActive(true);
    }
}

void ContinuesInternetConnectivityController::PauseTimeScale() {
    // Must be read before the scale is set to 0. If another screen has already frozen the game, 0
    // is saved and resuming keeps it frozen.
    lastTimeScale = static_cast<float>(engine().time().timeScale());
    engine().time().setTimeScale(0);
}

void ContinuesInternetConnectivityController::ResumeTimeScale() { engine().time().setTimeScale(lastTimeScale); }
