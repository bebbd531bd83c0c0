#pragma once
// The base of every collider. The physics world reports trigger and contact events between
// colliders; the engine passes them to every component on the objects involved.
//
// A collider takes part in the physics world in use while it is enabled on an active object: it
// registers on onEnable and leaves on onDisable / onDestroy (a subclass that overrides those
// hooks calls the base). Its shape comes from `geometry()`; the base class has none.
#include <glm/vec3.hpp>

#include "engine/scene/component.hpp"

namespace tw {

/// A collider's shape in its object's space, before the object's scale is applied.
struct ColliderGeometry {
    enum class Kind { None, Box, Sphere, Capsule };
    Kind kind = Kind::None;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // box: edge lengths
    float radius = 0.5f;   // sphere, capsule
    float height = 2.0f;   // capsule: end to end, caps included
    int axis = 1;          // capsule: 0 along x, 1 along y, 2 along z
    bool operator==(const ColliderGeometry&) const = default;

    static ColliderGeometry box(glm::vec3 size, glm::vec3 center) { return {Kind::Box, center, size}; }
    static ColliderGeometry sphere(float radius, glm::vec3 center) { return {Kind::Sphere, center, glm::vec3(1.0f), radius}; }
    static ColliderGeometry capsule(float radius, float height, int axis, glm::vec3 center) {
        return {Kind::Capsule, center, glm::vec3(1.0f), radius, height, axis};
    }
};

class Collider : public Component {
    TW_COMPONENT(Collider, Component)
public:
    /// A trigger reports overlaps (enter, stay, leave) instead of blocking.
    bool isTrigger = false;

    /// The shape the physics world gives this collider.
    virtual ColliderGeometry geometry() const { return {}; }

    static void describe(TypeBuilder<Collider>& t) { t.field("isTrigger", &Collider::isTrigger); }

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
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
