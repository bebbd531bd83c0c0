#pragma once
// The vehicle camera of the car-controller kit, one per scene. It follows `playerCar` in one of
// its modes: behind and above it (third person), on board (first person), high above it (top),
// or from where it stands (fixed). The camera switch steps to the next mode; the mode counter
// wraps to the first mode after the last.
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "kits/carcontroller/car_controller.hpp"

class CarCamera : public tw::Component {
    TW_COMPONENT(CarCamera, tw::Component)
public:
    enum class CameraMode { TPS, FPS, TOP, FIXED };
    static constexpr int modeCount = 4;

    /// The vehicle followed; without one the camera stays where it is.
    tw::Ref<CarController> playerCar;
    CameraMode cameraMode = CameraMode::TPS;
    /// The mode counter the camera switch steps on; any value may be written.
    int cameraSwitchCount = 0;

    float tpsDistance = 10.0f;
    float tpsHeight = 4.0f;
    /// How quickly the third-person camera closes the gap to its place, per second.
    float followSpeed = 5.0f;
    /// The on-board view's place, in the vehicle's space.
    glm::vec3 fpsOffset{0.0f, 2.0f, 0.5f};
    float topHeight = 30.0f;

    /// Steps the counter to the next mode (wrapping to the first) and takes that mode.
    void ChangeCamera();
    /// Follows `vehicle` from now on.
    void SetTarget(CarController& vehicle) { playerCar = vehicle; }

    static void describe(tw::TypeBuilder<CarCamera>& t);

protected:
    void lateUpdate() override;
};
