/*
 * Moves the object up and down on trigger events: contacts tagged "PlayerC" only set flags, and
 * update turns those into movement and clears them at the height limits. The limits are tested
 * against i, the height lift last stored.
 */
#include "game/missions/bridge_uper.hpp"

#include "engine/loop/engine.hpp"
#include "engine/physics/collider.hpp"

namespace {
constexpr float kSpeed = 2.0f;  // units a second, up or down
constexpr float kTop = 30.0f;
constexpr float kRest = 11.0f;
}  // namespace

void BridgeUper::onTriggerEnter(tw::Collider& other) {
    if (other.gameObject().compareTag("PlayerC")) uper = true;
}

void BridgeUper::onTriggerExit(tw::Collider& other) {
    if (!other.gameObject().compareTag("PlayerC")) return;
    uper = false;
    lower = true;
}

void BridgeUper::lift(float dy) {
    tw::Transform& t = transform();
    t.setPosition(t.position() + glm::vec3(0.0f, dy, 0.0f));
    i = t.position().y;
}

void BridgeUper::update() {
    const float dt = static_cast<float>(engine().time().deltaTime());
    if (uper && !lower) lift(kSpeed * dt);
    // Tested after the move, so the object can pass 30 by up to one frame's step.
    if (i > kTop) uper = false;
    if (lower && !uper) lift(-kSpeed * dt);
    if (i <= kRest) lower = false;
}
