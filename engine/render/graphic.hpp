#pragma once
// The base of everything drawn with a colour: interface images (a full-screen fade, say) and
// 2D pictures. The colour tints what is drawn; its alpha is the opacity.
#include <glm/vec4.hpp>

#include "engine/scene/component.hpp"

namespace tw {

class Graphic : public Component {
    TW_COMPONENT(Graphic, Component)
public:
    /// Tint and opacity, each channel 0 to 1; opaque white by default.
    glm::vec4 color{1.0f};

    static void describe(TypeBuilder<Graphic>& t) { t.field("color", &Graphic::color); }
};

}  // namespace tw
