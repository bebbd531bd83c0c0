/*
 * Works out a place for the camera from the target's transform, moves it there by the damping and
 * then turns it. lateUpdate and Snap both go through follow, where a negative time step means a
 * jump. Only the position is damped; the rotation is set in full each time.
 */
#include "engine/render/camera_follow.hpp"

#include <cmath>

#include "engine/loop/engine.hpp"

namespace tw {

void CameraFollow::describe(TypeBuilder<CameraFollow>& t) {
    t.field("target", &CameraFollow::target)
        .field("mode", &CameraFollow::mode, {{"Chase", 0}, {"TopDown", 1}, {"LookAt", 2}, {"Mounted", 3}})
        .field("distance", &CameraFollow::distance)
        .field("height", &CameraFollow::height)
        .field("lookHeight", &CameraFollow::lookHeight)
        .field("offset", &CameraFollow::offset)
        .field("damping", &CameraFollow::damping)
        .op("Snap", &CameraFollow::Snap);
}

void CameraFollow::Snap() { follow(-1); }

void CameraFollow::lateUpdate() {
    if (!target) return;
    follow(placed_ ? static_cast<float>(engine().time().unscaledDeltaTime()) : -1.0f);
}

void CameraFollow::follow(float dt) {
    GameObject* t = target.get();
    if (t == nullptr) return;
    Transform& self = transform();
    const Transform& goal = t->transform();
    const glm::vec3 up(0, 1, 0);
    // Behind the target on the level: its forward with the climb taken out.
    glm::vec3 ahead = goal.forward();
    // A target facing straight up or down has no level direction left, so +z is used rather than
    // normalizing a zero vector.
    ahead.y = 0;
    ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
    const glm::vec3 look = goal.position() + up * lookHeight;

    glm::vec3 place = self.position();
    switch (mode) {
        case Mode::Chase: place = goal.position() - ahead * distance + up * height; break;
        case Mode::TopDown: place = goal.position() - ahead * distance + up * height; break;
        case Mode::LookAt: break;
        case Mode::Mounted: place = goal.transformPoint(offset); break;
    }
    // Without damping, or on the first frame, the camera is at its place at once.
    const float k = (dt < 0 || damping <= 0) ? 1.0f : 1.0f - std::exp(-damping * dt);
    // The exponential makes the approach independent of frame rate: at damping 5 and 1/60 s, k is
    // about 0.08. The move comes before lookAt, so the camera aims from its new position.
    self.setPosition(self.position() + (place - self.position()) * k);
    if (mode == Mode::Mounted) self.setRotation(goal.rotation());
    else if (mode == Mode::TopDown) self.lookAt(look, ahead);
    else self.lookAt(look);
    // Set only after a real placement, so a camera whose target arrives late still jumps on that
    // first frame.
    placed_ = true;
}

}  // namespace tw
