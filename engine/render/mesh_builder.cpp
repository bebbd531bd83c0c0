/*
 * Appends simple solids to a mesh the caller owns, after whatever it already holds. Each part
 * computes points in its local space and passes them through vertex(), which applies the placement
 * and grows the four vertex arrays in step. The returned indices go to orientedTriangle, which
 * settles the winding from the normals, so a triangle's vertices must be complete before it is
 * added. Flat spheres place their own points and use flatTriangle, which keeps the order it is
 * given. The bounds are left untouched.
 */
#include "engine/render/mesh_builder.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace tw {

namespace {

// The inverse transpose keeps normals perpendicular to their surface under uneven scaling, where
// the plain matrix would tilt them. The placement must be invertible, so no size may be zero. A
// scale of 2 along y turns (0, 1, 0) into (0, 0.5, 0); vertex() restores the length.
glm::mat3 normalMatrixOf(const glm::mat4& place) { return glm::transpose(glm::inverse(glm::mat3(place))); }

/// Adds the triangle (a, b, c), wound so that its face normal agrees with its vertex normals.
void orientedTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3 face = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    // The sum of the corner normals marks the outer side. Swapping two corners flips a face that
    // points the other way, so callers may list corners in either order and mirroring placements
    // still come out right.
    const glm::vec3 wanted = m.normals[a] + m.normals[b] + m.normals[c];
    if (glm::dot(face, wanted) < 0) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

}  // namespace

// Returns the index within the whole mesh, which differs from the index within the part once the
// mesh holds other vertices.
std::uint32_t MeshBuilder::vertex(const glm::mat4& place, const glm::mat3& normalMatrix, glm::vec3 p, glm::vec3 n, glm::vec2 uv,
                                  glm::vec4 color) {
    mesh_.vertices.push_back(glm::vec3(place * glm::vec4(p, 1.0f)));
    const glm::vec3 wn = normalMatrix * n;
    const float len = glm::length(wn);
    mesh_.normals.push_back(len > 1e-12f ? wn / len : glm::vec3(0, 1, 0));
    mesh_.uv.push_back(uv);
    mesh_.colors.push_back(color);
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

// Takes points already in the mesh's space. The normal follows the order of a, b and c, so the
// caller decides which side faces out. The corners are not shared with other triangles, because a
// vertex can hold only one normal.
void MeshBuilder::flatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (const glm::vec3& p : {a, b, c}) {
        mesh_.vertices.push_back(p);
        mesh_.normals.push_back(n);
        mesh_.uv.push_back(glm::vec2(p.x, p.z));
        mesh_.colors.push_back(color);
    }
    mesh_.triangles.insert(mesh_.triangles.end(), {base, base + 1, base + 2});
}

void MeshBuilder::box(const glm::mat4& place, glm::vec4 color) {
    const glm::mat3 nm = normalMatrixOf(place);
    // Each face: its normal and two axes spanning it.
    struct Face {
        glm::vec3 n, u, v;
    };
    static constexpr Face faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        std::uint32_t idx[4];
        const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            const glm::vec2 c = corners[k];
            // Corners double as picture coordinates, and subtracting 0.5 centres them. On the +x
            // face, corner (0, 0) lands at (0.5, -0.5, 0.5) and corner (1, 1) at (0.5, 0.5, -0.5).
            const glm::vec3 p = f.n * 0.5f + f.u * (c.x - 0.5f) + f.v * (c.y - 0.5f);
            idx[k] = vertex(place, nm, p, f.n, c, color);
        }
        orientedTriangle(mesh_, idx[0], idx[1], idx[2]);
        orientedTriangle(mesh_, idx[0], idx[2], idx[3]);
    }
}

void MeshBuilder::cylinder(const glm::mat4& place, int segments, glm::vec4 color, float topScale, bool caps) {
    segments = std::max(segments, 3);
    const glm::mat3 nm = normalMatrixOf(place);
    const float rb = 0.5f, rt = 0.5f * topScale;
    // The side's normal leans outwards by the slope of a cone.
    const float slope = rb - rt;  // over a height of 1
    std::vector<std::uint32_t> bottom, top;
    // One column more than there are segments: the last repeats the first one's position with u =
    // 1, so the picture does not run backwards across the seam.
    for (int i = 0; i <= segments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const float c = std::cos(a), s = std::sin(a);
        // For a cone the slope is 0.5: its side runs along (-0.5, 1) in radius and height, and (1,
        // 0.5) is perpendicular to that.
        const glm::vec3 n = glm::normalize(glm::vec3(c, slope, s));
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        bottom.push_back(vertex(place, nm, {c * rb, -0.5f, s * rb}, n, {u, 0}, color));
        top.push_back(vertex(place, nm, {c * rt, 0.5f, s * rt}, n, {u, 1}, color));
    }
    for (int i = 0; i < segments; ++i) {
        // At a cone's tip the whole top ring falls on one point, so this half of the quad would
        // have no area.
        if (rt > 0) orientedTriangle(mesh_, bottom[i], top[i], top[i + 1]);
        orientedTriangle(mesh_, bottom[i], top[i + 1], bottom[i + 1]);
    }
    if (!caps) return;
    for (int side = 0; side < 2; ++side) {
        const float y = side == 0 ? -0.5f : 0.5f, r = side == 0 ? rb : rt;
        if (r <= 0) continue;
        const glm::vec3 n(0, side == 0 ? -1 : 1, 0);
        const std::uint32_t centre = vertex(place, nm, {0, y, 0}, n, {0.5f, 0.5f}, color);
        std::vector<std::uint32_t> ring;
        for (int i = 0; i <= segments; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            ring.push_back(vertex(place, nm, {std::cos(a) * r, y, std::sin(a) * r}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}, color));
        }
        for (int i = 0; i < segments; ++i) orientedTriangle(mesh_, centre, ring[i], ring[i + 1]);
    }
}

