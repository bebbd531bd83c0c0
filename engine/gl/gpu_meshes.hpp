#pragma once
// GPU copies of the meshes of MeshFilters. A filter whose mesh is still its built-in shape shares
// that shape's one copy; a filter whose mesh was changed gets its own, uploaded again whenever
// its content differs from what was uploaded (a wave grid moves every frame). Copies of
// destroyed filters are freed by collect().
#include <array>
#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

#include "engine/render/mesh.hpp"

namespace tw::gl {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
};

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    /// The GPU copy of `filter`'s mesh, current.
    const GpuMesh& get(const MeshFilter& filter);
    /// A built-in shape's GPU copy.
    const GpuMesh& builtin(MeshShape shape);
    /// Frees the copies of filters that are gone.
    void collect();

    /// How many filters have copies of their own (for tests and statistics).
    std::size_t ownCopies() const { return own_.size(); }

private:
    struct Own {
        std::weak_ptr<const void> alive;
        Mesh uploaded;
        GpuMesh gpu;
    };

    std::array<GpuMesh, kMeshShapeCount> builtins_{};
    std::unordered_map<const MeshFilter*, Own> own_;
};

/// True when `a` and `b` hold the same vertices, attributes and triangles.
bool sameMesh(const Mesh& a, const Mesh& b);

}  // namespace tw::gl
