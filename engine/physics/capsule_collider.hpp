#pragma once
// A capsule-shaped collider: a cylinder with half-sphere caps, `height` long end to end (never
// less than the diameter) along `axis`, of `radius`, around `center`, in the object's space.
#include "engine/physics/collider.hpp"

namespace tw {

enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
    TW_COMPONENT(CapsuleCollider, Collider)
public:
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleAxis axis = CapsuleAxis::Y;
    glm::vec3 center{0.0f};

    ColliderGeometry geometry() const override {
        return ColliderGeometry::capsule(radius, height, static_cast<int>(axis), center);
    }

    static void describe(TypeBuilder<CapsuleCollider>& t) {
        t.field("radius", &CapsuleCollider::radius)
            .field("height", &CapsuleCollider::height)
            .field("axis", &CapsuleCollider::axis, {{"X", 0}, {"Y", 1}, {"Z", 2}})
            .field("center", &CapsuleCollider::center);
    }
};

}  // namespace tw
