#pragma once
// 2D colliders in the x-y plane of their object, for picking what lies under a point (taps on
// 2D pictures). Each collider sits on one of 32 layers; queries take a mask of layers.
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/scene/component.hpp"

namespace tw {

class Collider2D : public Component {
    TW_COMPONENT(Collider2D, Component)
public:
    /// The collider's layer, 0 to 31; a query with layer mask m sees it when bit `layer` of m is set.
    int layer = 0;
    /// Centre of the shape relative to the object, in the object's own units.
    glm::vec2 offset{0.0f};

    /// True when the world point `world` (x, y) lies inside the shape (edges included).
    virtual bool overlapsPoint(glm::vec2 world) const = 0;

    static void describe(TypeBuilder<Collider2D>& t) { t.field("layer", &Collider2D::layer).field("offset", &Collider2D::offset); }

protected:
    /// `world` in the object's own x-y coordinates, relative to `offset`.
    glm::vec2 toShape(glm::vec2 world) const;
};

/// A rectangle of `size` (object units), turned and scaled with its object.
class BoxCollider2D : public Collider2D {
    TW_COMPONENT(BoxCollider2D, Collider2D)
public:
    glm::vec2 size{1.0f};

    bool overlapsPoint(glm::vec2 world) const override;

    static void describe(TypeBuilder<BoxCollider2D>& t) { t.field("size", &BoxCollider2D::size); }
};

/// A circle of `radius`, scaled by the larger of its object's x and y scales.
class CircleCollider2D : public Collider2D {
    TW_COMPONENT(CircleCollider2D, Collider2D)
public:
    float radius = 0.5f;

    bool overlapsPoint(glm::vec2 world) const override;

    static void describe(TypeBuilder<CircleCollider2D>& t) { t.field("radius", &CircleCollider2D::radius); }
};

}  // namespace tw
