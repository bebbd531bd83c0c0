#pragma once
// The follow camera of the vehicle-dynamics kit: while enabled it glides after `target`,
// staying `distance` behind it and `height` above, and looks at it.
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class VehicleFollowCamera : public tw::Component {
    TW_COMPONENT(VehicleFollowCamera, tw::Component)
public:
    tw::Ref<tw::GameObject> target;
    float distance = 9.0f;
    float height = 4.0f;
    /// How quickly the camera closes the gap to its place, per second.
    float followSpeed = 4.0f;
    /// The point looked at, above the target's origin.
    float lookHeight = 1.0f;

    static void describe(tw::TypeBuilder<VehicleFollowCamera>& t) {
        t.field("target", &VehicleFollowCamera::target)
            .field("distance", &VehicleFollowCamera::distance)
            .field("height", &VehicleFollowCamera::height)
            .field("followSpeed", &VehicleFollowCamera::followSpeed)
            .field("lookHeight", &VehicleFollowCamera::lookHeight);
    }

protected:
    void lateUpdate() override;
};
