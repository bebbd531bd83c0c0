#include "kits/carcontroller/car_camera.hpp"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/loop/engine.hpp"

void CarCamera::describe(tw::TypeBuilder<CarCamera>& t) {
    t.field("playerCar", &CarCamera::playerCar)
        .field("cameraMode", &CarCamera::cameraMode, {{"TPS", 0}, {"FPS", 1}, {"TOP", 2}, {"FIXED", 3}})
        .field("cameraSwitchCount", &CarCamera::cameraSwitchCount)
        .field("tpsDistance", &CarCamera::tpsDistance)
        .field("tpsHeight", &CarCamera::tpsHeight)
        .field("followSpeed", &CarCamera::followSpeed)
        .field("fpsOffset", &CarCamera::fpsOffset)
        .field("topHeight", &CarCamera::topHeight)
        .op("ChangeCamera", &CarCamera::ChangeCamera);
}

void CarCamera::ChangeCamera() {
    ++cameraSwitchCount;
    if (cameraSwitchCount >= modeCount || cameraSwitchCount < 0) cameraSwitchCount = 0;
    cameraMode = static_cast<CameraMode>(cameraSwitchCount);
}

void CarCamera::lateUpdate() {
    const CarController* car = playerCar.get();
    if (car == nullptr) return;
    const tw::Transform& goal = car->transform();
    tw::Transform& t = transform();
    switch (cameraMode) {
        case CameraMode::TPS: {
            glm::vec3 behind = -goal.forward();
            behind.y = 0;
            if (glm::length(behind) < 1e-4f) behind = glm::vec3(0, 0, -1);
            const glm::vec3 place = goal.position() + glm::normalize(behind) * tpsDistance + glm::vec3(0, tpsHeight, 0);
            const float dt = static_cast<float>(engine().time().deltaTime());
            t.setPosition(t.position() + (place - t.position()) * (1.0f - std::exp(-followSpeed * dt)));
            t.lookAt(goal.position());
            break;
        }
        case CameraMode::FPS:
            t.setPosition(goal.transformPoint(fpsOffset));
            t.setRotation(goal.rotation());
            break;
        case CameraMode::TOP:
            t.setPosition(goal.position() + glm::vec3(0, topHeight, 0));
            t.lookAt(goal.position(), goal.forward());
            break;
        case CameraMode::FIXED: t.lookAt(goal.position()); break;
    }
}
