#pragma once
// The time left until the periodic in-play ad, on a small panel of the HUD: the seconds as
// "<n> SEC" (the whole seconds still to count, plus 3 for the countdown before the ad, never
// more than 500) and a bar filled by the share of the interval already counted. It refreshes
// once per second of game time (and on its first frame), and shows its panel only while the
// policy and the periodic ad are there and interstitials and in-play ads are both on.
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

class NextAdTimerUIController : public tw::Component {
    TW_COMPONENT(NextAdTimerUIController, tw::Component)
public:
    tw::Ref<tw::GameObject> adTimerPanel;
    tw::Ref<tw::Image> fillerBar;
    tw::Ref<tw::Text> secondsValueText;

    /// The seconds shown for `inGameAdsDelayTime` and `timeCounterToShowAd`: the whole part of
    /// their difference plus 3, limited to 0..500.
    static int SecondsToShow(float inGameAdsDelayTime, float timeCounterToShowAd);

    static void describe(tw::TypeBuilder<NextAdTimerUIController>& t);

protected:
    void update() override;

private:
    float waitTime = 0;
};
