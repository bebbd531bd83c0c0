#pragma once
// Spins two visible wheels from two physics wheels: each frame `wheel1` turns about its own X
// axis by `wh1`'s revolutions per minute × 3 × the frame time, in degrees; `wheel2` by `wh2`.
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "kits/vehicledynamics/vehicle_wheel.hpp"

class wheelrotate : public tw::Component {
    TW_COMPONENT(wheelrotate, tw::Component)
public:
    tw::Ref<tw::GameObject> wheel1;
    tw::Ref<tw::GameObject> wheel2;
    tw::Ref<VehicleWheel> wh1;
    tw::Ref<VehicleWheel> wh2;

    static void describe(tw::TypeBuilder<wheelrotate>& t) {
        t.field("wheel1", &wheelrotate::wheel1).field("wheel2", &wheelrotate::wheel2).field("wh1", &wheelrotate::wh1).field("wh2", &wheelrotate::wh2);
    }

protected:
    void update() override;
};
