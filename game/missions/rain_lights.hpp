#pragma once
// Lightning: from start, forever, a double flash of `rLight` every cycle. Wait `maxTime`; then
// flash (`maxIntensity`) for `minTime`, dark for `minTime`, flash for `minTime`, dark for
// `maxTime`, and again. Game time: the flashes stop while the game is paused.
#include "engine/core/ref.hpp"
#include "engine/render/light.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"

class RainLights : public tw::Component {
    TW_COMPONENT(RainLights, tw::Component)
public:
    /// Length of a flash and of the gap between the two flashes, seconds.
    float minTime = 0.0f;
    /// Pause between flash groups, seconds.
    float maxTime = 0.0f;
    tw::Ref<tw::Light> rLight;
    float maxIntensity = 1.0f;

    static void describe(tw::TypeBuilder<RainLights>& t) {
        t.field("minTime", &RainLights::minTime)
            .field("maxTime", &RainLights::maxTime)
            .field("rLight", &RainLights::rLight)
            .field("maxIntensity", &RainLights::maxIntensity);
    }

protected:
    void start() override;

private:
    tw::Routine flashes();
};
