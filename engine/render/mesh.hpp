#pragma once
// A triangle mesh (vertex positions in its object's space with their normals, picture
// coordinates and colours, triangles as index triples, and the box that bounds the vertices) and
// the component that gives an object its mesh. Components may move a mesh's vertices in place
// (rolling waves on a water grid); the front end sees the change on the next frame.
//
// The alpha channel of a vertex colour says how much the material's colour tints that vertex:
// 1 takes the material's colour (times the vertex colour), 0 keeps the vertex's own colour. A
// built-in model thus keeps its windows dark and its trim white while its hull takes the colour
// the designer chose.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh_shapes.hpp"
#include "engine/scene/component.hpp"

namespace tw {

/// An axis-aligned box.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

struct Mesh {
    std::vector<glm::vec3> vertices;
    /// Per vertex; missing ones are drawn as up, 0 and opaque tinted white.
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> triangles;
    Bounds bounds;

    /// Fits `bounds` to the vertices (a zero box at the origin when there are none).
    void recalculateBounds();
    /// Smooth normals: each vertex gets the normalised sum of the normals of its triangles.
    void recalculateNormals();
    /// Fills missing normals, picture coordinates and colours with the defaults, drops triangles
    /// that name a vertex past the list and recalculates the bounds.
    void complete();

    /// A flat square grid in the x-z plane, centred on the origin, `size` wide, with `perSide`
    /// vertices along each side (at least 2), row by row from -z to +z, each row from -x to +x.
    static Mesh grid(int perSide, float size);
};

/// Gives its object a mesh, which a mesh renderer on the same object draws: the built-in
/// `shape` (shown from the component's waking if it has no mesh of its own by then; every filter
/// showing a shape shares the one built-in mesh), or a mesh of its own that code gives it.
class MeshFilter : public Component {
    TW_COMPONENT(MeshFilter, Component)
public:
    MeshShape shape = MeshShape::Box;

    /// The mesh shown: the object's own, else the built-in shape; empty before the component
    /// wakes unless code gave it one.
    const Mesh& mesh() const;
    /// The object's own mesh, to change in place; the first call copies the mesh shown.
    Mesh& editableMesh();
    /// Gives the object `m` as its own mesh.
    void setMesh(Mesh m);
    /// Shows the built-in `s` instead of any mesh of its own.
    void setShape(MeshShape s);

    static void describe(TypeBuilder<MeshFilter>& t);

protected:
    void awake() override;

private:
    std::shared_ptr<const Mesh> builtin_;  // the built-in shape shown while there is no own mesh
    std::unique_ptr<Mesh> own_;
};

}  // namespace tw
