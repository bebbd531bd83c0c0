#pragma once
// A test display for QA builds: every frame it writes whether the MAX controller has an
// interstitial on screen into `a` ("isInterstitialInProgress True" or "... False"), and its
// ResetTimers removes the policy's minimum gaps between interstitials and between rewarded ads.
// `b` and `c` are there for the scene and not written.
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/text.hpp"

class TestingScript : public tw::Component {
    TW_COMPONENT(TestingScript, tw::Component)
public:
    tw::Ref<tw::Text> a;
    tw::Ref<tw::Text> b;
    tw::Ref<tw::Text> c;

    /// Sets the policy's `interstitialAdDelayTime` and `rewardedAdDelayTime` to 0.
    void ResetTimers();

    static void describe(tw::TypeBuilder<TestingScript>& t);

protected:
    void update() override;
};
