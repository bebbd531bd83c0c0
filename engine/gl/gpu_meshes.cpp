#include "engine/gl/gpu_meshes.hpp"

#include <cstring>
#include <vector>

namespace tw::gl {

namespace {

template <class T>
bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // Compares bits, so 0.0 and -0.0 count as different, which costs at most an extra upload. The
    // empty test keeps null pointers away from memcmp.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

void release(GpuMesh& m) {
    if (m.vao != 0) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo != 0) glDeleteBuffers(1, &m.vbo);
    if (m.ebo != 0) glDeleteBuffers(1, &m.ebo);
    // Zeroed names let `upload` see that the buffers must be made again.
    m = {};
}

/// Uploads `mesh` into `m` (made on first use): 12 floats per vertex (position, normal, picture
/// coordinate, colour). Missing normals are computed, other missing attributes take defaults, and
/// triangles that name a vertex past the list are left out.
void upload(GpuMesh& m, const Mesh& mesh) {
    // Works on a copy, so filling in attributes never alters the filter's mesh. The loop below
    // indexes normals, uv and colors by vertex, and so relies on `complete` having matched their
    // lengths.
    Mesh full = mesh;
    if (full.normals.size() != full.vertices.size()) full.recalculateNormals();
    full.complete();
    std::vector<float> data;
    data.reserve(full.vertices.size() * 12);
    for (std::size_t i = 0; i < full.vertices.size(); ++i) {
        const glm::vec3 p = full.vertices[i], n = full.normals[i];
        const glm::vec2 uv = full.uv[i];
        const glm::vec4 c = full.colors[i];
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    if (m.vao == 0) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ebo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        constexpr GLsizei stride = 12 * sizeof(float);
        // The attributes start at floats 0, 3, 6 and 8 of each 12-float vertex, giving a stride of
        // 48 bytes.
        const int sizes[4] = {3, 3, 2, 4};
        std::size_t offset = 0;
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset * sizeof(float)));
            offset += static_cast<std::size_t>(sizes[a]);
        }
    } else {
        glBindVertexArray(m.vao);
        // The vertex array remembers the element buffer but not the GL_ARRAY_BUFFER binding, so
        // only the latter is bound again before the data goes in.
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(full.triangles.size() * sizeof(std::uint32_t)), full.triangles.data(),
                 GL_DYNAMIC_DRAW);
    // Unbinding keeps later element buffer binds from changing this vertex array.
    glBindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(full.triangles.size());
}

}  // namespace

bool sameMesh(const Mesh& a, const Mesh& b) {
    if (&a == &b) return true;  // a built-in shape, shown as it is
    return sameBytes(a.vertices, b.vertices) && sameBytes(a.triangles, b.triangles) && sameBytes(a.normals, b.normals) &&
           sameBytes(a.colors, b.colors) && sameBytes(a.uv, b.uv);
}

MeshCache::~MeshCache() {
    for (GpuMesh& m : builtins_) release(m);
    for (auto& [filter, own] : own_) release(own.gpu);
}

const GpuMesh& MeshCache::builtin(MeshShape shape) {
    GpuMesh& m = builtins_[static_cast<std::size_t>(shape)];
    if (m.vao == 0) upload(m, *builtinMesh(shape));
    return m;
}

const GpuMesh& MeshCache::get(const MeshFilter& filter) {
    auto it = own_.find(&filter);
    // A filter at the address of a destroyed one is a new filter.
    if (it != own_.end() && it->second.alive.expired()) {
        release(it->second.gpu);
        own_.erase(it);
        it = own_.end();
    }
    if (sameMesh(filter.mesh(), *builtinMesh(filter.shape))) {
        if (it != own_.end()) {
            release(it->second.gpu);
            own_.erase(it);
        }
        return builtin(filter.shape);
    }
    if (it == own_.end()) it = own_.emplace(&filter, Own{filter.lifetime().watch(), {}, {}}).first;
    Own& own = it->second;
    if (own.gpu.vao == 0 || !sameMesh(filter.mesh(), own.uploaded)) {
        upload(own.gpu, filter.mesh());
        own.uploaded = filter.mesh();
    }
    return own.gpu;
}

void MeshCache::collect() {
    for (auto it = own_.begin(); it != own_.end();) {
        // `get` drops a stale copy only when a new filter reuses the address, so the others stay
        // until this pass.
        if (it->second.alive.expired()) {
            release(it->second.gpu);
            it = own_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tw::gl
