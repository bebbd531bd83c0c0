// The two diagnosis tools placed in scenes: the mediation debugger button, which opens the
// sandbox's debugger screen on the MAX network's text (or says that MAX is not in the run), and
// the test display of MAX's interstitial state with its reset of the policy's gaps.
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/show_mediation_debugger.hpp"
#include "game/ads/testing_script.hpp"
#include "kits/adsandbox/sandbox_debugger_panel.hpp"
#include "tests/game/ads/ad_policy_fixture.hpp"

namespace tw::testing {
namespace {

using SceneAdTools = AdPolicyTest;

TEST_F(SceneAdTools, TheDebuggerButtonOpensTheMaxNetworksScreenAndFollowsIt) {
    GameObject& buttonObject = liveScene().createObject("AdDebugger");
    Button& button = buttonObject.addComponent<Button>();
    buttonObject.addComponent<ShowMediationDebugger>();
    button.onPointerClick();
    advance(kStep);
    auto* screen = engine.findObjectOfType<adsandbox::SandboxDebuggerPanel>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(engine.findByPath("/SandboxDebugger")->activeInHierarchy());
    EXPECT_EQ(screen->shownText(), "MAX debugger");
    max.debuggerText = "inter-unit: loaded";
    advance(kStep);
    EXPECT_EQ(screen->shownText(), "inter-unit: loaded");

    screen->Close();
    AdNetworks::of(engine).withdraw(&max);
    button.onPointerClick();
    advance(kStep);
    EXPECT_EQ(screen->shownText(), ShowMediationDebugger::kNoMaxNetwork);
    EXPECT_EQ(engine.findObjectsOfType<adsandbox::SandboxDebuggerPanel>().size(), 1u) << "one screen for the run";
}

TEST_F(SceneAdTools, TheTestDisplayShowsMaxsInterstitialStateAndResetsTheGaps) {
    GameObject& display = liveScene().createObject("AdState");
    auto& script = display.addComponent<TestingScript>();
    script.a = display.addComponent<Text>();
    advance(kStep);
    EXPECT_EQ(script.a->text, "isInterstitialInProgress False");
    max.interstitialInProgress = true;
    advance(kStep);
    EXPECT_EQ(script.a->text, "isInterstitialInProgress True");

    script.ResetTimers();
    EXPECT_EQ(policy->interstitialAdDelayTime, 0.0f);
    EXPECT_EQ(policy->rewardedAdDelayTime, 0.0f);
}

}  // namespace
}  // namespace tw::testing