void MeshBuilder::sphere(const glm::mat4& place, int rings, int segments, glm::vec4 color, bool flat) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    const glm::mat3 nm = normalMatrixOf(place);
    // Ring 0 is the bottom pole at y = -0.5, and the last ring is the top pole at 0.5.
    auto point = [&](int r, int s) {
        const float theta = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        const float phi = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        return glm::vec3(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi)) * 0.5f;
    };
    if (flat) {
        // Each face gets its own normal, wound to face away from the centre.
        const glm::vec3 centre(place * glm::vec4(0, 0, 0, 1));
        auto face = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
            if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre) < 0) std::swap(b, c);
            flatTriangle(a, b, c, color);
        };
        for (int r = 0; r < rings; ++r)
            for (int s = 0; s < segments; ++s) {
                const glm::vec3 a = glm::vec3(place * glm::vec4(point(r, s), 1)), b = glm::vec3(place * glm::vec4(point(r + 1, s), 1));
                const glm::vec3 c = glm::vec3(place * glm::vec4(point(r + 1, s + 1), 1)), d = glm::vec3(place * glm::vec4(point(r, s + 1), 1));
                // The quad a, b, c, d shrinks to a triangle at the poles: a and d meet in the
                // lowest row, b and c in the highest. Skipping the empty halves leaves 2 *
                // segments * (rings - 1) triangles, 80 for 6 rings of 8 segments.
                if (r > 0) face(a, c, d);
                if (r < rings - 1) face(a, b, c);
            }
        return;
    }
    std::vector<std::uint32_t> idx;
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            const glm::vec3 p = point(r, s);
            // The radius is 0.5, so twice the position is the unit normal.
            idx.push_back(vertex(place, nm, p, p * 2.0f,
                                 {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings)},
                                 color));
        }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = idx[r * row + s], b = idx[(r + 1) * row + s], c = idx[(r + 1) * row + s + 1], d = idx[r * row + s + 1];
            if (r > 0) orientedTriangle(mesh_, a, c, d);
            if (r < rings - 1) orientedTriangle(mesh_, a, b, c);
        }
}

void MeshBuilder::prism(const glm::mat4& place, std::span<const glm::vec2> points, glm::vec4 color) {
    if (points.size() < 3) return;
    const glm::mat3 nm = normalMatrixOf(place);
    const std::size_t n = points.size();
    for (int side = 0; side < 2; ++side) {
        const float y = static_cast<float>(side);
        const glm::vec3 normal(0, side == 0 ? -1 : 1, 0);
        std::vector<std::uint32_t> ring;
        for (const glm::vec2& p : points) ring.push_back(vertex(place, nm, {p.x, y, p.y}, normal, p, color));
        // A fan from the first point fits the outline only because it is convex.
        for (std::size_t i = 1; i + 1 < n; ++i) orientedTriangle(mesh_, ring[0], ring[i], ring[i + 1]);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = points[i], b = points[(i + 1) % n];
        // Neighbouring points must differ, the last and first included, since a zero edge cannot
        // be normalised. An edge (2, 0) along +x gives the normal (0, 0, -1).
        const glm::vec2 edge = b - a;
        // Counter-clockwise from above: the outside lies to the right of each edge.
        const glm::vec3 normal = glm::normalize(glm::vec3(edge.y, 0, -edge.x));
        const std::uint32_t v0 = vertex(place, nm, {a.x, 0, a.y}, normal, {0, 0}, color);
        const std::uint32_t v1 = vertex(place, nm, {b.x, 0, b.y}, normal, {1, 0}, color);
        const std::uint32_t v2 = vertex(place, nm, {b.x, 1, b.y}, normal, {1, 1}, color);
        const std::uint32_t v3 = vertex(place, nm, {a.x, 1, a.y}, normal, {0, 1}, color);
        orientedTriangle(mesh_, v0, v1, v2);
        orientedTriangle(mesh_, v0, v2, v3);
    }
}

void MeshBuilder::grid(const glm::mat4& place, int cells, glm::vec4 color) {
    cells = std::max(cells, 1);
    const glm::mat3 nm = normalMatrixOf(place);
    const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    const float step = 1.0f / static_cast<float>(cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            const glm::vec2 uv(static_cast<float>(x) * step, static_cast<float>(z) * step);
            vertex(place, nm, {uv.x - 0.5f, 0, uv.y - 0.5f}, {0, 1, 0}, uv, color);
        }
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z)
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
            // With 2 cells a row holds 3 vertices, so the cell at x = 1, z = 1 uses base + 4, 5, 8
            // and 7.
            const std::uint32_t a = base + z * row + x, b = a + 1, c = a + row + 1, d = a + row;
            orientedTriangle(mesh_, a, b, c);
            orientedTriangle(mesh_, a, c, d);
        }
}

}  // namespace tw
