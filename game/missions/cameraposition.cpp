#include "game/missions/cameraposition.hpp"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/loop/engine.hpp"

namespace {
constexpr float kCircleSpeed = 15.0f;  // degrees a second
constexpr float kPitchLimit = 0.6f;    // the rotation quaternion's x component

/// Spherical interpolation of two points as vectors from the origin: the direction turns along
/// the great circle while the length goes linearly from one to the other.
glm::vec3 slerpPoints(glm::vec3 a, glm::vec3 b, float t) {
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const glm::vec3 da = a / la;
    const glm::vec3 db = b / lb;
    const float angle = std::acos(std::clamp(glm::dot(da, db), -1.0f, 1.0f));
    const float length = la + (lb - la) * t;
    if (angle < 1e-5f) return glm::normalize(da + (db - da) * t) * length;
    const float s = std::sin(angle);
    const glm::vec3 d = da * (std::sin((1.0f - t) * angle) / s) + db * (std::sin(t * angle) / s);
    return d * length;
}
}  // namespace

void cameraposition::update() {
    tw::Transform& cam = Cameraa->transform();
    const float dt = static_cast<float>(engine().time().deltaTime());
    if (camLerp) {
        const tw::Transform& view = Targetedpofrocame->transform();
        const float t = std::clamp(dt, 0.0f, 1.0f);
        cam.setRotation(glm::slerp(cam.rotation(), view.rotation(), t));
        cam.setPosition(slerpPoints(cam.position(), view.position(), t));
    }
    if (cam.rotation().x > kPitchLimit || !camLerp) {
        camLerp = false;
        cam.setRotation(glm::angleAxis(glm::radians(kCircleSpeed * dt), glm::vec3(0.0f, 1.0f, 0.0f)) * cam.rotation());
    }
}
