#pragma once
// Hides (or destroys) its object `waitTime` seconds of game time after each enabling.
#include "engine/scene/component.hpp"

class WaitAndDisable2D : public tw::Component {
    TW_COMPONENT(WaitAndDisable2D, tw::Component)
public:
    float waitTime = 5.0f;
    /// True: deactivate the object; false: destroy it.
    bool dontDestroy = true;

    /// The removal step: deactivates or destroys the object.
    void Disable();

    static void describe(tw::TypeBuilder<WaitAndDisable2D>& t) {
        t.field("waitTime", &WaitAndDisable2D::waitTime)
            .field("dontDestroy", &WaitAndDisable2D::dontDestroy)
            .op("Disable", &WaitAndDisable2D::Disable);
    }

protected:
    void onEnable() override;
};
