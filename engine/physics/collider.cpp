/*
 * Registers colliders with the engine's physics world when enabled and takes them out when
 * disabled or destroyed; without a world the hooks do nothing.
 */
#include "engine/physics/collider.hpp"

#include "engine/loop/engine.hpp"
#include "engine/physics/physics_world.hpp"

namespace tw {

void Collider::onEnable() {
    if (PhysicsWorld* world = engine().physicsWorld()) world->addCollider(*this);
}

void Collider::onDisable() {
    if (PhysicsWorld* world = engine().physicsWorld()) world->removeCollider(*this);
}

void Collider::onDestroy() {
    if (PhysicsWorld* world = engine().physicsWorld()) world->removeCollider(*this);
}

}  // namespace tw
