#pragma once
// A light: directional (the sun: only its object's rotation counts; it shines along the object's
// forward axis), point or spot (both lighting what is within `range` of the object), with a
// colour and an intensity (0: off). Scene files write the kind as the field "type".
#include <glm/vec4.hpp>

#include "engine/scene/component.hpp"

namespace tw {

class Light : public Component {
    TW_COMPONENT(Light, Component)
public:
    enum class Type { Directional, Point, Spot };

    Type lightType = Type::Directional;
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    /// Reach of point and spot lights, in world units.
    float range = 10.0f;

    static void describe(TypeBuilder<Light>& t) {
        t.field("type", &Light::lightType, {{"Directional", 0}, {"Point", 1}, {"Spot", 2}})
            .field("color", &Light::color)
            .field("intensity", &Light::intensity)
            .field("range", &Light::range);
    }
};

}  // namespace tw
