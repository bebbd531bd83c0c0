/*
 * Forwards a ray cast to the engine's physics world; an engine without one gives the same empty
 * result as a miss.
 */
#include "engine/physics/raycast.hpp"

#include "engine/loop/engine.hpp"

namespace tw {

std::optional<RaycastHit> raycast(Engine& engine, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  std::uint32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld* world = engine.physicsWorld();
    if (world == nullptr) return std::nullopt;
    return world->raycast(origin, direction, maxDistance, layerMask, triggers);
}

}  // namespace tw
