#pragma once
// Ray casts for game code, through the engine's physics world.
#include <cstdint>
#include <limits>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/physics/physics_world.hpp"

namespace tw {

class Engine;

/// The nearest collider along the ray from `origin` in `direction` within `maxDistance`, on a
/// layer of `layerMask`, triggers left out unless asked for; colliders containing the origin
/// are not hit. Nothing is hit when the engine has no physics world.
std::optional<RaycastHit> raycast(Engine& engine, glm::vec3 origin, glm::vec3 direction,
                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                  std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);

}  // namespace tw
