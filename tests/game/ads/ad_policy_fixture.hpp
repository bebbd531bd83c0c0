#pragma once
// The ad policy in a live scene with recording networks, a reachability the test switches, the
// three covering templates and a clock that moves in exact quarter seconds (so that a gap can
// be hit exactly at its limit).
#include <memory>

#include "engine/platform/reachability.hpp"
#include "engine/scene/scene_registry.hpp"
#include "game/ads/show_ads_controller.hpp"
#include "tests/game/ads/recording_ad_networks.hpp"
#include "tests/support/shared_base_fixture.hpp"

namespace tw::testing {

class AdPolicyTest : public SharedBaseTest {
protected:
    static constexpr double kStep = 0.25;  // exact in binary: sums of it are exact

    AdPolicyTest() {
        engine.provide<Reachability>(reachability);
        for (const char* name : {"CanvasBlackBar", "CanvasBlackAppOpen", "AdNotAvailableCanvas"})
            engine.templates().add(Template{name, [](GameObject& root) { root.engine().createObject("Content", &root); }});
        policy = &make<ShowAdsController>("ShowAdsController");
        policy->canvasBlackBarTemplate = TemplateRef("CanvasBlackBar");
        policy->canvasBlackAppOpenTemplate = TemplateRef("CanvasBlackAppOpen");
        policy->adNotAvailableCanvasTemplate = TemplateRef("AdNotAvailableCanvas");
        engine.dontDestroyOnLoad(policy->gameObject());
    }

    /// Runs frames of a quarter second for `seconds` of game time (a multiple of 0.25).
    void advance(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) engine.runFrame(kStep);
    }
    double now() const { return engine.time().time(); }
    const AdDecision& last() { return AdDecisionLog::of(engine).last(); }
    /// The panel's instance, when it was made and is shown.
    bool panelShown() const {
        const GameObject* panel = policy->adNotAvailableCanvasInstance.get();
        return panel != nullptr && panel->activeInHierarchy();
    }
    void allFormatsOn() {
        policy->showInterstitialAdsFlag = policy->showAppOpenAdsFlag = policy->showRewardedAdsFlag = policy->showBannerAdsFlag = true;
    }

    std::shared_ptr<FixedReachability> reachability = std::make_shared<FixedReachability>();
    CallJournal calls;
    RecordingAdmob admob{engine, calls};
    RecordingMax max{engine, calls};
    ShowAdsController* policy = nullptr;
};

}  // namespace tw::testing
