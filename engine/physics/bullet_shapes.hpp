#pragma once
// Bullet shapes for colliders, the pose conversions between the scene and Bullet, and the
// point-inside test ray casts use. Internal to the Bullet world.
#include <memory>

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/collider.hpp"

namespace tw::bullet {

inline btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion toBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {float(q.w()), float(q.x()), float(q.y()), float(q.z())}; }

/// A position and a rotation in world space.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    btTransform toBt() const { return btTransform(bullet::toBt(rotation), bullet::toBt(position)); }
    static Pose fromBt(const btTransform& t) { return {toGlm(t.getOrigin()), glm::normalize(toGlm(t.getRotation()))}; }
    /// This pose seen from `frame`.
    Pose relativeTo(const Pose& frame) const {
        const glm::quat inv = glm::inverse(frame.rotation);
        return {inv * (position - frame.position), glm::normalize(inv * rotation)};
    }
    bool near(const Pose& o, float eps = 1e-6f) const;
};

/// A collider's geometry with its object's scale applied.
struct ScaledGeometry {
    ColliderGeometry::Kind kind = ColliderGeometry::Kind::None;
    glm::vec3 center{0.0f};       // in the object's (unscaled) space
    glm::vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;          // sphere, capsule
    float halfSegment = 0.5f;     // capsule: half the length of the straight part
    int axis = 1;
};

ScaledGeometry scaleGeometry(const ColliderGeometry& g, glm::vec3 scale);

/// The shape for `g`; null for ColliderGeometry::Kind::None.
std::unique_ptr<btCollisionShape> makeShape(const ScaledGeometry& g);

/// The pose of the shape's centre for an object at `object`.
Pose shapePose(const Pose& object, const ScaledGeometry& g);

/// True when `point` (world space) lies strictly inside the shape placed at `at`.
bool contains(const ScaledGeometry& g, const Pose& at, glm::vec3 point);

}  // namespace tw::bullet
