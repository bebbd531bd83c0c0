#include "game/missions/ti_waves.hpp"

#include <cmath>

#include "engine/core/errors.hpp"
#include "engine/loop/engine.hpp"
#include "engine/render/mesh.hpp"

namespace {

/// True for the inner points of an 11 × 11 grid: not in the first or last row, nor in the
/// first or last column.
bool moves(int i) { return i >= 11 && i <= 109 && i % 11 != 0 && (120 - i) % 11 != 0; }

}  // namespace

void TI_Waves::start() {
    const tw::Mesh& mesh = tw::require(gameObject().getComponent<tw::MeshFilter>(), "MeshFilter").mesh();
    lastDy.assign(mesh.vertices.size(), glm::vec3(0.0f));
    buf = 0;
    iterator = 0;
    meshCounter = 0;
}

void TI_Waves::lateUpdate() {
    tw::Mesh& mesh = tw::require(gameObject().getComponent<tw::MeshFilter>(), "MeshFilter").editableMesh();
    // A mesh that changed size since start: vertices new to it start flat.
    if (lastDy.size() != mesh.vertices.size()) lastDy.resize(mesh.vertices.size(), glm::vec3(0.0f));
    const float dt = static_cast<float>(engine().time().deltaTime());
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v, ++meshCounter) {
        const int i = static_cast<int>(v);
        buf = static_cast<float>(i);
        float dy = 0.0f;
        if (moves(i)) {
            const float t = dt + buf + iterator;
            dy = wavesHeight * std::sin(t) * std::cos(t * force);
            mesh.vertices[v].y += dy - lastDy[v].y;
        }
        lastDy[v] = glm::vec3(0.0f, dy, 0.0f);
    }
    mesh.recalculateBounds();
    meshCounter = 0;
    iterator += speed;
}
