/*
 * Polls the MAX readouts each frame for a status text, reading False when there are none, and can
 * zero two pacing gaps on the shared policy.
 */
#include "game/ads/testing_script.hpp"

#include <string>

#include "engine/loop/engine.hpp"
#include "game/ads/ad_network_readouts.hpp"
#include "game/ads/show_ads_controller.hpp"

void TestingScript::describe(tw::TypeBuilder<TestingScript>& t) {
    t.field("a", &TestingScript::a).field("b", &TestingScript::b).field("c", &TestingScript::c).op("ResetTimers", &TestingScript::ResetTimers);
}

void TestingScript::update() {
    const MaxReadouts* max = maxReadouts(engine());
    const bool inProgress = max != nullptr && max->isInterstitialInProgress();
    a->text = std::string("isInterstitialInProgress ") + (inProgress ? "True" : "False");
}

void TestingScript::ResetTimers() {
    ShowAdsController* policy = ShowAdsController::Instance();
    if (policy == nullptr) return;
    // The last-shown stamps and `inGameAdsDelayTime` stay, so the periodic ad keeps its own delay.
    policy->interstitialAdDelayTime = 0;
    policy->rewardedAdDelayTime = 0;
}
