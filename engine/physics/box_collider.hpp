#pragma once
// A box-shaped collider: `size` edge lengths around `center`, in the object's space (the
// object's scale applies on top).
#include "engine/physics/collider.hpp"

namespace tw {

class BoxCollider : public Collider {
    TW_COMPONENT(BoxCollider, Collider)
public:
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};

    ColliderGeometry geometry() const override { return ColliderGeometry::box(size, center); }

    static void describe(TypeBuilder<BoxCollider>& t) { t.field("size", &BoxCollider::size).field("center", &BoxCollider::center); }
};

}  // namespace tw
