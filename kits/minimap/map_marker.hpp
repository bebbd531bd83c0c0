#pragma once
// A minimap marker on a world object: every minimap shows it while its `isActive` flag is on
// and its object is active. A Dot is a square of `size` (reference units) at the object; an
// Area is the rectangle `area` (world units, x by z) under the object, turned with it: a
// field, a yard; a Pointer is a triangle of `size` pointing where the object heads: the
// player. Areas are drawn first, then dots, then pointers; within each, lower `order` first.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/component.hpp"

class MapMarker : public tw::Component {
    TW_COMPONENT(MapMarker, tw::Component)
public:
    enum class Shape { Dot, Area, Pointer };

    /// The marker's switch: shown on the minimaps while on.
    bool isActive = true;
    Shape shape = Shape::Dot;
    glm::vec4 color{1.0f, 0.85f, 0.1f, 1.0f};
    /// Dot and Pointer: the marker's size on the map, reference units.
    float size = 14.0f;
    /// Area: the rectangle's size in world units along the object's x and z.
    glm::vec2 area{10.0f, 10.0f};
    int order = 0;
    /// Dot and Pointer: a marker beyond the map's edge stays on the edge, toward where it is,
    /// instead of being left out (a destination far away).
    bool keepOnEdge = false;

    /// Switches the marker on or off.
    void SetActive(bool on) { isActive = on; }

    static void describe(tw::TypeBuilder<MapMarker>& t) {
        t.field("isActive", &MapMarker::isActive)
            .field("shape", &MapMarker::shape, {{"Dot", 0}, {"Area", 1}, {"Pointer", 2}})
            .field("color", &MapMarker::color)
            .field("size", &MapMarker::size)
            .field("area", &MapMarker::area)
            .field("order", &MapMarker::order)
            .field("keepOnEdge", &MapMarker::keepOnEdge)
            .op("SetActive", &MapMarker::SetActive);
    }
};
