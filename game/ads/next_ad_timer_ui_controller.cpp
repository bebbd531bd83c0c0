/*
 * Refreshes a countdown panel for the periodic in-play ad. Each frame lowers a wait timer, and
 * when it reaches zero the policy and the periodic ad's counter are read to hide the panel or to
 * rewrite its text and bar.
 */
#include "game/ads/next_ad_timer_ui_controller.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/loop/engine.hpp"
#include "game/ads/show_ads_controller.hpp"
#include "game/ads/show_ads_periodically_game_play.hpp"

void NextAdTimerUIController::describe(tw::TypeBuilder<NextAdTimerUIController>& t) {
    t.field("adTimerPanel", &NextAdTimerUIController::adTimerPanel)
        .field("fillerBar", &NextAdTimerUIController::fillerBar)
        .field("secondsValueText", &NextAdTimerUIController::secondsValueText);
}

int NextAdTimerUIController::SecondsToShow(float inGameAdsDelayTime, float timeCounterToShowAd) {
    // With a delay of 60 and a counter of 12.4, the difference 47.6 is cut to 47 and shown as 50.
    // A counter of 64.5 gives -4 + 3 = -1, which is limited to 0.
    const double remaining = std::trunc(static_cast<double>(inGameAdsDelayTime) - timeCounterToShowAd) + 3;
    return static_cast<int>(std::clamp(remaining, 0.0, 500.0));
}

void NextAdTimerUIController::update() {
    // Towards 0 by the frame's game time; on arriving, a refresh and another second to wait.
    waitTime = std::max(0.0f, waitTime - static_cast<float>(engine().time().deltaTime()));
    if (waitTime > 0) return;
    // Reset before the checks, so a hidden panel is also re-examined only once per second.
    waitTime = 1;

    const ShowAdsController* policy = ShowAdsController::Instance();
    const ShowAdsPeriodicallyGamePlay* periodic = ShowAdsPeriodicallyGamePlay::Instance();
    tw::GameObject& panel = *adTimerPanel;
    if (policy == nullptr || periodic == nullptr || !policy->showInterstitialAdsFlag || !policy->doShowInGameAds) {
        if (panel.activeSelf()) panel.setActive(false);
        return;
    }
    if (!panel.activeSelf()) panel.setActive(true);
    secondsValueText->text = std::to_string(SecondsToShow(policy->inGameAdsDelayTime, periodic->timeCounterToShowAd)) + " SEC";
    // An interval of zero or less would make the division meaningless, so the bar counts as full.
    const float share = policy->inGameAdsDelayTime > 0 ? periodic->timeCounterToShowAd / policy->inGameAdsDelayTime : 1.0f;
    fillerBar->fillAmount = std::clamp(share, 0.0f, 1.0f);
}
