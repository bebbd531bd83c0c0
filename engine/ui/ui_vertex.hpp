#pragma once
// The vertices of an interface element's mesh, and the interface of components that change a
// mesh after it is built (a colour gradient, a shadow).
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <glm/gtc/type_precision.hpp>

namespace tw {

/// One mesh vertex: position in screen pixels (from the bottom-left, y up), colour with 8 bits
/// per channel (RGBA) and the picture coordinate (0..1 across the element's picture).
struct UiVertex {
    glm::vec2 position{0.0f};
    glm::u8vec4 color{255, 255, 255, 255};
    glm::vec2 uv{0.0f};
};

/// Implemented by components that change the mesh of the interface element on their object.
/// Every enabled one is applied, in component order, each time the mesh is rebuilt.
class MeshModifier {
public:
    virtual ~MeshModifier() = default;
    virtual void modifyMesh(std::vector<UiVertex>& vertices) = 0;
    /// Appends the settings the modification is made from (colours, offsets), so that a change
    /// of them rebuilds the mesh. A modifier that leaves this out calls
    /// UiGraphic::setVerticesDirty itself when its settings change.
    virtual void appendMeshKey(std::string& key) const { (void)key; }
};

}  // namespace tw
