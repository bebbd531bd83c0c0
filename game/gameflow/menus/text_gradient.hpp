#pragma once
// A colour gradient over an interface text or image: each time the element's mesh is built,
// every vertex gets the colour of its place along the gradient's axis, replacing its own. With
// the defaults a text fades from black at its bottom to white at its top.
//
// Colours are 8-bit RGBA, each channel 0 to 255. Along the axis, t = (coordinate − smallest) /
// (largest − smallest) − Offset, clamped to 0..1, and each channel is EndColor + (StartColor −
// EndColor) × t, truncated. An element whose vertices all share the axis coordinate is given
// EndColor throughout.
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/scene/component.hpp"
#include "engine/ui/ui_vertex.hpp"

class TextGradient : public tw::Component, public tw::MeshModifier {
    TW_COMPONENT(TextGradient, tw::Component)
public:
    enum class Type { Vertical = 0, Horizontal = 1 };

    /// The axis: y for Vertical, x for Horizontal.
    Type GradientType = Type::Vertical;
    /// Shift of the gradient along its axis, in fractions of the element's extent.
    float Offset = 0.0f;
    /// Colour at the top (vertical) or right (horizontal) end.
    glm::vec4 StartColor{255.0f, 255.0f, 255.0f, 255.0f};
    /// Colour at the bottom or left end.
    glm::vec4 EndColor{0.0f, 0.0f, 0.0f, 255.0f};

    /// Recolours `vertices` in place; nothing while the effect is not active or the mesh is empty.
    void modifyMesh(std::vector<tw::UiVertex>& vertices) override;
    /// The axis, offset and colours: changing any of them rebuilds the element's mesh.
    void appendMeshKey(std::string& key) const override;

    /// The colour at `t` (0: EndColor, 1: StartColor) with 8-bit channels truncated.
    glm::u8vec4 colorAt(float t) const;

    static void describe(tw::TypeBuilder<TextGradient>& t);
};
