#pragma once
// The vehicle camera of the car-controller kit, one per scene. It follows `playerCar` in one of
// its modes: behind and above it (third person: `distance`, `height`), on board (first person:
// at `offset` in the vehicle's space), high above it (top: `topHeight`), or from where it stands
// (fixed). The camera switch steps to the next mode; the mode counter wraps to the first mode
// after the last.
#include "engine/core/ref.hpp"
#include "engine/render/camera_follow.hpp"
#include "kits/carcontroller/car_controller.hpp"

class CarCamera : public tw::CameraFollow {
    TW_COMPONENT(CarCamera, tw::CameraFollow)
public:
    enum class CameraMode { TPS, FPS, TOP, FIXED };
    static constexpr int modeCount = 4;

    /// The vehicle followed; without one the camera stays where it is.
    tw::Ref<CarController> playerCar;
    CameraMode cameraMode = CameraMode::TPS;
    /// The mode counter the camera switch steps on; any value may be written.
    int cameraSwitchCount = 0;
    /// Height of the top view above the vehicle.
    float topHeight = 30.0f;

    /// Steps the counter to the next mode (wrapping to the first) and takes that mode.
    void ChangeCamera();
    /// Follows `vehicle` from now on.
    void SetTarget(CarController& vehicle) { playerCar = vehicle; }

    static void describe(tw::TypeBuilder<CarCamera>& t);

protected:
    void lateUpdate() override;
};
