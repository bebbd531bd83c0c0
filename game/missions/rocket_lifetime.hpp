#pragma once
// A rocket that destroys its object once it has lived more than 0.75 seconds of game time.
#include "engine/scene/component.hpp"

class rocketLifetime : public tw::Component {
    TW_COMPONENT(rocketLifetime, tw::Component)
public:
    /// Seconds alive so far.
    float lifeTime = 0.0f;

    static void describe(tw::TypeBuilder<rocketLifetime>& t) { t.field("lifeTime", &rocketLifetime::lifeTime); }

protected:
    void update() override;
};
