#pragma once
// Where a collider stands on the water plane, seen from above: the outline the level map draws
// and the autopilot's chart of the water steers around.
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/game_object.hpp"

namespace tw {

/// The convex outline (world x, z; counter-clockwise) of the collider on `object`: a box as its
/// box, a sphere or capsule as the box around it; empty without a collider.
std::vector<glm::vec2> colliderFootprint(const GameObject& object);

/// The outline of a box given in `object`'s space (its centre and size before the object's scale).
std::vector<glm::vec2> boxFootprint(const GameObject& object, glm::vec3 centre, glm::vec3 size);

/// The lowest and highest world y the collider on `object` reaches (both 0 without one).
std::pair<float, float> colliderHeights(const GameObject& object);

/// Whether `p` lies inside the convex outline `outline` (counter-clockwise).
bool insideFootprint(const std::vector<glm::vec2>& outline, glm::vec2 p);

}  // namespace tw
