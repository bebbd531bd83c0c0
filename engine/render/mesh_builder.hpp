#pragma once
// Builds meshes out of simple parts (boxes, cylinders, cones, spheres, prisms, grids), each placed
// by a transform and given a colour whose alpha is the material tint weight (see mesh.hpp). The
// built-in shapes and models are made with it.
#include <span>

#include <glm/mat4x4.hpp>

#include "engine/render/mesh.hpp"

namespace tw {

class MeshBuilder {
public:
    explicit MeshBuilder(Mesh& out) : mesh_(out) {}

    /// A box of size 1 centred on the origin, flat faces, each face's picture spanning 0..1.
    void box(const glm::mat4& place, glm::vec4 color);
    /// A cylinder of diameter 1 from y = -0.5 to 0.5 with smooth sides and flat caps. The top's
    /// radius is `topScale` times the bottom's: 0 makes a cone (without a top cap).
    void cylinder(const glm::mat4& place, int segments, glm::vec4 color, float topScale = 1.0f, bool caps = true);
    /// A sphere of diameter 1 centred on the origin; `flat` gives every face its own normal.
    void sphere(const glm::mat4& place, int rings, int segments, glm::vec4 color, bool flat = false);
    /// A prism of height 1 (y = 0..1) over the convex outline `points` (x, z), counter-clockwise
    /// seen from above.
    void prism(const glm::mat4& place, std::span<const glm::vec2> points, glm::vec4 color);
    /// A flat grid in the XZ plane from -0.5 to 0.5, facing up, with `cells` + 1 vertices a side,
    /// row by row from -z to +z, each row from -x to +x.
    void grid(const glm::mat4& place, int cells, glm::vec4 color);

    /// Adds one triangle with its own face normal (flat shading).
    void flatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color);

private:
    std::uint32_t vertex(const glm::mat4& place, const glm::mat3& normalMatrix, glm::vec3 p, glm::vec3 n, glm::vec2 uv, glm::vec4 color);

    Mesh& mesh_;
};

}  // namespace tw
