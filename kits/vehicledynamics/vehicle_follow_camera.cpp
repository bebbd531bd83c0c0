/*
 * Moves the camera part of the way towards a spot level behind the target in each late update,
 * then turns it to look there.
 */
#include "kits/vehicledynamics/vehicle_follow_camera.hpp"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/loop/engine.hpp"

void VehicleFollowCamera::lateUpdate() {
    const tw::Transform& goal = target->transform();
    glm::vec3 behind = -goal.forward();
    behind.y = 0;
    if (glm::length(behind) < 1e-4f) behind = glm::vec3(0, 0, -1);
    const glm::vec3 place = goal.position() + glm::normalize(behind) * distance + glm::vec3(0, height, 0);
    const float dt = static_cast<float>(engine().time().deltaTime());
    // Exponential, so two half-length frames cover the same share as one whole frame.
    const float share = 1.0f - std::exp(-followSpeed * dt);
    tw::Transform& t = transform();
    t.setPosition(t.position() + (place - t.position()) * share);
    t.lookAt(goal.position() + glm::vec3(0, lookHeight, 0));
}
