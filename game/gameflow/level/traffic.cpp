#include "game/gameflow/level/traffic.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/errors.hpp"
#include "engine/loop/engine.hpp"
#include "engine/physics/collider.hpp"

namespace {

constexpr std::size_t kWheelCount = 4;

/// `from` turned toward `to` by at most `maxRadians`, keeping its length. Facing straight away,
/// it turns about the axis nearest the world vertical (the x axis for a vertical `from`).
glm::vec3 rotateTowards(glm::vec3 from, glm::vec3 to, float maxRadians) {
    const float fromLength = glm::length(from), toLength = glm::length(to);
    if (fromLength < 1e-6f || toLength < 1e-6f) return from;
    const glm::vec3 a = from / fromLength, b = to / toLength;
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    if (angle <= maxRadians) return b * fromLength;
    glm::vec3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-6f) {
        const glm::vec3 up(0, 1, 0);
        axis = up - a * glm::dot(a, up);
        if (glm::length(axis) < 1e-6f) axis = glm::vec3(1, 0, 0);
    }
    return glm::angleAxis(maxRadians, glm::normalize(axis)) * a * fromLength;
}

}  // namespace

void Traffic::start() {
    engine().log().info("waypoints childs count Traffic " + std::to_string(waypoints->childCount()));
}

void Traffic::update() {
    const float dt = static_cast<float>(engine().time().deltaTime());
    tw::Transform& t = transform();
    // Read before the move, which leaves the heading as it is (and the pose to work out again).
    const glm::vec3 forward = t.forward();
    t.translate({0.0f, 0.0f, speed * dt});
    const glm::vec3 toMarker = waypoints->child(static_cast<std::size_t>(i)).transform().position() - t.position();
    const glm::vec3 heading = rotateTowards(forward, toMarker, Traffic::kTurnRate * dt);
    t.lookAt(t.position() + heading, glm::vec3(0, 1, 0));
    // The same turn for every wheel, worked out once; none when they do not spin.
    const float spin = speed * wheel_rotation_speed * dt;
    const glm::quat turn(glm::radians(glm::vec3(spin, 0.0f, 0.0f)));
    for (std::size_t w = 0; w < kWheelCount; ++w) {
        if (w >= wheels.size()) throw tw::SceneSetupError("Traffic has no wheel " + std::to_string(w));
        tw::Transform& wheel = wheels[w]->transform();
        if (spin != 0.0f) wheel.rotate(turn);
    }
}

void Traffic::onTriggerEnter(tw::Collider& other) {
    tw::GameObject& marker = other.gameObject();
    if (!marker.compareTag("P")) return;
    ++i;
    engine().log().info("traffic " + std::to_string(i));
    marker.setActive(false);
    tw::GameObject& group = *waypoints;
    if (i == static_cast<int>(group.childCount())) {
        i = 0;
        group.child(0).setActive(true);
        startRoutine(showMarkersLater());
    }
}

tw::Routine Traffic::showMarkersLater() {
    co_await tw::wait::seconds(Traffic::kShowAgainAfter);
    for (const auto& marker : waypoints->children()) marker->setActive(true);
}
