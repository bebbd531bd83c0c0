#pragma once
// A sphere-shaped collider of `radius` around `center`, in the object's space. Under a scale
// that differs per axis the largest axis scale sets the radius.
#include "engine/physics/collider.hpp"

namespace tw {

class SphereCollider : public Collider {
    TW_COMPONENT(SphereCollider, Collider)
public:
    float radius = 0.5f;
    glm::vec3 center{0.0f};

    ColliderGeometry geometry() const override { return ColliderGeometry::sphere(radius, center); }

    static void describe(TypeBuilder<SphereCollider>& t) {
        t.field("radius", &SphereCollider::radius).field("center", &SphereCollider::center);
    }
};

}  // namespace tw
