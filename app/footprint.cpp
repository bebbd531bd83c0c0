/*
 * Turns colliders and boxes into convex outlines on the ground plane, where world x and z become
 * the two coordinates of a 2D point. A shape is reduced to a box in its object's space, its eight
 * corners are carried into the world, their heights are dropped and a convex hull is drawn round
 * what remains. Round colliders seen end-on leave this path early and become a polygon around a
 * circle. Outlines run counter-clockwise, which the inside test depends on. An object without a
 * collider gives an empty outline.
 */
#include "app/footprint.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/collider.hpp"

namespace tw {
namespace {

/// The convex hull of `points` (monotone chain), counter-clockwise.
std::vector<glm::vec2> hull(std::vector<glm::vec2> points) {
    // The chain needs its points ordered by x, then y. Sorting also brings equal points together,
    // which unique needs to remove them.
    std::sort(points.begin(), points.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    const auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<glm::vec2> out(points.size() * 2);
    std::size_t k = 0;
    // The lower chain runs from left to right. A cross product of zero or less means a right turn
    // or a straight run, so the middle point is dropped and collinear points don't stay as
    // corners.
    for (const glm::vec2 p : points) {
        while (k >= 2 && cross(out[k - 2], out[k - 1], p) <= 0) --k;
        out[k++] = p;
    }
    // The upper chain runs back from the last point but one, as i is lowered before its first use.
    // The bound k + 1 keeps the pops from eating into the finished lower chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(out[k - 2], out[k - 1], points[i]) <= 0) --k;
        out[k++] = points[i];
    }
    // The upper chain ends on the point the lower one began with, so that repeat is cut off.
    out.resize(k - 1);
    return out;
}

/// The collider's box in its object's space (centre and size before the object's scale).
bool colliderBox(const GameObject& object, glm::vec3& centre, glm::vec3& size) {
    const Collider* collider = object.getComponent<Collider>();
    if (collider == nullptr) return false;
    const ColliderGeometry g = collider->geometry();
    centre = g.center;
    switch (g.kind) {
    case ColliderGeometry::Kind::Box:
        size = g.size;
        return true;
    case ColliderGeometry::Kind::Sphere:
        size = glm::vec3(g.radius * 2.0f);
        return true;
    case ColliderGeometry::Kind::Capsule:
        size = glm::vec3(g.radius * 2.0f);
        // The height counts the round ends, so a capsule shorter than its diameter is treated as a
        // sphere.
        size[g.axis] = std::max(g.height, g.radius * 2.0f);
        return true;
    case ColliderGeometry::Kind::None:
        break;
    }
    return false;
}

/// The eight corners of a box in `object`'s space, in the world.
std::vector<glm::vec3> worldCorners(const GameObject& object, glm::vec3 centre, glm::vec3 size) {
    const Transform& t = object.transform();
    const glm::vec3 scale = t.lossyScale();
    const glm::quat rotation = t.rotation();
    std::vector<glm::vec3> corners;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the side on x, y and z: i = 5 gives (+, -, +).
        const glm::vec3 corner = centre + size * 0.5f * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        corners.push_back(t.position() + rotation * (corner * scale));
    }
    return corners;
}

/// The eight corners of the collider's box in the world; none without a collider.
std::vector<glm::vec3> worldCorners(const GameObject& object) {
    glm::vec3 centre, size;
    if (!colliderBox(object, centre, size)) return {};
    return worldCorners(object, centre, size);
}

// Corners may come in any order, even mirrored by a negative scale, as the hull sets the winding
// itself.
std::vector<glm::vec2> flatHull(const std::vector<glm::vec3>& corners) {
    std::vector<glm::vec2> flat;
    for (const glm::vec3 c : corners) flat.emplace_back(c.x, c.z);
    return hull(std::move(flat));
}

}  // namespace

std::vector<glm::vec2> boxFootprint(const GameObject& object, glm::vec3 centre, glm::vec3 size) { return flatHull(worldCorners(object, centre, size)); }

std::vector<glm::vec2> colliderFootprint(const GameObject& object) {
    // A sphere, or a capsule standing upright, is a disc from above (drawn as a 16-gon).
    if (const Collider* collider = object.getComponent<Collider>()) {
        const ColliderGeometry g = collider->geometry();
        const bool upright = g.kind == ColliderGeometry::Kind::Sphere || (g.kind == ColliderGeometry::Kind::Capsule && g.axis == 1);
        const Transform& t = object.transform();
        const glm::vec3 scale = glm::abs(t.lossyScale());
        // The disc holds only when x and z are scaled alike and the object's up axis is within
        // about 2.6 degrees of vertical, either way up. Anything else falls through to the hull of
        // its box.
        if (upright && std::abs(scale.x - scale.z) < 1e-4f && std::abs(t.up().y) > 0.999f) {
            const glm::vec3 centre = t.position() + t.rotation() * (g.center * t.lossyScale());
            const float radius = g.radius * scale.x;
            std::vector<glm::vec2> disc;
            constexpr int kSides = 16;
            for (int k = 0; k < kSides; ++k) {
                const float a = 2.0f * 3.14159265f * static_cast<float>(k) / kSides;
                // The polygon's sides touch the circle's outside: corners a little further out.
                const float reach = radius / std::cos(3.14159265f / kSides);
                disc.emplace_back(centre.x + std::cos(a) * reach, centre.z + std::sin(a) * reach);
            }
            return disc;
        }
    }
    return flatHull(worldCorners(object));
}

// Heights come from the box corners even for round shapes, so a tilted sphere can report more than
// its true reach.
std::pair<float, float> colliderHeights(const GameObject& object) {
    const std::vector<glm::vec3> corners = worldCorners(object);
    if (corners.empty()) return {0.0f, 0.0f};
    float low = corners[0].y, high = corners[0].y;
    for (const glm::vec3 c : corners) {
        low = std::min(low, c.y);
        high = std::max(high, c.y);
    }
    return {low, high};
}

bool insideFootprint(const std::vector<glm::vec2>& outline, glm::vec2 p) {
    if (outline.size() < 3) return false;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        // A negative cross product puts p to the right of an edge, hence outside. Zero passes, so
        // points on the border count as inside.
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0.0f) return false;
    }
    return true;
}

}  // namespace tw
