#pragma once
// Queries over the 2D colliders of the loaded scenes.
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/physics2d/collider2d.hpp"

namespace tw {

class Engine;

/// A layer mask that sees every layer.
inline constexpr std::uint32_t kAllLayers2D = 0xFFFFFFFFu;

/// The first enabled 2D collider on an active object (scenes in load order, depth first) whose
/// layer is in `layerMask` and whose shape contains the world point `world`; null when none.
Collider2D* overlapPoint(const Engine& engine, glm::vec2 world, std::uint32_t layerMask = kAllLayers2D);

}  // namespace tw
