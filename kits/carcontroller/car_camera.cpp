/*
 * Translates the kit's camera mode into a mode of the base CameraFollow on each late update and
 * leaves the placing of the camera to the base class. `cameraMode` alone decides the view; the
 * counter matters only when the camera is switched.
 */
#include "kits/carcontroller/car_camera.hpp"

#include "engine/scene/game_object.hpp"

void CarCamera::describe(tw::TypeBuilder<CarCamera>& t) {
    t.field("playerCar", &CarCamera::playerCar)
        .field("cameraMode", &CarCamera::cameraMode, {{"TPS", 0}, {"FPS", 1}, {"TOP", 2}, {"FIXED", 3}})
        .field("cameraSwitchCount", &CarCamera::cameraSwitchCount)
        .field("topHeight", &CarCamera::topHeight)
        .op("ChangeCamera", &CarCamera::ChangeCamera);
}

void CarCamera::ChangeCamera() {
    ++cameraSwitchCount;
    // Counting comes first, so 3 becomes 4 and wraps to 0. A written value of 9 or -5 also ends at
    // 0, which keeps the cast inside the enum.
    if (cameraSwitchCount >= modeCount || cameraSwitchCount < 0) cameraSwitchCount = 0;
    cameraMode = static_cast<CameraMode>(cameraSwitchCount);
}

void CarCamera::lateUpdate() {
    CarController* car = playerCar.get();
    if (car == nullptr) return;
    target = car->gameObject();
    switch (cameraMode) {
        case CameraMode::TPS: mode = Mode::Chase; break;
        case CameraMode::FPS: mode = Mode::Mounted; break;
        case CameraMode::FIXED: mode = Mode::LookAt; break;
        case CameraMode::TOP: {
            // Straight above, whatever the third-person place is.
            mode = Mode::TopDown;
            // The top view borrows `distance` and `height` for one base call; without putting them
            // back, the third-person view would lose its place.
            const float behind = distance, above = height;
            distance = 0.0f;
            height = topHeight;
            CameraFollow::lateUpdate();
            distance = behind;
            height = above;
            return;
        }
    }
    CameraFollow::lateUpdate();
}
