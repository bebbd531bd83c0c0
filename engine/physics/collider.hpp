#pragma once
// The base of every collider. The physics world reports trigger and contact events between
// colliders; the engine passes them to every component on the objects involved.
#include <glm/vec3.hpp>

#include "engine/scene/component.hpp"

namespace tw {

class Collider : public Component {
    TW_COMPONENT(Collider, Component)
public:
    /// A trigger reports overlaps (enter, stay, leave) instead of blocking.
    bool isTrigger = false;

    static void describe(TypeBuilder<Collider>& t) { t.field("isTrigger", &Collider::isTrigger); }
};

/// A physics contact as the receiving component sees it: the other side and where it touched.
struct Collision {
    Collider* collider = nullptr;  // the other object's collider
    GameObject* gameObject = nullptr;  // the other object
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float relativeSpeed = 0.0f;
};

}  // namespace tw
