#pragma once
// The periodic in-play ad in a live scene beside the policy and the recording networks: in-play
// ads on every 90 s, interstitials allowed, an interstitial ready on both networks, and the
// countdown templates (each a canvas with one text) and the black cover registered.
#include <string>

#include "engine/ui/text.hpp"
#include "game/ads/show_ads_periodically_game_play.hpp"
#include "tests/game/ads/ad_policy_fixture.hpp"

namespace tw::testing {

class PeriodicAdTest : public AdPolicyTest {
protected:
    static constexpr const char* kStrip = "CounterStrip";
    static constexpr const char* kFullScreen = "CounterFullScreen";

    PeriodicAdTest() {
        for (const char* name : {kStrip, kFullScreen, "BlackAds"})
            engine.templates().add(Template{name, [](GameObject& root) { root.engine().createObject("Counter", &root).addComponent<Text>(); }});
        policy->showInterstitialAdsFlag = true;
        policy->doShowInGameAds = true;
        policy->inGameAdsDelayTime = 90;
        admob.interstitialReady = admob.interstitialHeld = max.interstitialReady = true;
        periodic = &make<ShowAdsPeriodicallyGamePlay>("PeriodicAds");
        periodic->canvasBlackAdsTemplate = TemplateRef("BlackAds");
        periodic->canvasBlackAds_CounterTemplate_ScreenBottom = TemplateRef(kStrip);
        periodic->canvasBlackAds_CounterTemplate_FullScreen = TemplateRef(kFullScreen);
    }

    /// The countdown's instance when it is shown, else null.
    GameObject* countdownShown() const {
        GameObject* o = periodic->canvasBlackAdsCounterInstantiateObject.get();
        return o != nullptr && o->activeInHierarchy() ? o : nullptr;
    }
    std::string countdownText() const { return countdownShown()->getComponentInChildren<Text>()->text; }
    /// Plain interstitials the policy was asked for so far.
    int interstitialRequests() const {
        int n = 0;
        for (const AdDecision& d : AdDecisionLog::of(const_cast<Engine&>(engine)).decisions()) n += d.request == AdRequest::Interstitial;
        return n;
    }
    /// Frames of a quarter second until the countdown shows (at most `seconds`); whether it did.
    bool advanceUntilCountdown(double seconds) {
        for (double t = 0; t < seconds; t += kStep) {
            if (countdownShown() != nullptr) return true;
            engine.runFrame(kStep);
        }
        return countdownShown() != nullptr;
    }

    ShowAdsPeriodicallyGamePlay* periodic = nullptr;
};

}  // namespace tw::testing
