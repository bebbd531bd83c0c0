#include "engine/render/mesh.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

namespace tw {

void Mesh::recalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    bounds = {vertices.front(), vertices.front()};
    for (const glm::vec3& v : vertices) {
        bounds.min = glm::min(bounds.min, v);
        bounds.max = glm::max(bounds.max, v);
    }
}

void Mesh::recalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const std::uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // The cross product's length is twice the triangle's area, so large faces weigh more in a
        // shared vertex's normal.
        const glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        const float len = glm::length(n);
        // Vertices in no triangle, or only in degenerate ones, point up instead of dividing by
        // zero.
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
}

void Mesh::complete() {
    const std::size_t n = vertices.size();
    // Existing entries stay; missing ones are filled with defaults and surplus ones cut off.
    normals.resize(n, glm::vec3(0, 1, 0));
    uv.resize(n, glm::vec2(0.0f));
    colors.resize(n, glm::vec4(1.0f));
    std::vector<std::uint32_t> kept;
    kept.reserve(triangles.size());
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
        if (std::max({triangles[t], triangles[t + 1], triangles[t + 2]}) < n)
            kept.insert(kept.end(), {triangles[t], triangles[t + 1], triangles[t + 2]});
    triangles = std::move(kept);
    recalculateBounds();
}

Mesh Mesh::grid(int perSide, float size) {
    // One vertex per side would make the steps below divide by zero.
    if (perSide < 2) perSide = 2;
    Mesh m;
    const float step = size / static_cast<float>(perSide - 1);
    const float uvStep = 1.0f / static_cast<float>(perSide - 1);
    for (int row = 0; row < perSide; ++row)
        for (int col = 0; col < perSide; ++col) {
            m.vertices.emplace_back(-size * 0.5f + step * static_cast<float>(col), 0.0f, -size * 0.5f + step * static_cast<float>(row));
            m.uv.emplace_back(uvStep * static_cast<float>(col), uvStep * static_cast<float>(row));
        }
    // The index follows the order in which the vertices were added, row by row: with 3 per side,
    // at(1, 2) is 5.
    const auto at = [perSide](int row, int col) { return static_cast<std::uint32_t>(row * perSide + col); };
    for (int row = 0; row + 1 < perSide; ++row)
        for (int col = 0; col + 1 < perSide; ++col)
            m.triangles.insert(m.triangles.end(),
                               {at(row, col), at(row + 1, col), at(row + 1, col + 1), at(row, col), at(row + 1, col + 1), at(row, col + 1)});
    // Fills in upward normals, which are right for a flat grid and agree with the winding of its
    // triangles.
    m.complete();
    return m;
}

void MeshFilter::describe(TypeBuilder<MeshFilter>& t) {
    EnumNames names;
    for (int s = 0; s < kMeshShapeCount; ++s) names.push_back({toString(static_cast<MeshShape>(s)), s});
    t.field("shape", &MeshFilter::shape, std::move(names));
}

const Mesh& MeshFilter::mesh() const {
    static const Mesh none;
    if (own_) return *own_;
    return builtin_ ? *builtin_ : none;
}

Mesh& MeshFilter::editableMesh() {
    if (!own_) own_ = std::make_unique<Mesh>(mesh());
    return *own_;
}

void MeshFilter::setMesh(Mesh m) { own_ = std::make_unique<Mesh>(std::move(m)); }

void MeshFilter::setShape(MeshShape s) {
    shape = s;
    builtin_ = builtinMesh(s);
    own_.reset();
}

void MeshFilter::awake() {
    if (mesh().vertices.empty()) setShape(shape);
}

}  // namespace tw
