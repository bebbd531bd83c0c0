/*
 * Tests points against 2D shapes, the box in its object's own coordinates and the circle in world
 * space.
 */
#include "engine/physics2d/collider2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/transform.hpp"

namespace tw {

glm::vec2 Collider2D::toShape(glm::vec2 world) const {
    // Taking the object's own z puts the point at the object's depth before it is transformed
    // back.
    const glm::vec3 local = transform().inverseTransformPoint(glm::vec3(world, transform().position().z));
    return glm::vec2(local) - offset;
}

bool BoxCollider2D::overlapsPoint(glm::vec2 world) const {
    const glm::vec2 p = toShape(world);
    return std::abs(p.x) <= size.x * 0.5f && std::abs(p.y) <= size.y * 0.5f;
}

bool CircleCollider2D::overlapsPoint(glm::vec2 world) const {
    const glm::vec3 scale = transform().lossyScale();
    // A mirrored object has a negative scale, hence abs: radius 0.5 under scale (2, -3) gives 1.5.
    const float r = radius * std::max(std::abs(scale.x), std::abs(scale.y));
    const glm::vec3 centre = transform().transformPoint(glm::vec3(offset, 0.0f));
    const glm::vec2 d = world - glm::vec2(centre);
    return d.x * d.x + d.y * d.y <= r * r;
}

}  // namespace tw
