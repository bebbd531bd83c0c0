#pragma once
// The follow camera of the vehicle-dynamics kit: while enabled it glides after `target`,
// `distance` behind it and `height` above, looking at it (the engine's chase camera).
#include "engine/render/camera_follow.hpp"

class VehicleFollowCamera : public tw::CameraFollow {
    TW_COMPONENT(VehicleFollowCamera, tw::CameraFollow)
public:
    VehicleFollowCamera() {
        distance = 9.0f;
        damping = 4.0f;
    }
};
