#pragma once
// Draws its object's mesh (MeshFilter) with its own material. Within a sorting layer, renderers
// of a higher sorting order are drawn after (over) those of a lower one. Scene files set the
// material's values as the renderer's own fields ("color", "mainTexture", "shader", ...).
#include "engine/render/material.hpp"
#include "engine/render/material_fields.hpp"
#include "engine/scene/component.hpp"

namespace tw {

class MeshRenderer : public Component {
    TW_COMPONENT(MeshRenderer, Component)
public:
    /// This renderer's own material.
    Material material;
    int sortingOrder = 0;

    static void describe(TypeBuilder<MeshRenderer>& t) {
        t.field("sortingOrder", &MeshRenderer::sortingOrder);
        addMaterialFields<MeshRenderer>(t, [](MeshRenderer& r) -> Material& { return r.material; });
    }
};

}  // namespace tw
