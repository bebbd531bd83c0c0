/*
 * Moves its object along the positions of the path object's children, turning it towards the point
 * it is heading for. update spends the frame's travel point by point and asks advance for the next
 * target, which depends on the mode; target_, step_ and waiting_ carry the progress between
 * frames. The points are read again each frame, so a path that moves is followed.
 */
#include "kits/waypoints/waypoint_mover.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/loop/engine.hpp"

void WaypointMover::describe(tw::TypeBuilder<WaypointMover>& t) {
    t.field("path", &WaypointMover::path)
        .field("speed", &WaypointMover::speed)
        .field("turnSpeed", &WaypointMover::turnSpeed)
        .field("mode", &WaypointMover::mode, {{"Once", 0}, {"Loop", 1}, {"PingPong", 2}})
        .field("startIndex", &WaypointMover::startIndex)
        .field("waitAtPoints", &WaypointMover::waitAtPoints)
        .field("keepUpright", &WaypointMover::keepUpright)
        .field("isMoving", &WaypointMover::isMoving)
        .op("StopMoving", &WaypointMover::StopMoving)
        .op("StartMoving", &WaypointMover::StartMoving)
        .op("Restart", &WaypointMover::Restart);
}

// Sets only the progress: the object stays where it is and isMoving is unchanged. A startIndex of
// 9 on four points becomes 3.
void WaypointMover::Restart() {
    const int count = static_cast<int>(points().size());
    target_ = count > 0 ? std::clamp(startIndex, 0, count - 1) : 0;
    step_ = 1;
    waiting_ = 0.0f;
}

std::vector<glm::vec3> WaypointMover::points() const {
    std::vector<glm::vec3> out;
    if (const tw::GameObject* p = path.get())
        for (const auto& child : p->children()) out.push_back(child->transform().position());
    return out;
}

bool WaypointMover::advance(int count) {
    // A single point has no next one, so the mover stops there in every mode.
    if (count < 2) return false;
    const int next = target_ + step_;
    if (next >= 0 && next < count) {
        target_ = next;
        return true;
    }
    switch (mode) {
        case Mode::Once: return false;
        case Mode::Loop: target_ = step_ > 0 ? 0 : count - 1; return true;
        case Mode::PingPong:
            // With three points and target 2 going up, the step becomes -1 and the target 1, so
            // the end point is not visited twice.
            step_ = -step_;
            target_ += step_;
            return true;
    }
    return false;
}

void WaypointMover::turnToward(glm::vec3 direction, float dt) {
    if (keepUpright) direction.y = 0.0f;
    // Nothing is left to face when an upright mover travels straight up or down.
    if (glm::length(direction) < 1e-5f) return;
    tw::Transform& t = transform();
    const glm::quat wanted = glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0));
    if (turnSpeed <= 0.0f) {
        t.setRotation(wanted);
        return;
    }
    const glm::quat now = t.rotation();
    // The absolute value is taken because q and -q are the same rotation; the clamp keeps rounding
    // from pushing acos out of its range.
    const float angle = glm::degrees(2.0f * std::acos(std::clamp(std::abs(glm::dot(now, wanted)), 0.0f, 1.0f)));
    // At 90 degrees per second and 0.1 s, 9 of 45 degrees give a share of 0.2. An angle of 0 takes
    // the first branch, so it never divides.
    const float share = angle <= turnSpeed * dt ? 1.0f : turnSpeed * dt / angle;
    t.setRotation(glm::slerp(now, wanted, share));
}

void WaypointMover::update() {
    if (!isMoving) return;
    const std::vector<glm::vec3> at = points();
    if (at.empty()) return;
    float dt = static_cast<float>(engine().time().deltaTime());
    if (waiting_ > 0.0f) {
        // Time left after the wait is still travelled: 0.02 s of waiting in a 0.05 s frame leaves
        // 0.03 s.
        const float waited = std::min(waiting_, dt);
        waiting_ -= waited;
        dt -= waited;
        if (dt <= 0.0f) return;
    }
    tw::Transform& t = transform();
    // Points in the same place use up no travel, so the loop below is capped at one pass more than
    // there are points.
    float travel = speed * dt;
    // Passes as many points as this frame's travel reaches, so a fast mover keeps to the path.
    for (int guard = 0; guard < static_cast<int>(at.size()) + 1 && travel > 0.0f; ++guard) {
        const glm::vec3 goal = at[static_cast<std::size_t>(std::clamp(target_, 0, static_cast<int>(at.size()) - 1))];
        const glm::vec3 way = goal - t.position();
        const float distance = glm::length(way);
        if (distance > travel) {
            t.setPosition(t.position() + way / distance * travel);
            turnToward(way, dt);
            return;
        }
        t.setPosition(goal);
        travel -= distance;
        if (!advance(static_cast<int>(at.size()))) {
            isMoving = false;
            return;
        }
        if (waitAtPoints > 0.0f) {
            // The rest of this frame's travel is dropped when a wait begins.
            waiting_ = waitAtPoints;
            return;
        }
    }
}
