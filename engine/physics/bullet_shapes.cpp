/*
 * Turns a collider's geometry into the sizes, shapes and poses that Bullet works with.
 * scaleGeometry applies the object's scale first; makeShape, shapePose and contains then all take
 * its result, so the solid shape and the inside test agree on one set of sizes.
 */
#include "engine/physics/bullet_shapes.hpp"

#include <algorithm>
#include <cmath>

namespace tw::bullet {

namespace {
// Floor for half extents and radii, so that a zero size or scale still gives a shape with some
// volume.
constexpr float kMinExtent = 1e-4f;
// Bullet keeps a collision margin inside box shapes; thin boxes get a thinner one.
constexpr float kBoxMargin = 0.04f;
}  // namespace

bool Pose::near(const Pose& o, float eps) const {
    // q and -q are the same rotation, hence the absolute value. The dot is the cosine of half the
    // angle between them, so an eps of 1e-6 lets about 0.0028 rad pass.
    return glm::all(glm::lessThanEqual(glm::abs(position - o.position), glm::vec3(eps))) &&
           std::abs(glm::dot(rotation, o.rotation)) >= 1.0f - eps;
}

ScaledGeometry scaleGeometry(const ColliderGeometry& g, glm::vec3 scale) {
    const glm::vec3 s = glm::abs(scale);
    ScaledGeometry out;
    out.kind = g.kind;
    // The centre keeps the sign of the scale, so a mirrored object mirrors its offset, while sizes
    // use the absolute scale.
    out.center = g.center * scale;
    out.axis = std::clamp(g.axis, 0, 2);
    switch (g.kind) {
        case ColliderGeometry::Kind::None: break;
        case ColliderGeometry::Kind::Box:
            out.halfExtents = glm::max(glm::abs(g.size) * s * 0.5f, glm::vec3(kMinExtent));
            break;
        case ColliderGeometry::Kind::Sphere:
            out.radius = std::max(std::abs(g.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
            break;
        case ColliderGeometry::Kind::Capsule: {
            const int a = out.axis;
            // The radius follows the larger scale across the axis. Radius 0.5 and height 2 along y
            // at scale (1, 3, 2) give radius 1, length 6 and halfSegment 2; a length below the
            // diameter leaves halfSegment 0, a sphere.
            const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
            out.radius = std::max(std::abs(g.radius) * across, kMinExtent);
            const float length = std::abs(g.height) * s[a];
            out.halfSegment = std::max(length * 0.5f - out.radius, 0.0f);
            break;
        }
    }
    return out;
}

std::unique_ptr<btCollisionShape> makeShape(const ScaledGeometry& g) {
    switch (g.kind) {
        case ColliderGeometry::Kind::None: return nullptr;
        case ColliderGeometry::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(toBt(g.halfExtents));
            const float smallest = std::min({g.halfExtents.x, g.halfExtents.y, g.halfExtents.z});
            // A half extent of 0.05 gets a margin of 0.01; from 0.2 upward the full 0.04 applies.
            box->setMargin(std::min(kBoxMargin, smallest * 0.2f));
            return box;
        }
        case ColliderGeometry::Kind::Sphere: return std::make_unique<btSphereShape>(g.radius);
        case ColliderGeometry::Kind::Capsule: {
            // Bullet's capsule height leaves out the caps, so it takes only the straight part.
            const btScalar straight = g.halfSegment * 2.0f;
            if (g.axis == 0) return std::make_unique<btCapsuleShapeX>(g.radius, straight);
            if (g.axis == 2) return std::make_unique<btCapsuleShapeZ>(g.radius, straight);
            return std::make_unique<btCapsuleShape>(g.radius, straight);
        }
    }
    return nullptr;
}

Pose shapePose(const Pose& object, const ScaledGeometry& g) {
    return {object.position + object.rotation * g.center, object.rotation};
}

bool contains(const ScaledGeometry& g, const Pose& at, glm::vec3 point) {
    // `at` must come from shapePose: g.center is not added here.
    const glm::vec3 local = glm::inverse(at.rotation) * (point - at.position);
    switch (g.kind) {
        case ColliderGeometry::Kind::None: return false;
        case ColliderGeometry::Kind::Box: return glm::all(glm::lessThan(glm::abs(local), g.halfExtents));
        case ColliderGeometry::Kind::Sphere: return glm::dot(local, local) < g.radius * g.radius;
        case ColliderGeometry::Kind::Capsule: {
            glm::vec3 nearest(0.0f);
            nearest[g.axis] = std::clamp(local[g.axis], -g.halfSegment, g.halfSegment);
            const glm::vec3 d = local - nearest;
            return glm::dot(d, d) < g.radius * g.radius;
        }
    }
    return false;
}

}  // namespace tw::bullet
